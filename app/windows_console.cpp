// The parent's console for a windowed Windows program's messages.
#include "windows_console.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>
#endif

namespace vk {

void useParentConsole() {
#ifdef _WIN32
  const bool out = GetStdHandle(STD_OUTPUT_HANDLE) != nullptr;
  const bool err = GetStdHandle(STD_ERROR_HANDLE) != nullptr;
  if ((out && err) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (!out) (void)std::freopen("CONOUT$", "w", stdout);
  if (!err) (void)std::freopen("CONOUT$", "w", stderr);
#endif
}

}  // namespace vk

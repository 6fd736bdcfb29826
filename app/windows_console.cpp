// The parent's console for a windowed Windows program's messages, or a message box for the last.
#include "windows_console.h"

#ifdef _WIN32
#include <cstdio>

#include "runtime/windows_api.h"
#endif

namespace vk {

#ifdef _WIN32
namespace {
bool stderrUnseen = false;  // stderr had no handle and there was no parent console

std::wstring wide(const std::string& utf8) {
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}
}  // namespace
#endif

void useParentConsole() {
#ifdef _WIN32
  const bool out = GetStdHandle(STD_OUTPUT_HANDLE) != nullptr;
  const bool err = GetStdHandle(STD_ERROR_HANDLE) != nullptr;
  if (out && err) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) {
    stderrUnseen = !err;
    return;
  }
  if (!out) (void)std::freopen("CONOUT$", "w", stdout);
  if (!err) (void)std::freopen("CONOUT$", "w", stderr);
#endif
}

void showFatalIfUnseen([[maybe_unused]] const std::string& message) {
#ifdef _WIN32
  if (!stderrUnseen) return;
  // The sentence as stderr has it, its first letter raised for a sentence of its own.
  std::wstring text = wide(message);
  if (!text.empty() && text[0] >= L'a' && text[0] <= L'z') text[0] = text[0] - L'a' + L'A';
  MessageBoxW(nullptr, text.c_str(), L"Velmora Keno", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
#endif
}

}  // namespace vk

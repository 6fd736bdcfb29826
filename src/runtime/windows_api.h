// Windows' own API for the few files that call it, without its min and max macros or the parts
// the game never uses; include it only inside an #ifdef _WIN32.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

// On Windows, the console the game was started from, for its messages and --help, and a message
// box for a fatal message when there is no console to say it in.
#pragma once

#include <string>

namespace vk {

// The Windows executable is a windowed program: started from a console it gets none of its own,
// and what it prints would be lost. Attaches it to the parent's console for whichever of stdout
// and stderr has nowhere to go (a redirect to a file stays as it is). Does nothing elsewhere.
void useParentConsole();

// A message the program ends with, shown in a message box on Windows when its stderr reaches no
// one (the game started from the Start menu or Explorer); the box is closed before it returns.
// Does nothing elsewhere, or when stderr goes to a console, a file or a pipe.
void showFatalIfUnseen(const std::string& message);

}  // namespace vk

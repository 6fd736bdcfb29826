// On Windows, the console the game was started from, for its messages and --help.
#pragma once

namespace vk {

// The Windows executable is a windowed program: started from a console it gets none of its own,
// and what it prints would be lost. Attaches it to the parent's console for whichever of stdout
// and stderr has nowhere to go (a redirect to a file stays as it is). Does nothing elsewhere.
void useParentConsole();

}  // namespace vk

// The number of cores this process may run on: what its threads should be sized by.
#pragma once

namespace vk {

// The cores the process may use (its affinity mask on Linux and Windows, so a run under
// `taskset -c 2,3` counts 2), at least 1; the machine's count where the system says no more.
int usableCores();

}  // namespace vk

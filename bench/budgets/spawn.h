// Runs a program as a child process and measures it: wall time, CPU time, peak resident memory.
#pragma once

#include <string>
#include <vector>

namespace vk::bench {

struct Run {
  int status = -1;      // exit status; -1 when it did not exit normally
  double started = 0;   // the monotonic clock at spawn, in seconds
  double wall = 0;      // seconds from spawn to reaped
  double cpu = 0;       // user + system seconds of the child and its threads
  long peakKb = 0;      // peak resident memory
  std::string failure;  // why it could not be started, or its last words on stderr
};

// Runs argv[0] with argv and the environment plus `env` ("NAME=value"); its stdout goes to
// `out` (empty: nowhere), its stderr to `log`.
Run run(const std::vector<std::string>& argv, const std::vector<std::string>& env,
        const std::string& out, const std::string& log);

}  // namespace vk::bench

// A stop ends the run at once. Whoever stops has already written its own
// messages (report first, then console, where that is the rule); the stop
// carries only console lines that still have to be written, such as the
// description of a malformed deck value. The run catches it, flushes the
// files, writes those lines and "Stop - Program terminated.", and the program
// exits with a non-zero status.
#pragma once

#include <string>
#include <vector>

namespace ruven {

struct RunStop {
  std::vector<std::string> console_lines;  // ASCII or EUC-KR, without carriage control
};

[[noreturn]] inline void stop_run() { throw RunStop{}; }

[[noreturn]] inline void stop_run(std::vector<std::string> lines) { throw RunStop{std::move(lines)}; }

}  // namespace ruven

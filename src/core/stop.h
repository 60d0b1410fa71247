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
  // The lines already say in which file and on which line the fault stands
  // (the reader's messages). Otherwise the run adds a line naming the deck
  // and the last line read from it before the lines of a check.
  bool placed = false;
  // An output file could not be written: the deck's files are not put in
  // place (earlier ones stay as they were).
  bool output_failed = false;
};

[[noreturn]] inline void stop_run() { throw RunStop{}; }

[[noreturn]] inline void stop_run(std::vector<std::string> lines) { throw RunStop{std::move(lines)}; }

// A stop whose lines name the file and line themselves.
[[noreturn]] inline void stop_run_placed(std::vector<std::string> lines) { throw RunStop{std::move(lines), true}; }

}  // namespace ruven

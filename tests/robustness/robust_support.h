// Running decks that may be hostile: in this process through run() (as the
// fuzzer does, fast enough for thousands of variants), or as a child process
// of the executable with a time limit (exit status, standard error, and runs
// side by side). And the judgement every such run must pass.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace ruven::robust {

struct Outcome {
  int status = -1;         // exit status; -1 when killed or ended by a signal
  bool timed_out = false;  // killed after the time limit
  std::string console;     // what the console showed (standard output)
  std::string err;         // standard error (sanitizer reports land here)
};

// Writes `deck` as HOST.DAT into `dir` and runs it in batch mode through
// run(), with `dir` as the current folder for the time of the run.
Outcome run_in_process(const std::filesystem::path& dir, const std::string& deck);

// A child process of the executable, started in `dir` with `input` on its
// standard input (the dialogue answers) and RUVEN_RUN_DATE fixed. Its
// standard output and error go to files in `scratch`, outside `dir`.
class Child {
 public:
  Child(const std::filesystem::path& dir, const std::string& input, const std::filesystem::path& scratch,
        const std::string& tag);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // True while the process has not ended (it is not reaped).
  bool running();
  // Waits up to `seconds`; kills the process when it is still running then.
  Outcome wait(double seconds);

 private:
  pid_t pid_ = -1;
  int status_ = 0;
  bool reaped_ = false;
  std::filesystem::path out_;
  std::filesystem::path err_;
};

// Writes `deck` as NAME.DAT (HOST.DAT by default) into `dir`, answers the
// dialogue with NAME and waits for the end of the run (at most `seconds`).
Outcome run_process(const std::filesystem::path& dir, const std::string& deck, double seconds = 60.0,
                    const std::string& name = "HOST");

// Empty when the run ended as every run must: with exit status 0 and the
// closing line, or with exit status 1, a message, and the stop line as the
// last line; with nothing on standard error and within its time. Otherwise
// what is wrong.
std::string judge(const Outcome& o);

// True when the run ended normally (exit status 0, closing line last).
bool ended_normally(const Outcome& o);

// The lines of a console text (without line ends).
using testing::lines_of;

// The deck text cut into its lines, each with its own line end.
std::vector<std::string> records_of(const std::string& deck);

// The example deck of the repository.
std::string example_deck();

}  // namespace ruven::robust

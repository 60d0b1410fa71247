// Helpers for the tests: temporary folders, running the executable through a
// pipe, reading files whole, and turning readable text into the EUC-KR bytes
// the program writes.
#pragma once

#include "core/stop.h"

#include <filesystem>
#include <string>
#include <vector>

namespace ruven::testing {

// A fresh temporary folder, removed when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

struct ProcessResult {
  int exit_status = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs the ruven executable in `dir` with `input` on its standard input, the
// run date fixed to 2026-12-17 and the locale "C" (unless `env` sets
// RUVEN_RUN_DATE or LC_ALL itself).
ProcessResult run_ruven(const std::filesystem::path& dir, const std::string& input,
                        const std::vector<std::string>& args = {}, const std::vector<std::string>& env = {});

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& content);

// UTF-8 text converted to EUC-KR bytes (for expected outputs written readably).
std::string euc(const std::string& utf8);

// The lines of a text, each without its LF (a CR before the LF stays); a
// final LF starts no further line.
std::vector<std::string> lines_of(const std::string& text);

// Lines joined with CR LF after each, as the files hold them.
std::string crlf(const std::vector<std::string>& lines);

// A unified diff of two texts, for failure messages.
std::string diff(const std::string& expected, const std::string& actual);


// Runs f; when it stops the run, writes the stop's messages to the report and
// the console, as the run does, and returns true.
template <class F>
bool stops_writing(Sink& report, Sink& console, F f) {
  try {
    f();
  } catch (const RunStop& stop) {
    replay(report, stop.report_records);
    replay(console, stop.console_records);
    return true;
  }
  return false;
}

}  // namespace ruven::testing

// Runs ended from outside while they write a large deck on eight threads with
// the side files: an interrupt or a termination request removes every file
// the run staged, of every deck it runs, and ends the process as the signal
// does, leaving the files of earlier complete runs as they were. A run that
// is killed outright cannot clean up: the next run of that deck in that
// folder removes what it left, and only that.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "deck_generator.h"
#include "robust_support.h"
#include "test_support.h"

extern char** environ;

namespace ruven::robust {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::TempDir;
using testing::write_file;

// The ruven executable started in `dir` with `args`, its console into
// `scratch` (outside `dir`), the run date fixed.
pid_t start(const fs::path& dir, const std::vector<std::string>& args, const fs::path& scratch) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, (scratch / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, (scratch / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  std::vector<std::string> env_text{"RUVEN_RUN_DATE=2026-12-17"};
  for (char** e = environ; *e != nullptr; ++e) env_text.emplace_back(*e);
  std::vector<char*> env;
  for (std::string& e : env_text) env.push_back(e.data());
  env.push_back(nullptr);
  std::vector<std::string> argv_text{RUVEN_EXE};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, RUVEN_EXE, &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(rc, 0);
  return pid;
}

int wait_status(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

std::map<std::string, std::string> files_in(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) {
    files[e.path().filename().string()] = e.is_regular_file() ? read_file(e.path()) : "(not a file)";
  }
  return files;
}

// The hidden files of deck `base` (.BASE.OUT..., .BASE-peaks.csv...) in byte
// order, but for the user's own `.BASE.OUT.backup`.
std::vector<std::string> hidden_files_of(const fs::path& dir, const std::string& base) {
  std::vector<std::string> found;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if ((name.starts_with("." + base + ".") || name.starts_with("." + base + "-")) && !name.ends_with(".backup")) {
      found.push_back(name);
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Whether the report of every deck in `bases` is being written: its staged
// file holds a few points (more than 2 MB of a maximal deck's 66 MB).
bool reports_under_way(const fs::path& dir, const std::vector<std::string>& bases) {
  for (const std::string& base : bases) {
    bool found = false;
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      std::error_code error;
      if (name.starts_with("." + base + ".OUT.") && fs::file_size(e.path(), error) > (2U << 20)) found = true;
    }
    if (!found) return false;
  }
  return true;
}

// Starts `args` in `dir` and, once the reports of `bases` are under way,
// sends `signal_number`; returns the wait status. A run that ends before
// fails the test.
int signalled_mid_run(const fs::path& dir, const std::vector<std::string>& args, const std::vector<std::string>& bases,
                      int signal_number, const fs::path& scratch) {
  const pid_t pid = start(dir, args, scratch);
  bool under_way = false;
  for (int i = 0; i < 6000 && !under_way; ++i) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      ADD_FAILURE() << "the run ended before it was signalled: " << read_file(scratch / "out");
      return status;
    }
    under_way = reports_under_way(dir, bases);
    if (!under_way) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(under_way);
  kill(pid, signal_number);
  return wait_status(pid);
}

// Files of an earlier complete run of deck `base`, written by hand.
void earlier_outputs(const fs::path& dir, const std::string& base) {
  for (const char* name : {".OUT", ".SUM", ".SCR", "-peaks.csv", "-hydrographs.csv", "-warnings.csv", ".html"}) {
    write_file(dir / (base + name), "an earlier run's " + base + name + "\r\n");
  }
}

TEST(Interrupts, SignalsRemoveEveryStagedFileAndEndTheRunAsTheSignalDoes) {
  const std::string deck = bench::maximal_deck(60, 1);
  struct Case {
    int signal_number;
    std::vector<std::string> decks;  // two decks of a batch with --jobs run side by side
  };
  const Case cases[] = {
      {SIGINT, {"RIVER"}},
      {SIGTERM, {"RIVER"}},
      {SIGINT, {"RIVER", "BASIN"}},
      {SIGTERM, {"RIVER", "BASIN"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(strsignal(c.signal_number)) + ", " + std::to_string(c.decks.size()) + " deck(s)");
    TempDir dir;
    TempDir scratch;
    for (const std::string& base : c.decks) {
      write_file(dir / (base + ".DAT"), deck);
      earlier_outputs(dir.path(), base);
    }
    const std::map<std::string, std::string> before = files_in(dir.path());
    std::vector<std::string> args{"--jobs", "8", "--csv", "--report"};
    args.insert(args.end(), c.decks.begin(), c.decks.end());
    const int status = signalled_mid_run(dir.path(), args, c.decks, c.signal_number, scratch.path());
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal_number) << "wait status " << status;
    const std::map<std::string, std::string> after = files_in(dir.path());
    for (const auto& [name, bytes] : after) EXPECT_EQ(before.count(name), 1U) << name << " is left";
    for (const auto& [name, bytes] : before) {
      EXPECT_TRUE(after.count(name) == 1 && after.at(name) == bytes) << name << " is not as it was";
    }
    EXPECT_EQ(read_file(scratch / "err"), "");
  }
}

TEST(Interrupts, AKilledRunsFilesGoWithTheNextRunOfItsDeckAlone) {
  TempDir dir;
  TempDir scratch;
  write_file(dir / "RIVER.DAT", bench::maximal_deck(60, 1));
  earlier_outputs(dir.path(), "RIVER");
  // What the next run of RIVER must leave: a killed run of deck R left its
  // files, and the user keeps a file of a name like theirs.
  write_file(dir / ".R.OUT.ruven-Killed", "deck R's report\r\n");
  write_file(dir / ".R-peaks.csv.ruven-Killed", "deck R's table\r\n");
  write_file(dir / ".RIVER.OUT.backup", "the user's own\r\n");

  const int status = signalled_mid_run(dir.path(), {"--jobs", "8", "--csv", "--report", "RIVER"}, {"RIVER"}, SIGKILL,
                                       scratch.path());
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "wait status " << status;
  const std::vector<std::string> left = hidden_files_of(dir.path(), "RIVER");
  // The report, summary and script, the page and six tables.
  EXPECT_EQ(left.size(), 10U) << ::testing::PrintToString(left);

  // The next run of RIVER (its deck edited meanwhile: the example's points).
  write_file(dir / "RIVER.DAT", example_deck());
  const testing::ProcessResult next = testing::run_ruven(dir.path(), "", {"--csv", "--report", "RIVER"});
  EXPECT_EQ(next.exit_status, 0) << next.out << next.err;
  EXPECT_EQ(hidden_files_of(dir.path(), "RIVER"), std::vector<std::string>{}) << "a killed run's files are left";
  EXPECT_EQ(read_file(dir / ".R.OUT.ruven-Killed"), "deck R's report\r\n");
  EXPECT_EQ(read_file(dir / ".R-peaks.csv.ruven-Killed"), "deck R's table\r\n");
  EXPECT_EQ(read_file(dir / ".RIVER.OUT.backup"), "the user's own\r\n");
  EXPECT_NE(read_file(dir / "RIVER.OUT").find("RUN DATE : 2026/12/17"), std::string::npos);
}

// True when some open descriptor holds the lock on the folder (a run settles
// its exchange files).
bool folder_is_locked(const fs::path& dir) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool locked = flock(fd, LOCK_EX | LOCK_NB) != 0;
  close(fd);
  return locked;
}

// A run of RIVER is held still (SIGSTOP) while its files are staged, and
// another run of RIVER starts and ends in the same folder: the first run's
// staged files are in use, not leftovers, and it completes its files when it
// goes on.
TEST(Interrupts, ARunningRunsFilesStayWhenItsDeckRunsAgain) {
  TempDir dir;
  TempDir scratch;
  write_file(dir / "RIVER.DAT", bench::maximal_deck(60, 1));
  const pid_t first = start(dir.path(), {"--jobs", "8", "--csv", "RIVER"}, scratch.path());
  bool held = false;
  for (int i = 0; i < 6000 && !held; ++i) {
    if (reports_under_way(dir.path(), {"RIVER"})) {
      kill(first, SIGSTOP);
      // Held between two points' exchange files, so the second run need not wait.
      held = !folder_is_locked(dir.path());
      if (!held) kill(first, SIGCONT);
    }
    if (!held) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(held);
  const std::vector<std::string> staged = hidden_files_of(dir.path(), "RIVER");
  EXPECT_EQ(staged.size(), 9U) << ::testing::PrintToString(staged);

  write_file(dir / "RIVER.DAT", example_deck());
  const testing::ProcessResult second = testing::run_ruven(dir.path(), "", {"--csv", "RIVER"});
  EXPECT_EQ(second.exit_status, 0) << second.out << second.err;
  EXPECT_EQ(hidden_files_of(dir.path(), "RIVER"), staged);

  kill(first, SIGCONT);
  const int status = wait_status(first);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_file(scratch / "out") << read_file(scratch / "err");
  EXPECT_EQ(hidden_files_of(dir.path(), "RIVER"), std::vector<std::string>{});
  EXPECT_GT(fs::file_size(dir / "RIVER.OUT"), 60U << 20) << "the first run's report, of 60 points";
}

}  // namespace
}  // namespace ruven::robust

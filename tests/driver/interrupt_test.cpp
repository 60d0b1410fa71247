// A run that its caller asks to end at once (RunOptions::interrupt, as the
// Python module does at Ctrl-C): it gives its deck up wherever it stands,
// before a point or in a wait for the folder lock, puts no file in place,
// leaves no staged file behind and ends with kInterruptedStatus.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "core/platform.h"
#include "driver/run.h"
#include "test_support.h"

namespace ruven {
namespace {

namespace fs = std::filesystem;

// Every file of the folder with its bytes.
std::map<std::string, std::string> contents(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out[e.path().filename()] = testing::read_file(e.path());
  return out;
}

// The example deck, and files of an earlier run under the names its run writes.
void prepare(const fs::path& dir) {
  fs::copy_file(fs::path(RUVEN_TEST_DATA) / "golden" / "RIVER.DAT", dir / "RIVER.DAT");
  for (const char* name : {"RIVER.OUT", "RIVER.SUM", "RIVER.SCR", "RIVER-peaks.csv", "RIVER-hydrographs.csv"}) {
    testing::write_file(dir / name, "an earlier run\r\n");
  }
}

struct Ran {
  int status = -1;
  std::string console;
};

// Runs RIVER in `dir` with the tables beside, on `jobs` threads.
Ran run_river(const fs::path& dir, int jobs, const std::atomic<bool>* interrupt) {
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  Console console(nullptr, nullptr);
  Ran ran;
  console.capture(&ran.console);
  RunOptions options;
  options.date = RunDate{2026, 12, 17};
  options.batch = true;
  options.decks = {"RIVER"};
  options.side.csv = true;
  options.jobs = jobs;
  options.jobs_given = true;
  options.interrupt = interrupt;
  ran.status = run(console, options);
  fs::current_path(before);
  return ran;
}

TEST(Interrupt, ARunAskedToEndGivesUpItsDeckOnOneThreadOrMany) {
  for (int jobs : {1, 4}) {
    SCOPED_TRACE("jobs " + std::to_string(jobs));
    testing::TempDir dir;
    prepare(dir.path());
    const auto files = contents(dir.path());
    const std::atomic<bool> interrupt{true};
    const Ran ran = run_river(dir.path(), jobs, &interrupt);
    EXPECT_EQ(ran.status, kInterruptedStatus);
    // No stop is shown and the run does not close: it was ended, not stopped.
    EXPECT_EQ(ran.console.find("Stop - Program terminated."), std::string::npos) << ran.console;
    EXPECT_EQ(ran.console.find("THANK YOU"), std::string::npos) << ran.console;
    EXPECT_EQ(contents(dir.path()), files);
  }
}

TEST(Interrupt, ARunWaitingForTheFolderLockEndsAtTheRequestWithoutAStop) {
  testing::TempDir dir;
  prepare(dir.path());
  const auto files = contents(dir.path());
  // Another run holds the folder: this one waits at the end of its first point.
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  platform::FolderLock other;
  ASSERT_EQ(other.try_acquire(), platform::FolderLock::Outcome::Taken);
  fs::current_path(before);

  std::atomic<bool> interrupt{false};
  Ran ran;
  std::thread runner([&] { ran = run_river(dir.path(), 1, &interrupt); });
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  interrupt = true;
  runner.join();
  other.release();
  EXPECT_EQ(ran.status, kInterruptedStatus);
  // It waited, and ended without the stop an interrupt by a signal gives ("INTERRUPTED WHILE
  // WAITING").
  EXPECT_NE(ran.console.find("WAITING FOR THE FOLDER"), std::string::npos) << ran.console;
  EXPECT_EQ(ran.console.find("INTERRUPTED"), std::string::npos) << ran.console;
  EXPECT_EQ(contents(dir.path()), files);
}

}  // namespace
}  // namespace ruven

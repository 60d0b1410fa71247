// Files staged under hidden names beside their final names: the names say
// which final name they stand for, and a new staging of a name removes what a
// killed run left for it, and nothing else: not the files of runs still
// going, not another name's, not a user's look-alike, not a link, a folder
// or a FIFO.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/output.h"
#include "core/platform.h"
#include "test_support.h"

namespace ruven {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::TempDir;
using testing::write_file;

std::set<std::string> names_in(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

TEST(StagedNames, NameTheirFinalNameWholeWithMarkerAndTag) {
  struct Case {
    const char* candidate;
    const char* final_name;
    bool staged;
  };
  const Case cases[] = {
      {".RIVER.OUT.ruven-Ab12Cd", "RIVER.OUT", true},
      {".R.OUT.ruven-Ab12Cd", "R.OUT", true},
      {".RIVER-peaks.A.csv.ruven-000000", "RIVER-peaks.A.csv", true},
      // Deck R never takes RIVER's files, nor RIVER.DATA's (RIVER.OUTA) RIVER's.
      {".RIVER.OUT.ruven-Ab12Cd", "R.OUT", false},
      {".R.OUT.ruven-Ab12Cd", "RIVER.OUT", false},
      {".RIVER.OUTA.ruven-Ab12Cd", "RIVER.OUT", false},
      // A user's own names.
      {".RIVER.OUT.backup", "RIVER.OUT", false},
      {".RIVER.OUT.ruven-backup2", "RIVER.OUT", false},
      {".RIVER.OUT.ruven-Ab12C", "RIVER.OUT", false},
      {".RIVER.OUT.ruven-Ab-2Cd", "RIVER.OUT", false},
      {"RIVER.OUT.ruven-Ab12Cd", "RIVER.OUT", false},
      {"..RIVER.OUT.ruven-Ab12Cd", "RIVER.OUT", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::is_staged_name(c.candidate, c.final_name), c.staged) << c.candidate << " of " << c.final_name;
  }
  TempDir dir;
  FileSink file;
  ASSERT_TRUE(file.open_staged((dir / "RIVER.OUT").string()));
  EXPECT_TRUE(platform::is_staged_name(fs::path(file.staged_path()).filename().string(), "RIVER.OUT"))
      << file.staged_path();
  EXPECT_EQ(platform::staged_names_beside((dir / "RIVER.OUT").string()),
            std::vector<std::string>{file.staged_path()});
}

// What a killed run of RIVER left beside RIVER.OUT goes when RIVER.OUT is
// staged again; everything else in the folder stays as it is.
TEST(StagedFiles, ANewStagingRemovesOnlyUnclaimedLeftoversOfItsName) {
  TempDir dir;
  TempDir elsewhere;
  write_file(elsewhere / "target", "a file a link points to\n");
  // A run still going: this process's own staged file, and another's, whose
  // claim is a lock held on the file.
  FileSink running;
  ASSERT_TRUE(running.open_staged((dir / "RIVER.OUT").string()));
  running.put_record("RUNNING", false);
  running.flush();
  const std::string running_name = fs::path(running.staged_path()).filename().string();
  write_file(dir / ".RIVER.OUT.ruven-Other1", "another run's report\r\n");
  const int other_claim = open((dir / ".RIVER.OUT.ruven-Other1").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_EQ(flock(other_claim, LOCK_EX), 0);
  // Leftovers of killed runs, and what only looks like them.
  write_file(dir / ".RIVER.OUT.ruven-Killed", "a killed run's report\r\n");
  write_file(dir / ".R.OUT.ruven-Killed", "deck R's\r\n");
  write_file(dir / ".RIVER.OUTA.ruven-Killed", "deck RIVER.DATA's\r\n");
  write_file(dir / ".RIVER.OUT.backup", "the user's own\r\n");
  fs::create_symlink(elsewhere / "target", dir / ".RIVER.OUT.ruven-Link01");
  fs::create_directory(dir / ".RIVER.OUT.ruven-Fold01");
  ASSERT_EQ(mkfifo((dir / ".RIVER.OUT.ruven-Fifo01").c_str(), 0644), 0);
  write_file(dir / "RIVER.OUT", "an earlier report\r\n");

  std::set<std::string> expected = names_in(dir.path());
  expected.erase(".RIVER.OUT.ruven-Killed");
  FileSink next;
  ASSERT_TRUE(next.open_staged((dir / "RIVER.OUT").string()));
  expected.insert(fs::path(next.staged_path()).filename().string());
  EXPECT_EQ(names_in(dir.path()), expected);
  EXPECT_EQ(read_file(elsewhere / "target"), "a file a link points to\n");
  EXPECT_EQ(read_file(dir / "RIVER.OUT"), "an earlier report\r\n");

  // The run going on completes its file.
  next.abandon();
  ASSERT_TRUE(running.commit());
  EXPECT_EQ(read_file(dir / "RIVER.OUT"), "RUNNING\r\n");
  EXPECT_EQ(names_in(dir.path()).count(running_name), 0U);
  // The other run is gone without its file: the next staging removes it.
  close(other_claim);
  ASSERT_TRUE(next.open_staged((dir / "RIVER.OUT").string()));
  next.abandon();
  EXPECT_EQ(names_in(dir.path()).count(".RIVER.OUT.ruven-Other1"), 0U);
  EXPECT_EQ(names_in(dir.path()).count(".RIVER.OUT.backup"), 1U);
}

// The claim outlives the stream: a staged file that is closed and waits for
// its turn to be moved (or that a library writes by name) is no leftover.
TEST(StagedFiles, AClosedFileWaitingToBeMovedIsStillClaimed) {
  TempDir dir;
  FileSink waiting;
  ASSERT_TRUE(waiting.open_staged((dir / "RIVER.SUM").string()));
  waiting.put_record("SUMMARY", false);
  ASSERT_TRUE(waiting.close());
  EXPECT_EQ(platform::remove_unclaimed(waiting.staged_path()), EBUSY);
  ASSERT_TRUE(waiting.commit());
  EXPECT_EQ(read_file(dir / "RIVER.SUM"), "SUMMARY\r\n");
}

}  // namespace
}  // namespace ruven

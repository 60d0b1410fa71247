// Runs side by side in one folder. The exchange files of a point have fixed
// names in the current folder, so two runs there would overwrite each other's
// files; the lock on the folder makes the second wait for the first point to
// finish. Both reports then equal the ones each deck gives alone. The lock is
// also given back on a stop and when a run context goes away, so many runs in
// one process (the fuzzer) never wait for themselves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "driver/exchange.h"
#include "robust_support.h"
#include "test_support.h"

namespace ruven::robust {
namespace {

// A descriptor of a folder, as the program opens it for its lock.
class FolderHandle {
 public:
  explicit FolderHandle(const std::filesystem::path& dir) : fd_(open(dir.c_str(), O_RDONLY | O_DIRECTORY)) {}
  ~FolderHandle() {
    if (fd_ >= 0) close(fd_);
  }
  FolderHandle(const FolderHandle&) = delete;
  FolderHandle& operator=(const FolderHandle&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// True when some other open descriptor holds the lock on the folder.
bool folder_is_locked(const std::filesystem::path& dir) {
  FolderHandle h(dir);
  if (flock(h.fd(), LOCK_EX | LOCK_NB) == 0) {
    flock(h.fd(), LOCK_UN);
    return false;
  }
  return errno == EWOULDBLOCK;
}

bool has_exchange_files(const std::filesystem::path& dir) {
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().filename().string().rfind("TMP-RUVE.T", 0) == 0) return true;
  }
  return false;
}

// The example's points repeated, so that a run lasts long enough for two
// runs to overlap, under its own title; the second deck also has other
// rainfall depths, so its flood hydrographs differ throughout.
std::string long_deck(const std::string& title, const std::string& depths) {
  const std::string example = example_deck();
  std::string body = example.substr(example.find('\n') + 1);
  body = body.substr(0, body.rfind("STOP"));
  const std::size_t at = body.find("245.0 282.0 318.0");
  body.replace(at, 17, depths);
  std::string deck = title + "\n" + body;
  for (int k = 0; k < 5; ++k) deck += "NEXT\n" + body;
  return deck + "STOP\n";
}

struct Deck {
  std::string name;  // base name
  std::string text;
};

// The files a deck gives when it runs alone in a folder of its own.
std::vector<std::string> files_alone(const Deck& d) {
  testing::TempDir dir;
  testing::TempDir scratch;
  testing::write_file(dir / (d.name + ".DAT"), d.text);
  Child child(dir.path(), d.name + "\nY\n\n", scratch.path(), d.name);
  Outcome o = child.wait(120.0);
  EXPECT_TRUE(ended_normally(o)) << d.name << ": " << judge(o) << "\n" << o.console;
  std::vector<std::string> files;
  for (const char* ext : {".OUT", ".SUM", ".SCR"}) files.push_back(testing::read_file(dir / (d.name + ext)));
  return files;
}

void expect_files(const std::filesystem::path& dir, const Deck& d, const std::vector<std::string>& expected) {
  const char* ext[] = {".OUT", ".SUM", ".SCR"};
  for (std::size_t k = 0; k < 3; ++k) {
    const std::string actual = testing::read_file(dir / (d.name + ext[k]));
    EXPECT_FALSE(expected[k].empty());
    EXPECT_TRUE(actual == expected[k]) << d.name << ext[k] << " differs from the run alone\n"
                                       << testing::diff(expected[k], actual);
  }
}

TEST(ConcurrentRuns, TwoRunsInOneFolderGiveTheFilesEachGivesAlone) {
  const Deck a{"RIVA", long_deck("FIRST DECK OF TWO AT ONCE", "245.0 282.0 318.0")};
  const Deck b{"RIVB", long_deck("SECOND DECK OF TWO AT ONCE", "145.0 382.0 218.0")};
  const std::vector<std::string> alone_a = files_alone(a);
  const std::vector<std::string> alone_b = files_alone(b);
  ASSERT_NE(alone_a[2], alone_b[2]) << "the decks must give different drawings";

  // Several rounds, so the two runs meet at different points.
  for (int round = 0; round < 3; ++round) {
    testing::TempDir dir;
    testing::TempDir scratch;
    testing::write_file(dir / (a.name + ".DAT"), a.text);
    testing::write_file(dir / (b.name + ".DAT"), b.text);
    Child first(dir.path(), a.name + "\nY\n\n", scratch.path(), a.name);
    Child second(dir.path(), b.name + "\nY\n\n", scratch.path(), b.name);
    Outcome oa = first.wait(120.0);
    Outcome ob = second.wait(120.0);
    ASSERT_TRUE(ended_normally(oa)) << judge(oa) << "\n" << oa.console;
    ASSERT_TRUE(ended_normally(ob)) << judge(ob) << "\n" << ob.console;
    expect_files(dir.path(), a, alone_a);
    expect_files(dir.path(), b, alone_b);
    EXPECT_FALSE(has_exchange_files(dir.path())) << "every exchange file is deleted at the end of its point";
  }
}

TEST(ConcurrentRuns, ARunWaitsWhileTheFolderIsLockedBeforeCreatingItsExchangeFiles) {
  const Deck d{"RIVA", example_deck()};
  const std::vector<std::string> alone = files_alone(d);
  testing::TempDir dir;
  testing::TempDir scratch;
  testing::write_file(dir / (d.name + ".DAT"), d.text);
  FolderHandle held(dir.path());
  ASSERT_EQ(flock(held.fd(), LOCK_EX), 0);
  Child child(dir.path(), d.name + "\nY\n\n", scratch.path(), d.name);
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  EXPECT_TRUE(child.running()) << "the run went on while another held the folder";
  EXPECT_FALSE(has_exchange_files(dir.path())) << "exchange files were created while another held the folder";
  flock(held.fd(), LOCK_UN);
  Outcome o = child.wait(120.0);
  ASSERT_TRUE(ended_normally(o)) << judge(o) << "\n" << o.console;
  expect_files(dir.path(), d, alone);
}

TEST(ConcurrentRuns, AStopGivesTheLockBackAndTheNextRunInTheSameProcessGoesOn) {
  testing::TempDir dir;
  // The first point stops at its Kajiyama record, after its exchange files
  // have been created.
  std::vector<std::string> records = records_of(example_deck());
  ASSERT_EQ(records.at(19), "3\n");
  records[19] = "9\n";
  std::string stopping;
  for (const std::string& r : records) stopping += r;
  Outcome stopped = run_in_process(dir.path(), stopping);
  EXPECT_EQ(stopped.status, 1) << stopped.console;
  EXPECT_EQ(judge(stopped), "");
  EXPECT_TRUE(std::filesystem::exists(dir / "TMP-RUVE.T1")) << "the exchange files of the point stay";
  EXPECT_FALSE(folder_is_locked(dir.path())) << "the stop kept the folder locked";

  Outcome next = run_in_process(dir.path(), example_deck());
  EXPECT_TRUE(ended_normally(next)) << next.console;
  EXPECT_FALSE(has_exchange_files(dir.path()));
}

TEST(ConcurrentRuns, TheLockIsHeldWhileTheExchangeFilesAreSettledAndGivenBackAfter) {
  testing::TempDir dir;
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  {
    Console console(nullptr, nullptr);
    platform::FolderLock lock;
    PointExchange x;
    begin_exchange(x, 2);
    EXPECT_FALSE(folder_is_locked(dir.path())) << "no lock while a point runs";
    end_exchange(x, lock, console);
    EXPECT_FALSE(folder_is_locked(dir.path())) << "the end of the point kept the folder locked";
    begin_exchange(x, 2);
    leave_exchange_files(x, lock, console);
    EXPECT_FALSE(folder_is_locked(dir.path())) << "the stop kept the folder locked";
    EXPECT_TRUE(std::filesystem::exists(dir / "TMP-RUVE.T2"));
  }
  std::filesystem::current_path(before);
}

}  // namespace
}  // namespace ruven::robust

// The files of the viewer: the names it derives for the pictures, what it
// says of a script or summary it cannot read (or will not: a folder, a FIFO,
// a device), and how it writes: under a temporary name renamed over the real
// one, never through a planted link, never leaving a cut file, every failure
// named with the system's reason.
// Standard output (the list of written files) and the standard descriptors
// as a caller may leave them: closed, a closed pipe, a full device.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"
#include "view_support.h"

namespace ruven::testing {
namespace {

namespace fs = std::filesystem;

// A drawing with one line, begun with `begin` and saved with `save` (the
// answers as they stand in the script after "1 " and "SAVE ").
std::string drawing_script(const std::string& begin, const std::string& save) {
  return crlf({"1 " + begin, "LINE 0,0 10,10", "", "SAVE " + save});
}

struct NameCase {
  const char* why;
  std::string save;  // the answer to SAVE
  std::string file;  // the picture written, "" for none
};

TEST(ViewFileNames, DerivedFromTheDrawingNameInTheSafeSet) {
  const std::vector<NameCase> cases = {
      {"a NUL byte cuts no name short", "VICTIM.DAT" + std::string(1, '\0'), "VICTIM.DAT_.svg"},
      {"a name is never another file's", "VICTIM.DAT", "VICTIM.DAT.svg"},
      {"Korean syllables stay, in UTF-8", euc("하천") + "A", "하천A.svg"},
      {"other characters of the Korean code page do not", euc("▩") + "B", "_B.svg"},
      {"the last component of a path", "..\\..\\C:D/E", "E.svg"},
      {"a name of dots leaves no folder", "..", "__.svg"},
      {"a dot neither leads, ends nor doubles", "..A..B.", "_.A._B_.svg"},
      {"characters outside the safe set",
       "A*?<>|$~\x01"
       "B",
       "A________B.svg"},
      {"a long name is cut", std::string(200, 'L'), std::string(120, 'L') + ".svg"},
      {"a name ending in a separator names no file", "C:\\WORK\\", ""},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.why);
    TempDir dir;
    write_file(dir / "VICTIM.DAT", "deck");
    write_file(dir / "X.SCR", drawing_script("D", c.save));
    ViewResult r = run_view(dir.path(), {"X.SCR"});
    EXPECT_EQ(r.exit_status, 0) << r.err;
    std::vector<std::string> expected = {"VICTIM.DAT", "X.SCR"};
    if (!c.file.empty()) expected.push_back(c.file);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folder_listing(dir.path()), expected);
    EXPECT_EQ(read_file(dir / "VICTIM.DAT"), "deck");
    if (c.file.empty()) {
      EXPECT_NE(r.err.find("X.SCR line 4: SAVE C:\\WORK\\ names no file"), std::string::npos) << r.err;
      continue;
    }
    EXPECT_EQ(r.err, "");
    std::string stem = c.file.substr(0, c.file.size() - 4);
    EXPECT_EQ(r.out, c.file + "\n");
    EXPECT_NE(read_file(dir / c.file).find("data-drawing=\"" + stem + "\""), std::string::npos);
  }
}

TEST(ViewFileNames, NameInDoubleQuotesHoldsItsBlanks) {
  // The run writes a drawing name holding a blank in double quotes, the form
  // the CAD package reads as one file name.
  const std::vector<NameCase> cases = {
      {"a folder with blanks", "\"q QUIT Y/RIVERA\"", "RIVERA.svg"},
      {"SAVE with Enter keeps the quoted name", "", "RIVERA.svg"},
      {"a blank in the last component", "\"MY DECKA\"", "MY_DECKA.svg"},
      {"no closing quote: the rest of the line", "\"MY DECKB", "MY_DECKB.svg"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.why);
    TempDir dir;
    write_file(dir / "X.SCR", drawing_script("\"q QUIT Y/RIVERA\"", c.save));
    ViewResult r = run_view(dir.path(), {"X.SCR"});
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(folder_listing(dir.path()), (std::vector<std::string>{c.file, "X.SCR"}));
  }
}

// A FIFO with a writer waiting to hand it `bytes`: a reader that opens it
// gets them and then the end of the file, as from a pipe of a shell. The
// writer is let go when the FIFO is dropped, whether it was read or not.
class FifoWithWriter {
 public:
  FifoWithWriter(const fs::path& path, std::string bytes) : path_(path) {
    made_ = ::mkfifo(path.c_str(), 0600) == 0;
    if (!made_) return;
    writer_ = std::thread([this, bytes = std::move(bytes)] {
      // A reader that opens and closes the FIFO at once leaves the write
      // with EPIPE, not a signal for the test.
      sigset_t pipe_signal;
      sigemptyset(&pipe_signal);
      sigaddset(&pipe_signal, SIGPIPE);
      pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
      int fd = ::open(path_.c_str(), O_WRONLY);
      if (fd < 0) return;
      [[maybe_unused]] const ssize_t written = ::write(fd, bytes.data(), bytes.size());
      ::close(fd);
    });
  }
  ~FifoWithWriter() {
    if (!made_) return;
    // A reader of the test's own lets a writer still waiting in open() go;
    // what it writes (less than a pipe holds) stays unread.
    int reader = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    writer_.join();
    if (reader >= 0) ::close(reader);
  }
  bool made() const { return made_; }

 private:
  fs::path path_;
  bool made_ = false;
  std::thread writer_;
};

struct NotRegularCase {
  const char* why;
  const char* found;  // as the reason names it
  // Makes it at `path`; a FIFO would hand over `bytes`.
  std::function<void(const fs::path& path, const std::string& bytes, std::optional<FifoWithWriter>& fifo)> make;
};

// ruven's own rule for its deck: only a regular file is read, and a FIFO or
// a device is refused before a byte is read, so it can neither hang the
// viewer (a FIFO whose writer never comes, or never ends) nor feed it
// without end (/dev/zero).
TEST(ViewInput, OnlyRegularFilesAreReadAsScriptOrSummary) {
  const std::vector<NotRegularCase> cases = {
      {"a folder", "a folder",
       [](const fs::path& path, const std::string&, std::optional<FifoWithWriter>&) { fs::create_directory(path); }},
      {"a FIFO, with a writer ready", "a FIFO",
       [](const fs::path& path, const std::string& bytes, std::optional<FifoWithWriter>& fifo) {
         fifo.emplace(path, bytes);
         ASSERT_TRUE(fifo->made());
       }},
      {"a device that never ends, by a link", "a character device",
       [](const fs::path& path, const std::string&, std::optional<FifoWithWriter>&) {
         fs::create_symlink("/dev/zero", path);
       }},
  };
  const std::string script = drawing_script("DECKA", "DECKA");
  const std::string summary = crlf({"", "  THE PROJECT"});
  for (const NotRegularCase& c : cases) {
    SCOPED_TRACE(c.why);
    {
      // As the script: nothing is drawn.
      TempDir dir;
      std::optional<FifoWithWriter> fifo;
      c.make(dir / "X.SCR", script, fifo);
      ViewResult r = run_view(dir.path(), {"--html", "X.SCR"});
      EXPECT_EQ(r.exit_status, 1);
      EXPECT_EQ(r.err, "ruven-view: cannot read the script X.SCR: " + std::string(c.found) + ", not a regular file\n");
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(folder_listing(dir.path()), std::vector<std::string>{"X.SCR"});
    }
    {
      // At the summary's name: the page is made without it, with the note
      // of a missing summary naming what stands there.
      TempDir dir;
      std::optional<FifoWithWriter> fifo;
      write_file(dir / "DECK.SCR", script);
      c.make(dir / "DECK.SUM", summary, fifo);
      ViewResult r = run_view(dir.path(), {"--html", "DECK.SCR"});
      EXPECT_EQ(r.exit_status, 0);
      const std::string note = "No summary file DECK.SUM beside the script (" + std::string(c.found) +
                               ", not a regular file): the peaks are not shown.";
      EXPECT_EQ(r.err, "ruven-view: " + note + "\n");
      EXPECT_EQ(r.out, "DECKA.svg\nDECK.html\n");
      EXPECT_NE(read_file(dir / "DECK.html").find("<p class=\"note\">" + note + "</p>"), std::string::npos);
    }
  }
}

TEST(ViewOutput, LinkPlantedAtAPictureNameIsReplacedNotFollowed) {
  TempDir dir;
  fs::create_directory(dir / "deck");
  write_file(dir / "victim.txt", "keep");
  fs::create_symlink("../victim.txt", dir / "deck" / "A.svg");
  fs::create_symlink("../victim.txt", dir / "deck" / "X.html");
  write_file(dir / "deck" / "X.SCR", drawing_script("A", "A"));
  ViewResult r = run_view(dir / "deck", {"--html", "X.SCR"});
  EXPECT_EQ(r.exit_status, 0) << r.err;
  EXPECT_EQ(read_file(dir / "victim.txt"), "keep");
  for (const char* name : {"A.svg", "X.html"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "deck" / name)));
    EXPECT_NE(read_file(dir / "deck" / name).find("data-drawing=\"A\""), std::string::npos);
  }
  EXPECT_EQ(folder_listing(dir / "deck"), (std::vector<std::string>{"A.svg", "X.SCR", "X.html"}));
}

TEST(ViewOutput, PicturesTakeTheUsersUmask) {
  TempDir dir;
  write_file(dir / "X.SCR", drawing_script("A", "A"));
  mode_t old = ::umask(027);
  int status = run_view_redirected(dir.path(), {"X.SCR"}, "> /dev/null");
  ::umask(old);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(static_cast<unsigned>(fs::status(dir / "A.svg").permissions()) & 0777u, 0640u);
}

// A folder on a file system of 64 KiB, for the full disk; GTEST_SKIP when
// the system does not let the test mount one.
class SmallDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, "size=64k") != 0)
      GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
    mounted_ = true;
  }
  void TearDown() override {
    if (mounted_) ::umount(dir_.path().c_str());
  }
  const fs::path& path() const { return dir_.path(); }

 private:
  TempDir dir_;
  bool mounted_ = false;
};

TEST_F(SmallDisk, FullDiskNamesTheFileAndLeavesTheOldPicture) {
  // 4000 lines (over 300 KiB of SVG) do not fit; the picture of an earlier
  // run stays as it was, and nothing else is left behind.
  write_file(path() / "X.SCR", crlf({"1 A", "LINE 0,0 1,1", "", "ARRAY L  R 1 4000 2", "SAVE A"}));
  write_file(path() / "A.svg", "earlier picture");
  ViewResult r = run_view(path(), {"X.SCR"});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "ruven-view: cannot write A.svg: No space left on device\n");
  EXPECT_EQ(read_file(path() / "A.svg"), "earlier picture");
  EXPECT_EQ(folder_listing(path()), (std::vector<std::string>{"A.svg", "X.SCR"}));
}

// The picture of a normal run, to compare the others with.
std::string normal_picture(const std::string& script) {
  TempDir dir;
  write_file(dir / "X.SCR", script);
  run_view(dir.path(), {"X.SCR"});
  return read_file(dir / "A.svg");
}

TEST(ViewOutput, ClosedStandardDescriptorsReachNoPicture) {
  // A warning (line 4) and the list of files would go to descriptors 2 and
  // 1; with those closed, a file opened in their place would receive them.
  const std::string script = crlf({"1 A", "LINE 0,0 10,10", "", "CIRCLE 5,5 1", "SAVE A", "1 B", "SAVE B"});
  const std::string expected = normal_picture(script);
  ASSERT_FALSE(expected.empty());
  for (const char* closed : {">&-", "2>&-", "<&- >&- 2>&-"}) {
    SCOPED_TRACE(closed);
    TempDir dir;
    write_file(dir / "X.SCR", script);
    EXPECT_EQ(run_view_redirected(dir.path(), {"--html", "X.SCR"}, closed), 0);
    EXPECT_EQ(read_file(dir / "A.svg"), expected);
    std::string page = read_file(dir / "X.html");
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_EQ(page.find("A.svg"), std::string::npos);
    EXPECT_EQ(page.find("CIRCLE"), std::string::npos);
  }
}

TEST(ViewOutput, StandardOutputThatCannotBeWrittenIsGivenUp) {
  const std::string script = crlf({"1 A", "LINE 0,0 10,10", "", "SAVE A", "1 B", "SAVE B"});
  {
    SCOPED_TRACE("a full device");
    TempDir dir;
    write_file(dir / "X.SCR", script);
    EXPECT_EQ(run_view_redirected(dir.path(), {"X.SCR"}, "> /dev/full 2> .err"), 0);
    EXPECT_EQ(read_file(dir / ".err"), "");
    EXPECT_EQ(read_file(dir / "A.svg"), normal_picture(script));
    EXPECT_TRUE(fs::exists(dir / "B.svg"));
  }
  {
    // A pipe whose reader has gone: the first write would raise SIGPIPE.
    SCOPED_TRACE("a closed pipe");
    TempDir dir;
    write_file(dir / "X.SCR", script);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::signal(SIGPIPE, SIG_DFL);
      ::dup2(fds[1], STDOUT_FILENO);
      int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, STDERR_FILENO);
      if (::chdir(dir.path().c_str()) != 0) ::_exit(120);
      ::execl(RUVEN_VIEW_EXE, RUVEN_VIEW_EXE, "--html", "X.SCR", static_cast<char*>(nullptr));
      ::_exit(121);
    }
    ::close(fds[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::exists(dir / "A.svg"));
    EXPECT_TRUE(fs::exists(dir / "B.svg"));
    EXPECT_TRUE(fs::exists(dir / "X.html"));
  }
}

}  // namespace
}  // namespace ruven::testing

// The places a run works in, tried as a hostile neighbour or a careless shell
// would: links planted at the names of the exchange files, a closed or broken
// console, a full file system, outputs that cannot be created, runs side by
// side, a folder held by a stalled run, decks that are not files, names and
// texts that would act as commands, and tables a spreadsheet would run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "deck_generator.h"
#include "report/csv_tables.h"
#include "report/workbook.h"
#include "robust_support.h"
#include "test_support.h"

extern char** environ;

namespace ruven::robust {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::TempDir;
using testing::write_file;

const std::string kStopLine = "Stop - Program terminated.";

// The example deck with the line type of its Nakayasu curve set to 13, which
// has no line type: the run stops at the drawings of the first point, after
// the point's exchange files have been filled.
std::string stopping_deck() {
  std::string deck = example_deck();
  std::size_t at = deck.find("NAKA\n41 1 1.0");
  deck.replace(at, 13, "NAKA\n13 1 1.0");
  return deck;
}

// The ruven executable started in `dir` with `args`, its standard output on
// `out_fd` (closed in the child when -1), standard error on `err_path`,
// standard input from `input` (the null device when empty), the run date
// fixed.
pid_t start(const fs::path& dir, const std::vector<std::string>& args, int out_fd, const fs::path& err_path,
            const fs::path& input = {}) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.empty() ? "/dev/null" : input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out_fd < 0) {
    posix_spawn_file_actions_addclose(&actions, 1);
  } else {
    posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
  }
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  std::vector<std::string> env_text;
  for (char** e = environ; *e != nullptr; ++e) env_text.emplace_back(*e);
  env_text.emplace_back("RUVEN_RUN_DATE=2026-12-17");
  std::vector<char*> env;
  for (std::string& e : env_text) env.push_back(e.data());
  env.push_back(nullptr);
  std::vector<std::string> argv_text{RUVEN_EXE};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, RUVEN_EXE, &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(rc, 0);
  return pid;
}

// The exit status, or 128 + the signal that ended the process.
int finish(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The names in a folder.
std::set<std::string> names_in(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// The documented files of the example deck run alone in a folder of its own.
struct Outputs {
  std::string report, summary, script;
};
Outputs example_outputs(const std::vector<std::string>& options = {}) {
  TempDir dir;
  write_file(dir / "RIVER.DAT", example_deck());
  std::vector<std::string> args = options;
  args.push_back("RIVER");
  testing::ProcessResult r = testing::run_ruven(dir.path(), "", args);
  EXPECT_EQ(r.exit_status, 0) << r.out;
  return {read_file(dir / "RIVER.OUT"), read_file(dir / "RIVER.SUM"), read_file(dir / "RIVER.SCR")};
}

// Valid UTF-8: every lead byte followed by as many continuation bytes as it
// announces (overlong forms and surrogates are not looked for).
bool valid_utf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t more = c < 0x80 ? 0 : c >= 0xC2 && c < 0xE0 ? 1 : c >= 0xE0 && c < 0xF0 ? 2 : c >= 0xF0 && c < 0xF5 ? 3 : 9;
    if (more == 9 || i + more >= s.size() + (more == 0 ? 1 : 0)) return false;
    for (std::size_t k = 1; k <= more; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += more + 1;
  }
  return true;
}

// Links planted at the names of the exchange files point at a file of the
// user who runs the program; neither a point that ends normally nor one that
// stops (and leaves its exchange files) may write through them.
TEST(PlantedLinks, ExchangeFilesAreNeverFollowed) {
  struct Case {
    const char* why;
    std::string deck;
    int status;
  };
  for (const Case& c : {Case{"a point that ends normally", example_deck(), 0},
                        Case{"a point that stops and leaves its exchange files", stopping_deck(), 1}}) {
    SCOPED_TRACE(c.why);
    TempDir dir;
    TempDir elsewhere;
    write_file(elsewhere / "precious.txt", "the user's own file\n");
    for (int i = 1; i <= 3; ++i) fs::create_symlink(elsewhere / "precious.txt", dir / ("TMP-RUVE.T" + std::to_string(i)));
    write_file(dir / "RIVER.DAT", c.deck);
    testing::ProcessResult r = testing::run_ruven(dir.path(), "", {"RIVER"});
    EXPECT_EQ(r.exit_status, c.status) << r.out;
    EXPECT_EQ(read_file(elsewhere / "precious.txt"), "the user's own file\n");
    for (int i = 1; i <= 3; ++i) {
      fs::path t = dir / ("TMP-RUVE.T" + std::to_string(i));
      EXPECT_FALSE(fs::is_symlink(t)) << t;
      if (c.status == 1) {
        EXPECT_TRUE(fs::is_regular_file(t)) << t << " stays for inspection";
      }
    }
  }
}

// With standard output closed, the report would take descriptor 1 and the
// console text of the dialogue (written out at every question) would go into
// it.
TEST(ClosedConsole, ReportKeepsItsOwnDescriptor) {
  Outputs alone = example_outputs();
  TempDir dir;
  TempDir scratch;
  write_file(dir / "RIVER.DAT", example_deck());
  write_file(scratch / "answers", "RIVER\nY\n\n");
  EXPECT_EQ(finish(start(dir.path(), {}, -1, scratch / "err", scratch / "answers")), 0);
  EXPECT_EQ(read_file(dir / "RIVER.OUT"), alone.report);
  EXPECT_EQ(read_file(dir / "RIVER.SCR"), alone.script);
}

// `ruven DECK | head -1`: a console whose reader has gone is given up, and
// the deck runs to its end with every file complete.
TEST(BrokenConsole, DeckRunsToItsEnd) {
  Outputs alone = example_outputs();
  TempDir dir;
  TempDir scratch;
  write_file(dir / "RIVER.DAT", example_deck());
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);  // nobody will ever read the console
  pid_t pid = start(dir.path(), {"RIVER"}, fds[1], scratch / "err");
  close(fds[1]);
  EXPECT_EQ(finish(pid), 0);
  EXPECT_EQ(read_file(dir / "RIVER.OUT"), alone.report);
  EXPECT_EQ(read_file(dir / "RIVER.SUM"), alone.summary);
  EXPECT_EQ(read_file(dir / "RIVER.SCR"), alone.script);
  EXPECT_FALSE(fs::exists(dir / "TMP-RUVE.T1"));
}

// A small file system of its own, mounted for the test (the tests run as
// root in CI); skipped where mounting is not allowed.
class SmallFileSystem {
 public:
  SmallFileSystem(const fs::path& at, const std::string& size) : at_(at) {
    fs::create_directory(at);
    mounted_ = mount("tmpfs", at.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
    if (!mounted_) why_ = std::strerror(errno);
  }
  ~SmallFileSystem() {
    if (mounted_) umount(at_.c_str());
  }
  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }

 private:
  fs::path at_;
  bool mounted_ = false;
  std::string why_;
};

// On a full file system every failed write is reported with the file and the
// system's reason, the run exits 1, and no output is left cut short under its
// name: the files of an earlier run stay as they were.
TEST(FullDisk, FailedWritesStopTheRunAndReplaceNothing) {
  struct Case {
    const char* why;
    std::vector<std::string> options;
    std::string size;
    std::string failing;  // the file whose write fails first
    std::string deck = "RIVER";
  };
  // The example's report is about 76 KB and its script 42 KB, its tables
  // about 97 KB. On one thread the files are written through 64 KiB buffers:
  // the report's first 64 KiB do not fit 40 KB; with the tables all but the
  // script fit 160 KB, and the script is written at its close. On several
  // threads each point's records are written as soon as they are formatted,
  // so any of the files may be the first to find the disk full (empty
  // `failing`). Points of a megabyte wait for their turn in scratch files
  // beside the outputs, which find the disk full first; the message names
  // the file the records were for.
  for (const Case& c : {Case{"the report", {"--jobs", "1"}, "40k", "RIVER.OUT"},
                        Case{"the tables beside", {"--jobs", "1", "--csv"}, "160k", "RIVER.SCR"},
                        Case{"the report, points on several threads", {"--jobs", "4"}, "40k", ""},
                        Case{"the tables beside, points on several threads", {"--jobs", "4", "--csv"}, "160k", ""},
                        Case{"points larger than their buffers, on several threads", {"--jobs", "4"}, "1m", "", "MAX"}}) {
    SCOPED_TRACE(c.why);
    TempDir dir;
    SmallFileSystem small(dir / "small", c.size);
    if (!small.mounted()) GTEST_SKIP() << "cannot mount a small file system here: " << small.why();
    fs::path folder = dir / "small";
    write_file(folder / (c.deck + ".DAT"), c.deck == "RIVER" ? example_deck() : bench::maximal_deck(4, 3));
    write_file(folder / (c.deck + ".OUT"), "an earlier report\r\n");
    std::vector<std::string> args = c.options;
    args.push_back(c.deck);
    TempDir scratch;  // the console goes outside the small file system
    int out = open((scratch / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = start(folder, args, out, scratch / "err");
    close(out);
    EXPECT_EQ(finish(pid), 1);
    std::string console = read_file(scratch / "out");
    const std::string tail = " (No space left on device)\n"
                             "THE FILES OF THIS DECK ARE NOT REPLACED; EARLIER ONES STAY AS THEY WERE\n" +
                             std::string(kStopLine) + "\n";
    if (!c.failing.empty()) {
      EXPECT_TRUE(console.ends_with("\nCANNOT WRITE THE FILE : " + c.failing + tail)) << console;
    } else {
      const std::size_t line = console.rfind("\nCANNOT WRITE THE FILE : " + c.deck + ".");
      ASSERT_NE(line, std::string::npos) << console;
      const std::size_t name_end = console.find(' ', line + 25);
      EXPECT_EQ(console.substr(name_end), tail) << console;
    }
    EXPECT_EQ(read_file(folder / (c.deck + ".OUT")), "an earlier report\r\n");
    std::set<std::string> left = names_in(folder);
    std::erase_if(left, [](const std::string& n) { return n.starts_with("TMP-RUVE.T"); });  // kept at any stop
    EXPECT_EQ(left, (std::set<std::string>{c.deck + ".DAT", c.deck + ".OUT"})) << "no temporary file is left";
  }
}

// Another run holds the folder's exchange files, and the user interrupts the
// wait at the end of the first point. On several threads the points after it
// have been formatted and put into the files by then; the stop takes them out
// again, so the files and the console are those of a run on one thread.
TEST(FolderBusy, AnInterruptWhileWaitingEndsTheFilesAtThatPoint) {
  struct Left {
    int exit_status = -1;
    std::string console;
    std::map<std::string, std::string> files;
  };
  const auto interrupted_run = [](const char* jobs) {
    TempDir dir;
    write_file(dir / "RIVER.DAT", example_deck());
    const int folder = open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    EXPECT_EQ(flock(folder, LOCK_EX), 0);
    TempDir scratch;
    const int out = open((scratch / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const pid_t pid = start(dir.path(), {"--jobs", jobs, "RIVER"}, out, scratch / "err");
    close(out);
    Left left;
    for (int i = 0; i < 400 && read_file(scratch / "out").find("WAITING FOR THE FOLDER") == std::string::npos; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Time for the other threads to go ahead with the points after it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(pid, SIGINT);
    left.exit_status = finish(pid);
    close(folder);
    // The folder's name differs from run to run.
    left.console = read_file(scratch / "out");
    const std::string name = dir.path().string();
    for (std::size_t at; (at = left.console.find(name)) != std::string::npos;) left.console.replace(at, name.size(), "FOLDER");
    for (const auto& e : fs::directory_iterator(dir.path())) {
      const std::string name = e.path().filename().string();
      if (name != "RIVER.DAT") left.files[name] = read_file(e.path());
    }
    return left;
  };
  const Left one = interrupted_run("1");
  EXPECT_EQ(one.exit_status, 1);
  EXPECT_NE(one.console.find("\nINTERRUPTED WHILE WAITING FOR THE FOLDER "), std::string::npos) << one.console;
  EXPECT_TRUE(one.console.ends_with("\n" + kStopLine + "\n")) << one.console;
  EXPECT_EQ(one.console.find("\n  2 "), std::string::npos) << "the run ends in its first point";
  ASSERT_EQ(one.files.count("RIVER.OUT"), 1U);
  for (const char* jobs : {"4", "8"}) {
    SCOPED_TRACE(std::string("--jobs ") + jobs);
    const Left many = interrupted_run(jobs);
    EXPECT_EQ(many.exit_status, one.exit_status);
    EXPECT_EQ(many.console, one.console) << testing::diff(one.console, many.console);
    ASSERT_EQ(many.files.size(), one.files.size());
    for (const auto& [name, bytes] : one.files) {
      EXPECT_TRUE(many.files.count(name) == 1 && many.files.at(name) == bytes) << name << " differs";
    }
  }
}

// An output that cannot be created stops the run before anything is
// replaced, and the message says why.
TEST(Outputs, ACreationThatFailsReplacesNothingAndSaysWhy) {
  TempDir dir;
  write_file(dir / "RIVER.DAT", example_deck());
  write_file(dir / "RIVER.OUT", "an earlier report\r\n");
  write_file(dir / "RIVER.SUM", "an earlier summary\r\n");
  fs::create_directory(dir / "RIVER.SCR");
  testing::ProcessResult r = testing::run_ruven(dir.path(), "", {"RIVER"});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_TRUE(r.out.ends_with("\nCANNOT CREATE THE FILE : RIVER.SCR (Is a directory)\n" + kStopLine + "\n")) << r.out;
  EXPECT_EQ(read_file(dir / "RIVER.OUT"), "an earlier report\r\n");
  EXPECT_EQ(read_file(dir / "RIVER.SUM"), "an earlier summary\r\n");
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"RIVER.DAT", "RIVER.OUT", "RIVER.SUM", "RIVER.SCR"}));
}

// A planted link at the name of an output is replaced by the output, never
// written through; a stop keeps what the deck had written, under the
// documented names, and leaves no temporary behind.
TEST(Outputs, LinksAreReplacedAndAStopKeepsWhatWasWritten) {
  TempDir dir;
  TempDir elsewhere;
  write_file(elsewhere / "precious.txt", "the user's own file\n");
  fs::create_symlink(elsewhere / "precious.txt", dir / "RIVER.OUT");
  write_file(dir / "RIVER.DAT", stopping_deck());
  testing::ProcessResult r = testing::run_ruven(dir.path(), "", {"RIVER"});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(read_file(elsewhere / "precious.txt"), "the user's own file\n");
  EXPECT_FALSE(fs::is_symlink(dir / "RIVER.OUT"));
  std::string report = read_file(dir / "RIVER.OUT");
  EXPECT_NE(report.find("ERROR 6 : Number of NOTL(13) is strange value !"), std::string::npos);
  std::set<std::string> expected{"RIVER.DAT", "RIVER.OUT", "RIVER.SUM", "RIVER.SCR"};
  for (int i = 1; i <= 3; ++i) expected.insert("TMP-RUVE.T" + std::to_string(i));
  EXPECT_EQ(names_in(dir.path()), expected);
}

// Two runs of the same deck in one folder, for two CAD versions: each file
// is always the whole output of one of them, never a mixture.
TEST(Outputs, RunsSideBySideNeverMixTheirLines) {
  std::string body = example_deck();
  body = body.substr(0, body.rfind("STOP"));
  std::string point = body.substr(body.find('\n') + 1);
  std::string deck = body;
  for (int k = 0; k < 4; ++k) deck += "NEXT\n" + point;
  deck += "STOP\n";
  auto outputs_of = [&](const std::string& cad) {
    TempDir dir;
    write_file(dir / "RIVER.DAT", deck);
    testing::ProcessResult r = testing::run_ruven(dir.path(), "", {"--cad-version=" + cad, "RIVER"});
    EXPECT_EQ(r.exit_status, 0);
    return read_file(dir / "RIVER.SCR");
  };
  const std::string new_script = outputs_of("new");
  const std::string old_script = outputs_of("old");
  ASSERT_NE(new_script, old_script);
  TempDir dir;
  TempDir scratch;
  write_file(dir / "RIVER.DAT", deck);
  for (int round = 0; round < 5; ++round) {
    int out = open((scratch / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t a = start(dir.path(), {"--cad-version=new", "RIVER"}, out, scratch / "err-a");
    pid_t b = start(dir.path(), {"--cad-version=old", "RIVER"}, out, scratch / "err-b");
    close(out);
    EXPECT_EQ(finish(a), 0);
    EXPECT_EQ(finish(b), 0);
    std::string script = read_file(dir / "RIVER.SCR");
    EXPECT_TRUE(script == new_script || script == old_script) << "round " << round;
  }
}

// A run waiting for a folder that another run holds says so once, naming the
// folder and the process, and an interrupt ends the wait with a stop.
TEST(FolderLock, AWaitIsShownAndAnInterruptEndsIt) {
  TempDir dir;
  TempDir scratch;
  write_file(dir / "RIVER.DAT", example_deck());
  int held = open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  int out = open((scratch / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = start(dir.path(), {"RIVER"}, out, scratch / "err");
  close(out);
  const std::string waiting = "\nWAITING FOR THE FOLDER " + fs::canonical(dir.path()).string() +
                              " : ANOTHER RUN (PROCESS " + std::to_string(getpid()) +
                              ") IS USING ITS EXCHANGE FILES\n";
  bool shown = false;
  for (int i = 0; i < 1000 && !shown; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    shown = read_file(scratch / "out").find(waiting) != std::string::npos;
  }
  EXPECT_TRUE(shown) << read_file(scratch / "out");
  kill(pid, SIGINT);
  EXPECT_EQ(finish(pid), 1);
  std::string console = read_file(scratch / "out");
  EXPECT_TRUE(console.ends_with("\nINTERRUPTED WHILE WAITING FOR THE FOLDER " +
                                fs::canonical(dir.path()).string() + "\n" + kStopLine + "\n"))
      << console;
  close(held);
}

// A deck that is not a regular file is refused before it is read: a FIFO
// would block the run, a link to /dev/zero would be read until memory runs
// out.
TEST(DeckFile, OnlyARegularFileIsRead) {
  struct Case {
    const char* why;
    void (*make)(const fs::path&);
  };
  const Case cases[] = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TempDir dir;
    TempDir scratch;
    c.make(dir / "HOST.DAT");
    Child child(dir.path(), "HOST\nY\n\n", scratch.path(), "run");
    Outcome o = child.wait(20.0);
    EXPECT_FALSE(o.timed_out);
    EXPECT_EQ(o.status, 1);
    EXPECT_TRUE(o.console.ends_with("\nTHE INPUT FILE IS NOT A REGULAR FILE : HOST.DAT\n" + kStopLine + "\n"))
        << o.console;
  }
}

// Deck texts reach the console with their control bytes as blanks: an escape
// sequence in the title or a carriage return in a point name never acts on
// the terminal. A deck name holding a quote or a control byte, which would
// cut the drawing names of the script, is refused.
TEST(DeckTexts, ControlBytesNeverReachTheConsole) {
  std::string deck = example_deck();
  deck.replace(0, 6, "\x1b[2J\x1b");  // "SAMPLE" becomes an escape sequence
  deck.replace(deck.find("SITE-1 DAM"), 10, "SITE-1\rDAM");
  TempDir dir;
  write_file(dir / "RIVER.DAT", deck);
  testing::ProcessResult r = testing::run_ruven(dir.path(), "", {"RIVER"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.out.find_first_of("\x1b\r"), std::string::npos);
  EXPECT_NE(r.out.find("\n PROJECT :  [2J  BASIN DESIGN FLOOD STUDY"), std::string::npos) << r.out;
  std::string report = read_file(dir / "RIVER.OUT");
  EXPECT_NE(report.find("SITE-1\rDAM"), std::string::npos) << "the report copies deck texts as they are";

  for (const std::string& name : {std::string("RI\"VER"), std::string("RI\tVER")}) {
    testing::ProcessResult refused = testing::run_ruven(dir.path(), "", {name});
    EXPECT_EQ(refused.exit_status, 1);
    EXPECT_NE(refused.out.find("\nTHE FILE NAME MAY NOT HOLD A DOUBLE QUOTE OR A CONTROL CHARACTER : "),
              std::string::npos)
        << refused.out;
  }
}

// Names: a base name of no characters is refused; ABC and ABC.DATA, which
// have reports of their own, have tables of their own.
TEST(Names, EmptyBasesAreRefusedAndEveryDeckHasItsOwnTables) {
  TempDir dir;
  for (const std::string& name : {std::string("./"), std::string(".DAT")}) {
    testing::ProcessResult r = testing::run_ruven(dir.path(), "", {"--csv", name});
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_TRUE(r.out.ends_with("\nTHE FILE NAME HAS NO BASE NAME BEFORE ITS EXTENSION : " + name + "\n" +
                                kStopLine + "\n"))
        << r.out;
    EXPECT_TRUE(names_in(dir.path()).empty());
  }
  std::string other = example_deck();
  other.replace(other.find("245.0 282.0 318.0"), 17, "145.0 182.0 218.0");
  write_file(dir / "ABC.DAT", example_deck());
  write_file(dir / "ABC.DATA", other);
  testing::ProcessResult r = testing::run_ruven(dir.path(), "", {"--csv", "--report", "ABC", "ABC.DATA"});
  EXPECT_EQ(r.exit_status, 0) << r.out;
  EXPECT_TRUE(fs::exists(dir / "ABC.html"));
  EXPECT_TRUE(fs::exists(dir / "ABC.A.html"));
  std::string first = read_file(dir / "ABC-peaks.csv");
  std::string second = read_file(dir / "ABC-peaks.A.csv");
  EXPECT_FALSE(first.empty());
  EXPECT_FALSE(second.empty());
  EXPECT_NE(first, second);
  EXPECT_TRUE(fs::exists(dir / "ABC-hydrographs.A.csv"));
}

// The reasons of failures to create a file.
TEST(Messages, FailuresGiveTheSystemsReason) {
  TempDir dir;
  write_file(dir / "OTHER.DAT", example_deck());
  fs::create_directory(dir / "OTHER.OUT");
  testing::ProcessResult r = testing::run_ruven(dir.path(), "", {"OTHER"});
  EXPECT_NE(r.out.find("\nCANNOT CREATE THE FILE : OTHER.OUT (Is a directory)\n"), std::string::npos) << r.out;

  // An exchange file whose name is taken by a folder: a point that ends
  // needs no file and leaves the folder alone; a stop cannot leave the file
  // there and says so after its own message.
  fs::remove(dir / "OTHER.OUT");
  fs::create_directory(dir / "TMP-RUVE.T2");
  r = testing::run_ruven(dir.path(), "", {"OTHER"});
  EXPECT_EQ(r.exit_status, 0) << r.out;
  EXPECT_TRUE(fs::is_directory(dir / "TMP-RUVE.T2"));
  std::vector<std::string> records = lines_of(example_deck());
  ASSERT_EQ(records.at(19), "3");  // the Kajiyama column of the first point
  records[19] = "9";
  std::string stopping;
  for (const std::string& line : records) stopping += line + "\n";
  write_file(dir / "OTHER.DAT", stopping);
  r = testing::run_ruven(dir.path(), "", {"OTHER"});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_TRUE(r.out.ends_with("EXPECTED 1 TO 5\nCANNOT CREATE THE EXCHANGE FILE : TMP-RUVE.T2 (Is a directory)\n" +
                              kStopLine + "\n"))
      << r.out;
  EXPECT_TRUE(fs::exists(dir / "TMP-RUVE.T1"));
}

// Tables: always valid UTF-8 (U+FFFD for a Korean character cut by a fixed
// column), text cells a spreadsheet would take for a formula start with an
// apostrophe, and a deck that stops leaves tables whose names say so.
TEST(Tables, ValidTextSafeCellsAndPartialNames) {
  std::string deck = example_deck();
  // 19 bytes and the first byte of a syllable fill the 20 bytes of the name.
  deck.replace(deck.find("SITE-1 DAM"), 10, "=HYPERLINK(\"x\")ABCD\xC7\xCF");
  TempDir dir;
  write_file(dir / "RIVER.DAT", deck);
  testing::ProcessResult r = testing::run_ruven(dir.path(), "", {"--csv", "RIVER"});
  EXPECT_EQ(r.exit_status, 0) << r.out;
  std::string peaks = read_file(dir / "RIVER-peaks.csv");
  EXPECT_TRUE(valid_utf8(peaks));
  EXPECT_TRUE(valid_utf8(read_file(dir / "RIVER-hydrographs.csv")));
  EXPECT_NE(peaks.find("\r\n\"'=HYPERLINK(\"\"x\"\")ABCD\xEF\xBF\xBD\","), std::string::npos) << peaks.substr(0, 300);

  // A stopped deck: partial tables, page and workbook, and the complete ones
  // of the run before are gone with the report they belonged to.
  std::vector<std::string> beside = {"--csv", "--report"};
  std::vector<std::string> files = {"-peaks.csv", "-hydrographs.csv", "-rainfall.csv", "-unit-hydrographs.csv",
                                    "-inflow.csv", "-warnings.csv", ".html"};
  if (workbook_built()) {
    beside.push_back("--xlsx");
    files.push_back(".xlsx");
  }
  std::vector<std::string> args = beside;
  args.push_back("RIVER");
  r = testing::run_ruven(dir.path(), "", args);
  EXPECT_EQ(r.exit_status, 0);
  write_file(dir / "RIVER.DAT", stopping_deck());
  r = testing::run_ruven(dir.path(), "", args);
  EXPECT_EQ(r.exit_status, 1);
  auto partial = [](std::string name) { return name.insert(name.rfind('.'), ".partial"); };
  for (const std::string& f : files) {
    EXPECT_FALSE(fs::exists(dir / ("RIVER" + f))) << f;
    EXPECT_TRUE(fs::exists(dir / ("RIVER" + partial(f)))) << f;
  }
  // Complete again: the partial files go.
  write_file(dir / "RIVER.DAT", example_deck());
  r = testing::run_ruven(dir.path(), "", args);
  EXPECT_EQ(r.exit_status, 0);
  for (const std::string& f : files) {
    EXPECT_TRUE(fs::exists(dir / ("RIVER" + f))) << f;
    EXPECT_FALSE(fs::exists(dir / ("RIVER" + partial(f)))) << f;
  }
}

// When the second table cannot be created, the first is closed and removed
// with the other outputs, and nothing is replaced.
TEST(Tables, ASecondTableThatCannotBeCreatedLeavesNothing) {
  TempDir dir;
  write_file(dir / "RIVER.DAT", example_deck());
  fs::create_directory(dir / "RIVER-hydrographs.csv");
  testing::ProcessResult r = testing::run_ruven(dir.path(), "", {"--csv", "RIVER"});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_TRUE(r.out.ends_with("\nCANNOT CREATE THE FILE : RIVER-hydrographs.csv (Is a directory)\n" + kStopLine + "\n"))
      << r.out;
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"RIVER.DAT", "RIVER-hydrographs.csv"}));
}

TEST(Tables, FormulaCellsAreQuotedTheSafeWay) {
  struct Case {
    const char* text;
    const char* cell;
  };
  for (const Case& c : {Case{"=1+2", "'=1+2"}, Case{"+A1", "'+A1"}, Case{"-2", "'-2"}, Case{"@SUM", "'@SUM"},
                        Case{"\tX", "'\tX"}, Case{"=A,B", "\"'=A,B\""}, Case{"A=B", "A=B"}, Case{"", ""}}) {
    EXPECT_EQ(CsvTables::field(c.text), c.cell) << c.text;
  }
}

}  // namespace
}  // namespace ruven::robust

// The console dialogue and the file naming of the run driver, driven through
// a pipe like a user at the keyboard.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "test_support.h"

namespace ruven::testing {
namespace {

namespace fs = std::filesystem;

const std::string kStopLine = "\nStop - Program terminated.\n";
const std::string kTitle = "TEST PROJECT";

std::string padded(const std::string& s, std::size_t n) { return s + std::string(n - s.size(), ' '); }

// The prompt as the console shows it: an empty record (a line break), then
// the record with its carriage-control blank swallowed.
std::string prompt() { return "\n\n" + euc("▨") + " INPUT FILE NAME (*.DAT) :  "; }

TEST(Dialogue, BannerPromptAndClosingLineForAnEmptyAnswer) {
  TempDir dir;
  ProcessResult r = run_ruven(dir.path(), "\n");
  EXPECT_EQ(r.exit_status, 0);
  // Seven empty records, then the date line (48X less the swallowed byte).
  std::string expected_start =
      "\n\n\n\n\n\n\n" + std::string(47, ' ') + "RUN DATE : 2026/12/17\n\n" + std::string(12, ' ') +
      "      <<<  R U V E N   2001.10 >>>\n" + std::string(13, ' ') + "\n" + std::string(12, ' ') +
      "         PROGRAM FOR DESIGN RUNOFF & GRAPH (VER 3.0)\n";
  ASSERT_GE(r.out.size(), expected_start.size());
  EXPECT_EQ(r.out.substr(0, expected_start.size()), expected_start);
  std::string expected_end = prompt() + "\n\n*** THANK YOU ! >> RUVEN development team ***\n";
  ASSERT_GE(r.out.size(), expected_end.size());
  EXPECT_EQ(r.out.substr(r.out.size() - expected_end.size()), expected_end);
  EXPECT_TRUE(fs::is_empty(dir.path())) << "nothing is opened before a deck name";
}

TEST(Dialogue, ThreeLeadingBlanksEndTheRun) {
  TempDir dir;
  ProcessResult r = run_ruven(dir.path(), "   ABC\n");
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_NE(r.out.find("THANK YOU"), std::string::npos);
}

TEST(Dialogue, BaseNameLongerThanSixIsRefused) {
  struct Case {
    const char* typed;
    bool refused;
  };
  const Case cases[] = {{"ABCDEFG", true}, {"C:\\WORK\\ABCDEFG", true}, {"ABCDEF", false},
                        {"C:\\WORK\\ABCDEF", false}, {"data/RIVER", false}, {"data.v2/RIVER", false}};
  for (const Case& c : cases) {
    TempDir dir;
    ProcessResult r = run_ruven(dir.path(), std::string(c.typed) + "\nY\n\n");
    std::string message = "\n\n" + euc("입력파일이름을 6자 이내로 재명명하십시요 !") + kStopLine;
    bool refused = r.out.size() >= message.size() && r.out.substr(r.out.size() - message.size()) == message;
    EXPECT_EQ(refused, c.refused) << c.typed << "\n" << r.out;
    EXPECT_NE(r.exit_status, 0) << c.typed << ": refused, or the deck is missing";
    if (c.refused) {
      EXPECT_TRUE(fs::is_empty(dir.path())) << c.typed;
    }
  }
}

TEST(Dialogue, MissingDeckIsNamedAndStops) {
  TempDir dir;
  ProcessResult r = run_ruven(dir.path(), "NODECK\nY\n\n");
  EXPECT_EQ(r.exit_status, 1);
  std::string tail = "\n\nINPUT FILE NOT FOUND OR NOT READABLE : NODECK.DAT (No such file or directory)" + kStopLine;
  ASSERT_GE(r.out.size(), tail.size());
  EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
  EXPECT_FALSE(fs::exists(dir / "NODECK.OUT"));
}

// A deck copied from a system that ignores letter case may be named
// mybas.dat where MYBAS.DAT is derived. One such name is read, and the
// console says so; the outputs keep the derived names. Several are listed
// and none is read.
TEST(Dialogue, DeckNamedInAnotherLetterCase) {
  struct Case {
    std::vector<std::string> files;
    const char* typed;
    int exit_status;
    std::string shown;
  };
  const std::string files_line = "\n\n1. INPUT   FILE NAME  :  " + padded("MYBAS.DAT", 50);
  const Case cases[] = {
      {{"mybas.dat"},
       "MYBAS",
       1,
       "\n\nINPUT FILE MYBAS.DAT NOT FOUND, READING mybas.dat : ITS NAME DIFFERS ONLY IN LETTER CASE" + files_line},
      {{"MyBas.Dat"},
       "mybas.txt",
       1,
       "\n\nINPUT FILE mybas.DAT NOT FOUND, READING MyBas.Dat : ITS NAME DIFFERS ONLY IN LETTER CASE"},
      {{"mybas.dat", "MyBas.DAT"},
       "MYBAS",
       1,
       "\n\nINPUT FILE NOT FOUND OR NOT READABLE : MYBAS.DAT (No such file or directory)\n"
       "SEVERAL NAMES DIFFER FROM IT ONLY IN LETTER CASE, NONE IS CHOSEN : MyBas.DAT, mybas.dat" +
           kStopLine},
      {{"mybas.dat", "MYBAS.DAT"}, "MYBAS", 1, files_line},
  };
  for (const Case& c : cases) {
    TempDir dir;
    for (const std::string& f : c.files) write_file(dir / f, f == "mybas.dat" ? kTitle + "\n" : "OTHER\n");
    ProcessResult r = run_ruven(dir.path(), std::string(c.typed) + "\nY\n\n");
    EXPECT_EQ(r.exit_status, c.exit_status) << c.typed << "\n" << r.out;
    EXPECT_NE(r.out.find(c.shown), std::string::npos) << c.typed << "\n" << r.out;
    const bool read = c.files.size() == 1 || c.files.back() == "MYBAS.DAT";
    EXPECT_EQ(fs::exists(dir / "MYBAS.OUT") || fs::exists(dir / "mybas.OUT"), read) << c.typed;
    if (c.files.size() == 1) {
      EXPECT_NE(r.out.find("PROJECT : " + padded(c.files[0] == "mybas.dat" ? kTitle : "OTHER", 60)), std::string::npos)
          << "the variant's content is read: " << r.out;
    }
  }
}

// The dialogue at a keyboard: a deck that is not found is named and asked
// for again, and an empty answer then ends the run normally. The keyboard is
// a pseudo-terminal; through a pipe the same answers stop the run
// (MissingDeckIsNamedAndStops).
TEST(Dialogue, MissingDeckIsAskedForAgainAtAKeyboard) {
  TempDir dir;
  int master = -1;
  const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
  if (child < 0) GTEST_SKIP() << "no pseudo-terminal can be had here";
  if (child == 0) {
    if (chdir(dir.path().c_str()) != 0) _exit(127);
    setenv("RUVEN_RUN_DATE", "2026-12-17", 1);
    setenv("LC_ALL", "C", 1);  // the console in EUC-KR, as the expected text is
    execl(RUVEN_EXE, RUVEN_EXE, static_cast<char*>(nullptr));
    _exit(127);
  }
  const std::string answers = "NODECK\n\n";
  ASSERT_EQ(write(master, answers.data(), answers.size()), static_cast<ssize_t>(answers.size()));
  std::string out;
  char chunk[4096];
  // Until the program has ended and the terminal is closed (a guard of a
  // minute against a program that waits for ever, not a measure of speed).
  pollfd p{master, POLLIN, 0};
  while (poll(&p, 1, 60000) > 0) {
    const ssize_t n = read(master, chunk, sizeof chunk);
    if (n <= 0) break;
    out.append(chunk, static_cast<std::size_t>(n));
  }
  close(master);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  std::erase(out, '\r');  // the terminal ends its lines in CR LF
  ASSERT_TRUE(WIFEXITED(status)) << out;
  EXPECT_EQ(WEXITSTATUS(status), 0) << out;
  const std::string asked_again =
      "\n\nINPUT FILE NOT FOUND OR NOT READABLE : NODECK.DAT (No such file or directory)" + prompt();
  EXPECT_NE(out.find(asked_again), std::string::npos) << out;
  EXPECT_EQ(out.find("Stop - Program terminated."), std::string::npos) << out;
  EXPECT_NE(out.find("*** THANK YOU ! >> RUVEN development team ***"), std::string::npos) << out;
}

TEST(Dialogue, OverlongNameIsRefusedBeforeAnythingIsOpened) {
  TempDir dir;
  std::string name = std::string(45, 'd') + "/ABC.DAT";  // 53 bytes
  ProcessResult r = run_ruven(dir.path(), name + "\nY\n\n");
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_NE(r.out.find("AT MOST 50 CHARACTERS"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(Dialogue, DerivedNamesReplaceOnlyTheFourBytesAfterTheBase) {
  TempDir dir;
  write_file(dir / "ABC.DATA", kTitle + "\r\n");
  ProcessResult r = run_ruven(dir.path(), "ABC.DATA\ny\n\n");
  EXPECT_EQ(r.exit_status, 1) << "a deck holding only its title stops inside the point name";

  std::string files = "\n\n1. INPUT   FILE NAME  :  " + padded("ABC.DATA", 50) + "\n2. OUTPUT  FILE NAME  :  " +
                      padded("ABC.OUTA", 50) + "\n3. SUMMARY FILE NAME  :  " + padded("ABC.SUMA", 50) +
                      "\n4. ACAD/SCR FILE NAME :  " + padded("ABC.SCRA", 50) + "\n\n  ACAD VERSION 14 " +
                      euc("이상입니까") + " ? (Y/N) : \n\n PROJECT : " + padded(kTitle, 60);
  EXPECT_NE(r.out.find(files), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("ABC.DATA, line 2"), std::string::npos) << "file and line named: " << r.out;
  EXPECT_NE(r.out.find("end of the file"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.substr(r.out.size() - kStopLine.size()), kStopLine);

  std::string header_date = "V.A.R.D  Presentation" + std::string(38, ' ') + "RUN DATE : 2026/12/17";
  std::string project = " " + euc("▩") + " NAME OF PROJECT : " + padded(kTitle, 60);
  EXPECT_EQ(read_file(dir / "ABC.SUMA"),
            crlf({header_date, "", std::string(27, ' ') + "** SUMMARY OF DESIGN RUNOFF CALCULATION **", "", project}));
  EXPECT_EQ(read_file(dir / "ABC.OUTA"), crlf({"", "", header_date, "", project, ""}));
  EXPECT_TRUE(fs::exists(dir / "ABC.SCRA"));
}

TEST(Dialogue, TypedExtensionIsReplacedAndFoldersAreKept) {
  TempDir dir;
  fs::create_directory(dir / "data");
  write_file(dir / "data" / "RIVER.DAT", kTitle + "\n");
  ProcessResult r = run_ruven(dir.path(), "data/RIVER.TXT\nN\n\n");
  EXPECT_NE(r.out.find("1. INPUT   FILE NAME  :  data/RIVER.DAT "), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(dir / "data" / "RIVER.OUT"));
  EXPECT_TRUE(fs::exists(dir / "data" / "RIVER.SUM"));
  EXPECT_TRUE(fs::exists(dir / "data" / "RIVER.SCR"));
}

TEST(Dialogue, BackslashNamesAreOneFileNameOnThisPlatform) {
  TempDir dir;
  write_file(dir / "C:\\WORK\\ABCDEF.DAT", kTitle + "\n");
  ProcessResult r = run_ruven(dir.path(), "C:\\WORK\\ABCDEF\nY\n\n");
  EXPECT_NE(r.out.find("2. OUTPUT  FILE NAME  :  C:\\WORK\\ABCDEF.OUT"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(dir / "C:\\WORK\\ABCDEF.OUT"));
}

}  // namespace
}  // namespace ruven::testing

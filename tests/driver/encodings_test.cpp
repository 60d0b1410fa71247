// The codes of the deck and of the console: a deck written in UTF-8 gives the
// files of its EUC-KR twin, and the console speaks the locale's code.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "test_support.h"

namespace ruven::testing {
namespace {

namespace fs = std::filesystem;

const std::string kMark = "\xEF\xBB\xBF";

std::string golden(const std::string& name) { return read_file(fs::path(RUVEN_TEST_DATA) / "golden" / name); }

// The deck with its line `number` (1-based) replaced.
std::string with_line(const std::string& deck, int number, const std::string& text) {
  std::vector<std::string> lines = lines_of(deck);
  lines.at(static_cast<std::size_t>(number - 1)) = text;
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The console lines with `block` after the line of the script's name, where
// the run speaks about the deck's code.
std::vector<std::string> with_block_after_names(std::vector<std::string> lines, const std::vector<std::string>& block) {
  auto at = std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.rfind("4. ACAD/SCR FILE NAME", 0) == 0; });
  EXPECT_NE(at, lines.end());
  if (at != lines.end()) lines.insert(at + 1, block.begin(), block.end());
  return lines;
}

// The example deck with a Korean title and point name, in UTF-8.
const std::string kTitle = "한강 유역 설계홍수량 산정";
const std::string kPoint = "팔당댐 지점";
std::string korean_river_deck() { return with_line(with_line(golden("RIVER.DAT"), 1, kTitle), 2, kPoint); }

// A deck in UTF-8, with or without the byte-order mark, writes the report,
// summary and script of its EUC-KR twin byte for byte; the console says once
// that it was read as UTF-8 and is otherwise the twin's.
TEST(DeckCode, Utf8DeckWritesTheFilesOfItsEucKrTwin) {
  const std::string utf8 = korean_river_deck();
  TempDir twin_dir;
  write_file(twin_dir / "RIVER.DAT", euc(utf8));
  const ProcessResult twin = run_ruven(twin_dir.path(), "", {"RIVER"});
  ASSERT_EQ(twin.exit_status, 0) << twin.out;
  ASSERT_NE(read_file(twin_dir / "RIVER.OUT").find(euc(kTitle)), std::string::npos);
  ASSERT_NE(read_file(twin_dir / "RIVER.SCR").find(euc(kPoint)), std::string::npos);

  struct Case {
    std::string deck;
    std::string note;
  };
  const Case cases[] = {
      {utf8, "NOTE : RIVER.DAT is read as UTF-8; its texts go into the files in EUC-KR"},
      {kMark + utf8,
       "NOTE : RIVER.DAT is read as UTF-8 without its byte-order mark; its texts go into the files in EUC-KR"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    write_file(dir / "RIVER.DAT", c.deck);
    const ProcessResult r = run_ruven(dir.path(), "", {"RIVER"});
    EXPECT_EQ(r.exit_status, 0) << c.note;
    for (const char* file : {"RIVER.OUT", "RIVER.SUM", "RIVER.SCR"}) {
      const std::string expected = read_file(twin_dir / file);
      const std::string actual = read_file(dir / file);
      EXPECT_EQ(actual, expected) << file << ", " << c.note << "\n" << diff(expected, actual);
    }
    EXPECT_EQ(lines_of(r.out), with_block_after_names(lines_of(twin.out), {"", c.note}));
  }
}

// A character without an EUC-KR form is written as '?': a title of the
// rational-and-Kajiyama golden deck of as many EUC-KR bytes as its own, and
// remarks after the values of eleven records. The console warns once for each
// of the first ten lines, then counts the rest.
TEST(DeckCode, CharacterWithoutEucKrFormIsWrittenAsQuestionMark) {
  std::string deck = with_line(golden("ONE.DAT"), 1, "낙동강 é 🌊 é ABC");
  for (int line : {3, 5, 6, 7, 8, 9, 10, 12, 14, 17, 20}) {
    deck = with_line(deck, line, lines_of(deck)[static_cast<std::size_t>(line - 1)] + "   🌊 remark");
  }
  TempDir dir;
  write_file(dir / "ONE.DAT", deck);
  const ProcessResult r = run_ruven(dir.path(), "ONE\nY\n\n");
  EXPECT_EQ(r.exit_status, 0);

  const std::string title = euc("낙동강 ? ? ? ABC");
  ASSERT_EQ(title.size(), std::string("E2E TEST PROJECT").size());
  for (const char* file : {"ONE.OUT", "ONE.SUM", "ONE.SCR"}) {
    const std::string expected = replaced(golden(file), "E2E TEST PROJECT", title);
    const std::string actual = read_file(dir / file);
    EXPECT_EQ(actual, expected) << file << "\n" << diff(expected, actual);
  }
  std::vector<std::string> block = {"", "NOTE : ONE.DAT is read as UTF-8; its texts go into the files in EUC-KR",
                                    "WARNING : ONE.DAT, line 1: no EUC-KR form for U+00E9 U+1F30A, written as ?"};
  for (int line : {3, 5, 6, 7, 8, 9, 10, 12, 14}) {
    block.push_back("WARNING : ONE.DAT, line " + std::to_string(line) + ": no EUC-KR form for U+1F30A, written as ?");
  }
  block.push_back("WARNING : ONE.DAT: 2 more lines hold characters without an EUC-KR form, written as ?");
  const std::string console = replaced(golden("ONE.console"), "E2E TEST PROJECT", title);
  EXPECT_EQ(lines_of(r.out), with_block_after_names(lines_of(console), block));
}

// The console's code: UTF-8 when the locale's character set is (LC_ALL, then
// LC_CTYPE, then LANG, the first not empty; a locale not installed by the
// code set in its name), EUC-KR otherwise; --utf8 and --euc-kr override it.
// Every Korean text of the dialogue is then readable: the prompt's mark, the
// CAD question and the deck's title.
TEST(ConsoleCode, FollowsTheLocaleUnlessAnOptionNamesOne) {
  struct Case {
    std::vector<std::string> env;
    std::vector<std::string> args;
    bool utf8;
  };
  const Case cases[] = {
      {{}, {}, false},
      {{"LC_ALL=C.UTF-8"}, {}, true},
      {{"LC_ALL=", "LC_CTYPE=C.UTF-8"}, {}, true},
      {{"LC_ALL=", "LC_CTYPE=", "LANG=C.UTF-8"}, {}, true},
      {{"LC_ALL=", "LC_CTYPE=C", "LANG=C.UTF-8"}, {}, false},
      {{"LC_ALL=xx_YY.utf8"}, {}, true},
      {{"LC_ALL=xx_YY.EUC-KR"}, {}, false},
      {{"LC_ALL=C.UTF-8"}, {"--euc-kr"}, false},
      {{}, {"--utf8"}, true},
      {{"LC_ALL=C.UTF-8"}, {"--utf8", "--euc-kr"}, false},
  };
  TempDir dir;
  write_file(dir / "RIVER.DAT", euc(korean_river_deck()));
  for (const Case& c : cases) {
    const ProcessResult r = run_ruven(dir.path(), "RIVER\nY\n\n", c.args, c.env);
    EXPECT_EQ(r.exit_status, 0);
    const auto shown = [&](const std::string& text) { return c.utf8 ? text : euc(text); };
    const std::string expected[] = {
        "\n" + shown("▨") + " INPUT FILE NAME (*.DAT) :  ",
        "\n  ACAD VERSION 14 " + shown("이상입니까") + " ? (Y/N) : ",
        "\n PROJECT : " + shown(kTitle) + std::string(60 - euc(kTitle).size(), ' ') + "\n",
    };
    for (const std::string& e : expected) {
      EXPECT_NE(r.out.find(e), std::string::npos)
          << (c.env.empty() ? "" : c.env.back()) << " " << (c.args.empty() ? "" : c.args.back()) << ": " << e;
    }
  }
}

// A console that shows EUC-KR bytes as they are: a byte of the C1 range
// (0x9B opens an escape sequence on a terminal reading eight-bit codes) that
// is not part of a Korean character is blanked; a Korean character whose
// second byte is 0x9B (CP949 81 9B) passes whole, as do the EUC-KR ones.
TEST(ConsoleCode, EucKrShowsNoStrayC1Byte) {
  const std::string title = euc("한강") +
                            "\x9B"
                            "31m"
                            "\x81\x9B"
                            "\x85";
  TempDir dir;
  write_file(dir / "RIVER.DAT", with_line(euc(korean_river_deck()), 1, title));
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--euc-kr"}, std::vector<std::string>{}}) {
    const ProcessResult r = run_ruven(dir.path(), "", [&] {
      std::vector<std::string> a = args;
      a.push_back("RIVER");
      return a;
    }());
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_NE(r.out.find("\n PROJECT : " + euc("한강") + " 31m\x81\x9B "), std::string::npos) << r.out.substr(0, 600);
    EXPECT_NE(read_file(dir / "RIVER.SUM").find(title), std::string::npos) << "the summary keeps the title as written";
  }
}

}  // namespace
}  // namespace ruven::testing

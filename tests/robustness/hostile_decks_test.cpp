// A table of hostile decks, each run as its own process of the executable
// (so that in the sanitizer build a sanitizer report on standard error, a
// crash or a hang is seen as such): empty and truncated files, binary
// garbage, very long lines, CR-only and CR LF line ends, numbers with letters,
// huge and negative counts. Each must end normally or with a message, the
// stop line and exit status 1, and within its time; the table says which of
// the two and what the message must name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "robust_support.h"
#include "test_support.h"

namespace ruven::robust {
namespace {

enum class End { Normally, WithMessage };

struct Case {
  std::string name;
  std::string deck;
  End end;
  std::vector<std::string> message;  // texts the console must show (for a stop)
};

// The example deck with line n (1-based) replaced.
std::string with_line(int n, const std::string& text) {
  std::vector<std::string> records = records_of(example_deck());
  records.at(static_cast<std::size_t>(n - 1)) = text + "\n";
  std::string deck;
  for (const std::string& r : records) deck += r;
  return deck;
}

// The example deck with `text` inserted before line n (1-based).
std::string with_inserted(int n, const std::string& text) {
  std::vector<std::string> records = records_of(example_deck());
  records.insert(records.begin() + (n - 1), text);
  std::string deck;
  for (const std::string& r : records) deck += r;
  return deck;
}

// The first n lines of the example deck.
std::string first_lines(int n) {
  std::vector<std::string> records = records_of(example_deck());
  std::string deck;
  for (int k = 0; k < n; ++k) deck += records.at(static_cast<std::size_t>(k));
  return deck;
}

std::string replace_all(std::string s, char from, const std::string& to) {
  std::string out;
  for (char c : s) {
    if (c == from) {
      out += to;
    } else {
      out += c;
    }
  }
  return out;
}

// Bytes from a fixed linear congruential sequence: the same garbage every run.
std::string garbage(std::uint32_t seed, std::size_t n) {
  std::string s(n, '\0');
  for (char& c : s) {
    seed = seed * 1664525u + 1013904223u;
    c = static_cast<char>(seed >> 24);
  }
  return s;
}

// The point record of the first point of the example with one field changed.
// Fields: rain count, unit time, curve number, unit-hydrograph steps and top,
// flood steps and top, drawing count, drawing rainfalls.
std::string point_record(const std::string& rains, const std::string& dt, const std::string& steps = "0",
                         const std::string& flood_steps = "0", const std::string& drawings = "2 1 3") {
  return with_line(3, rains + " " + dt + " 75.0 " + steps + " 0.0 " + flood_steps + " 0.0 " + drawings);
}

std::vector<Case> cases() {
  const std::string example = example_deck();
  const std::string p = "INPUT ERROR : POINT SITE-1 DAM : ";
  std::vector<Case> c = {
      {"an empty file",
       "",
       End::WithMessage,
       {"HOST.DAT, line 1: expected the project title, found the end of the file"}},
      {"a title without a line end",
       "PROJECT",
       End::WithMessage,
       {"line 2: expected the name of the calculation point, found the end of the file"}},
      {"a deck holding only STOP", "STOP\n", End::WithMessage, {"expected the name of the calculation point"}},
      {"the last point ends with NEXT and nothing follows",
       first_lines(39),
       End::WithMessage,
       {"line 40: expected the name of the calculation point, found the end of the file"}},
      {"the deck ends at STOP without a line end", example.substr(0, example.size() - 1), End::Normally, {}},
      {"the deck ends in the middle of a method keyword line",
       first_lines(16) + "RA",
       End::WithMessage,
       {"found the end of the file"}},

      {"binary garbage 1", garbage(1, 3000), End::WithMessage, {"INPUT ERROR : HOST.DAT"}},
      {"binary garbage 2", garbage(2, 3000), End::WithMessage, {"INPUT ERROR : HOST.DAT"}},
      {"binary garbage 3", garbage(3, 200), End::WithMessage, {"INPUT ERROR : HOST.DAT"}},
      {"binary garbage after a valid point record", first_lines(3) + garbage(4, 3000), End::WithMessage, {}},
      // A NUL byte separates like a blank, so the values after it shift.
      {"a NUL byte inside a number",
       with_line(3, std::string("3 1.0 75", 8) + std::string(1, '\0') + "0 0 0.0 0 0.0 2 1 3"),
       End::WithMessage,
       {"INPUT ERROR : HOST.DAT, line 3: expected the number of steps of the flood hydrograph drawings"}},

      {"a title line of one megabyte",
       std::string(1 << 20, 'T') + "\n" + example.substr(example.find('\n') + 1),
       End::Normally,
       {}},
      {"a point-name line of one megabyte", with_line(2, std::string(1 << 20, 'N')), End::Normally, {}},
      {"a megabyte of blanks before the values of the point record",
       with_line(3, std::string(1 << 20, ' ') + "3 1.0 75.0 0 0.0 0 0.0 2 1 3"),
       End::Normally,
       {}},
      {"a rain count of 100000 digits",
       with_line(3, std::string(100000, '7') + " 1.0 75.0 0 0.0 0 0.0 2 1 3"),
       End::WithMessage,
       {"expected the number of design rainfalls of the point", "..."}},
      {"a real of 100000 digits",
       with_line(3, "3 " + std::string(100000, '9') + ".0 75.0 0 0.0 0 0.0 2 1 3"),
       End::WithMessage,
       {"expected the unit time of the point in hours (a real within single precision)"}},
      {"an upstream inflow line of 100000 values (the extra ones are discarded)",
       with_line(23,
                 [] {
                   std::string s;
                   for (int k = 0; k < 100000; ++k) s += "15 ";
                   return s;
                 }()),
       End::Normally,
       {}},

      {"CR-only line ends make the deck one line",
       replace_all(example, '\n', "\r"),
       End::WithMessage,
       {"line 2: expected the name of the calculation point, found the end of the file"}},

      {"a letter O in place of a zero",
       with_line(3, "3 1.0 75.O 0 0.0 0 0.0 2 1 3"),
       End::WithMessage,
       {"line 3: expected the SCS curve number of the point (a real), found \"75.O\""}},
      {"a count with a letter",
       with_line(3, "3x 1.0 75.0 0 0.0 0 0.0 2 1 3"),
       End::WithMessage,
       {"line 3: expected the number of design rainfalls of the point (an integer), found \"3x\""}},
      {"a count with a decimal point",
       with_line(8, "2.0 0 1"),
       End::WithMessage,
       {"line 8: expected the number of rivers of the point", "found \"2.0\""}},
      {"an exponent without digits",
       with_line(7, "245.0E 282.0 318.0"),
       End::WithMessage,
       {"line 7: expected the design depth in mm of rainfall 1 (a real), found \"245.0E\""}},
      {"a repeat count with a letter",
       with_line(6, "x*50 100 200"),
       End::WithMessage,
       {"line 6: expected a positive repeat count before the return period in years of rainfall 1 (an integer), found "
        "\"x*50\""}},

      {"2147483647 design rainfalls",
       point_record("2147483647", "1.0"),
       End::WithMessage,
       {"MAX. NO. OF RAINFALL IS 10", "BUT INPUT RAINFALL NO. IS***"}},
      {"-1 design rainfalls",
       point_record("-1", "1.0"),
       End::WithMessage,
       {p + "NUMBER OF DESIGN RAINFALLS IS -1, EXPECTED 0 TO 10"}},
      {"2147483647 flood drawings",
       point_record("3", "1.0", "0", "0", "2147483647 1 3"),
       End::WithMessage,
       {p + "NUMBER OF FLOOD HYDROGRAPH DRAWINGS IS 2147483647, AT MOST 10 ARE ALLOWED"}},
      {"-1 flood drawings",
       point_record("3", "1.0", "0", "0", "-1"),
       End::WithMessage,
       {p + "NUMBER OF FLOOD HYDROGRAPH DRAWINGS IS -1, EXPECTED 0 TO 10"}},
      {"a drawing of rainfall 2147483647",
       point_record("3", "1.0", "0", "0", "1 2147483647"),
       End::WithMessage,
       {p + "FLOOD HYDROGRAPH DRAWING 1 IS OF RAINFALL 2147483647, EXPECTED 1 TO 3"}},
      {"-1 steps in the unit hydrograph drawing",
       point_record("3", "1.0", "-1"),
       End::WithMessage,
       {p + "NUMBER OF STEPS OF THE UNIT HYDROGRAPH DRAWING IS -1, EXPECTED 0 TO 380"}},
      {"-2147483648 steps in the flood drawings",
       point_record("3", "1.0", "0", "-2147483648"),
       End::WithMessage,
       {p + "NUMBER OF STEPS OF THE FLOOD HYDROGRAPH DRAWINGS IS -2147483648, EXPECTED 0 TO 380"}},
      {"2147483000 steps in the unit hydrograph drawing (once a label for every 8, hours of writing)",
       point_record("3", "1.0", "2147483000"),
       End::WithMessage,
       {p + "NUMBER OF STEPS OF THE UNIT HYDROGRAPH DRAWING IS 2147483000, EXPECTED 0 TO 380"}},
      {"381 steps in the flood drawings",
       point_record("3", "1.0", "0", "381"),
       End::WithMessage,
       {p + "NUMBER OF STEPS OF THE FLOOD HYDROGRAPH DRAWINGS IS 381, EXPECTED 0 TO 380"}},
      {"380 steps in both drawings", point_record("3", "1.0", "380", "380"), End::Normally, {}},
      {"a unit time so long that the storm has no step",
       point_record("3", "1e30"),
       End::WithMessage,
       {p + "STORM DURATION OF 24 HOURS HOLDS NO STEP OF"}},
      {"a unit time so short that the storm has too many steps",
       point_record("3", "1e-30"),
       End::WithMessage,
       {"MAX. NO. OF UNIT TIME IS 240", "BUT INPUT UNIT TIME NO. IS****"}},
      {"a storm of 2147483647 hours",
       with_line(5, "2147483647 0.6667 0 12.0"),
       End::WithMessage,
       {"MAX. NO. OF UNIT TIME IS 240"}},
      {"2147483647 rainfall ranks",
       with_line(5, "24 0.6667 2147483647 12.0"),
       End::WithMessage,
       {p + "NUMBER OF RAINFALL RANKS IS 2147483647, AT MOST 240 ARE ALLOWED"}},
      {"-1 rainfall ranks",
       with_line(5, "24 0.6667 -1 12.0"),
       End::WithMessage,
       {p + "NUMBER OF RAINFALL RANKS IS -1, EXPECTED 0 TO 240"}},
      {"a curve number of -1",
       with_line(3, "3 1.0 -1 0 0.0 0 0.0 2 1 3"),
       End::WithMessage,
       {p + "CURVE NUMBER IS -1.000, EXPECTED 0 TO 100"}},
      {"1000000 rivers",
       with_line(8, "1000000 0 1"),
       End::WithMessage,
       {"MAX. NO. OF RIVER  10 ,", "BUT INPUT RIVER NO. IS**** !"}},
      {"-1 rivers", with_line(8, "-1 0 1"), End::WithMessage, {p + "NUMBER OF RIVERS IS -1, EXPECTED 1 TO 10"}},
      {"a river of 2147483647 records",
       with_line(9, "1 2147483647 0 0.0"),
       End::WithMessage,
       {"MAX. NO. OF ZONING 200"}},
      {"a river of -1 records",
       with_line(9, "1 -1 0 0.0"),
       End::WithMessage,
       {p + "RIVER 1 HAS -1 RECORDS, EXPECTED 1 OR MORE"}},
      {"a river flowing into river 2147483647",
       with_line(14, "2 2 2147483647 12.0"),
       End::WithMessage,
       {"RIVER NUMBERING ORDER IS IRREGULAR !"}},
      {"2147483647 upstream inflow ordinates",
       with_line(22, "2147483647 0.2 0.0"),
       End::WithMessage,
       {p + "NO. OF UPPERSITE INFLOW ORDINATES IS******, EXPECTED 0 TO 200 !"}},
      {"-1 upstream inflow ordinates",
       with_line(22, "-1 0.2 0.0"),
       End::WithMessage,
       {p + "NO. OF UPPERSITE INFLOW ORDINATES IS    -1, EXPECTED 0 TO 200 !"}},
      {"a given unit hydrograph of 2147483647 ordinates",
       with_line(37, "0 6 2147483647"),
       End::WithMessage,
       {p + "UNIT HYDROGRAPH UH01 HAS 2147483647 ORDINATES, EXPECTED 0 TO 100 !"}},
      {"a given unit hydrograph of -1 ordinates",
       with_line(37, "0 6 -1"),
       End::WithMessage,
       {p + "UNIT HYDROGRAPH UH01 HAS -1 ORDINATES, EXPECTED 0 TO 100 !"}},
      {"a measured storm of 2147483647 steps",
       with_line(67, "2147483647 2.0 5.5"),
       End::WithMessage,
       {"INPUT ERROR : POINT SITE-3 WEIR : NUMBER OF STEPS OF MEASURED RAINFALL 1 IS 2147483647, AT MOST 240 ARE "
        "ALLOWED"}},
      {"a Huff storm of 2147483647 hours",
       with_line(87, "2147483647"),
       End::WithMessage,
       {"MAX. NO. OF UNIT TIME IS 240"}},
      {"a Kajiyama column of 2147483647",
       with_line(20, "2147483647"),
       End::WithMessage,
       {"INPUT FILE HOST.DAT, READ UP TO LINE 20 :\n" + p +
        "COEFFICIENT COLUMN OF THE KAJIYAMA FORMULA IS 2147483647, EXPECTED 1 TO 5\nStop - Program terminated."}},
      {"a line type code of 2147483647 draws a continuous line", with_line(27, "2147483647 1 1.0"), End::Normally, {}},
      {"a line type code with a variant of 3",
       with_line(27, "43 1 1.0"),
       End::WithMessage,
       {"ERROR 6 : Number of NOTL(43) is strange value !"}},
      {"nine hydrographs in one point",
       with_inserted(39, "NAKA\n41 1 1.0\nNAKA\n41 1 1.0\nNAKA\n41 1 1.0\n"),
       End::WithMessage,
       {"MAX. NO. OF EACH HYDROGRAPH : 8", "BUT INPUTED NO. IS  9 !"}},
      {"a basin so large that the floods do not fit the exchange file",
       with_line(10, "0.0 50.0 2000000.0"),
       End::WithMessage,
       {"RESULT ERROR : POINT SITE-1 DAM : A FLOOD DISCHARGE OF RAINFALL 1 IS OUTSIDE -99999.999 TO 999999.999 M3/S"}},
  };
  // Thirty-two points: the drawings of the points after the 26th are named
  // with digits.
  std::string many = example.substr(0, example.rfind("STOP"));
  const std::string points = many.substr(many.find('\n') + 1);
  for (int k = 0; k < 7; ++k) many += "NEXT\n" + points;
  c.push_back({"thirty-two points", many + "STOP\n", End::Normally, {}});
  // Blanks, tabs and commas as separators, and CR LF line ends.
  c.push_back({"tabs and commas as separators", with_line(3, "3,\t1.0 ,75.0\t0, 0.0 0 0.0 2 1 3"), End::Normally, {}});
  return c;
}

TEST(HostileDecks, EachEndsNormallyOrWithAMessageAndTheStopLine) {
  for (const Case& c : cases()) {
    testing::TempDir dir;
    Outcome o = run_process(dir.path(), c.deck);
    EXPECT_EQ(judge(o), "") << c.name;
    if (c.end == End::Normally) {
      EXPECT_TRUE(ended_normally(o)) << c.name << " did not end normally:\n"
                                     << o.console.substr(o.console.size() > 800 ? o.console.size() - 800 : 0);
    } else {
      EXPECT_EQ(o.status, 1) << c.name << ":\n"
                             << o.console.substr(o.console.size() > 800 ? o.console.size() - 800 : 0);
      for (const std::string& m : c.message)
        EXPECT_NE(o.console.find(m), std::string::npos)
            << c.name << ": " << m << "\n"
            << o.console.substr(o.console.size() > 800 ? o.console.size() - 800 : 0);
    }
  }
}

// Deck texts reach the drawing script inside TEXT answers and as the drawing
// name. A carriage return or another control byte in a point name or a
// rainfall label would end a script line early for a package that ends
// lines at CR, and the rest would run as commands; a blank in the deck's
// path would end the drawing name after SAVE. Every script line holds
// printable bytes only (the keyword of the given unit hydrograph, with a
// control byte too, is named only in the report), and the drawing names
// stand in double quotes.
TEST(HostileDecks, DeckTextsWithControlBytesAndABlankInThePathLeaveEveryScriptLineWhole) {
  std::vector<std::string> records = records_of(example_deck());
  ASSERT_EQ(records.at(1), "SITE-1 DAM\n");
  ASSERT_EQ(records.at(35), "UH01\n");
  ASSERT_EQ(records.at(67), "  TYPHOON RUSA\n");
  records.at(1) = "SITE-1\rSHELL rm\n";
  records.at(35) = "U\x0BH1\n";
  records.at(67) = "  TYPHOON\rQUIT Y\n";
  std::string deck;
  for (const std::string& r : records) deck += r;

  testing::TempDir dir;
  const std::filesystem::path folder = dir / "q QUIT Y";
  std::filesystem::create_directory(folder);
  Outcome o = run_process(dir.path(), deck, 60.0, "q QUIT Y/HOST");
  EXPECT_EQ(judge(o), "");
  ASSERT_TRUE(ended_normally(o)) << o.console.substr(o.console.size() > 800 ? o.console.size() - 800 : 0);

  const std::string script = testing::read_file(folder / "HOST.SCR");
  ASSERT_FALSE(script.empty());
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < script.size();) {
    std::size_t end = script.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
    lines.push_back(script.substr(start, end - start));
    start = end + 2;
  }
  int names = 0;
  for (const std::string& l : lines) {
    for (char c : l) {
      const auto byte = static_cast<unsigned char>(c);
      EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << "a control byte in the script line \"" << l << "\"";
    }
    if (l.rfind("1 ", 0) == 0 || l.rfind("SAVE ", 0) == 0) {
      ++names;
      const std::string name = l.substr(l.find(' ') + 1);
      EXPECT_EQ(name.rfind("\"q QUIT Y/HOST", 0), 0u) << l;
      EXPECT_EQ(name.back(), '"') << l;
    }
  }
  EXPECT_GT(names, 0);
  const auto has = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text) != lines.end(); };
  EXPECT_TRUE(has("1 \"q QUIT Y/HOSTA\"")) << "the unit-hydrograph drawing of point 1";
  EXPECT_TRUE(has("SAVE \"q QUIT Y/HOSTA\""));
  EXPECT_TRUE(has("TEXT R 235.0,4 4.0 0 [SITE-1 SHELL rm " + testing::euc("단위도") + "]"));
  // The label is the 15 characters "  TYPHOON\rQUIT ", trimmed.
  EXPECT_TRUE(has("TEXT R 235.0,4 4.0 0 [SITE-3 WEIR " + testing::euc("홍수량도") + " : TYPHOON QUIT]"));
}

// Line ends do not matter: CR LF gives the same files as LF.
TEST(HostileDecks, CrLfLineEndsGiveTheSameFilesAsLf) {
  testing::TempDir lf;
  testing::TempDir crlf;
  const std::string example = example_deck();
  Outcome a = run_process(lf.path(), example);
  Outcome b = run_process(crlf.path(), replace_all(example, '\n', "\r\n"));
  ASSERT_TRUE(ended_normally(a)) << a.console;
  ASSERT_TRUE(ended_normally(b)) << b.console;
  for (const char* name : {"HOST.OUT", "HOST.SUM", "HOST.SCR"}) {
    const std::string expected = testing::read_file(lf / name);
    const std::string actual = testing::read_file(crlf / name);
    EXPECT_FALSE(expected.empty()) << name;
    EXPECT_TRUE(expected == actual) << name << "\n" << testing::diff(expected, actual);
  }
}

// A stop keeps everything written before it: the report of the points done
// and the exchange files of the point where it happened.
TEST(HostileDecks, AStopKeepsTheFilesWrittenAndTheExchangeFilesOfThePoint) {
  testing::TempDir whole;
  testing::TempDir cut;
  const std::string example = example_deck();
  ASSERT_TRUE(ended_normally(run_process(whole.path(), example)));
  // The second point stops at its M.O.C record: its river number is 9.
  const std::vector<std::string> records = records_of(example);
  ASSERT_EQ(records.at(58), "71 3 1 1.0 1.0\n");
  std::string deck;
  for (std::size_t k = 0; k < records.size(); ++k) deck += k == 58 ? "71 3 9 1.0 1.0\n" : records[k];
  Outcome o = run_process(cut.path(), deck);
  EXPECT_EQ(judge(o), "");
  EXPECT_EQ(o.status, 1);
  const std::string full = testing::read_file(whole / "HOST.OUT");
  std::string part = testing::read_file(cut / "HOST.OUT");
  // The refusal's message ends the report: (/,3X,"...",/,3X,"...",I3).
  const std::string message =
      testing::crlf({"", "   INPUT ERROR : RIVER NO. IS 1 TO 3 !", "   BUT INPUT DATA IS   9"});
  ASSERT_GT(part.size(), message.size());
  EXPECT_EQ(part.substr(part.size() - message.size()), message);
  part.resize(part.size() - message.size());
  // The report written up to the stop is the beginning of the whole run's
  // report, and reaches into the second point.
  EXPECT_NE(part.find("SITE-2 BRIDGE"), std::string::npos);
  EXPECT_TRUE(full.substr(0, part.size()) == part) << testing::diff(full.substr(0, part.size()), part);
  EXPECT_LT(part.size(), full.size());
  for (const char* name : {"TMP-RUVE.T1", "TMP-RUVE.T2"}) {
    EXPECT_TRUE(std::filesystem::exists(cut / name)) << name << " stays after the stop";
  }
  EXPECT_FALSE(std::filesystem::exists(cut / "TMP-RUVE.T3")) << "the second point has two rainfalls";
}

}  // namespace
}  // namespace ruven::robust

// The bounds of the replay: the elements of one drawing, the numbers of a
// script, and memory running out. A script beyond them gets a message naming
// its line, never a crash, an endless run or a picture no reader can take.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "test_support.h"
#include "view_support.h"

namespace ruven::testing {
namespace {

// A polyline of 1000 segments (1000 elements).
std::string long_polyline() {
  std::string line = "PLINE 0,0";
  for (int i = 1; i <= 1000; ++i) line += " " + std::to_string(i) + "," + std::to_string(i % 2);
  return line;
}

struct LimitCase {
  const char* why;
  std::vector<std::string> body;  // after "1 BIG"
  int stop_line;                  // the script line named
  std::string stop_text;          // that line
};

TEST(ViewLimits, DrawingBeyondTwoMillionElementsStopsTheReplay) {
  const std::vector<LimitCase> cases = {
      // 1000 + 1999 copies of 1000 segments: exactly 2,000,000 elements,
      // then one line more.
      {"one element beyond the limit",
       {long_polyline(), "", "ARRAY L  R 2 1000 2 2", "LINE 5,5 6,6", "SAVE BIG"},
       9,
       "LINE 5,5 6,6"},
      // A text counts one element more per 64 bytes: 11 for 640 bytes, so
      // 200,000 copies ask for 2.2 million.
      {"texts count by their length",
       {"TEXT 1,1 1 0 " + std::string(640, 'x'), "ARRAY L  R 1000 200 1 1", "SAVE BIG"},
       7,
       "ARRAY L  R 1000 200 1 1"},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.why);
    TempDir dir;
    std::vector<std::string> lines = {"1 FIRST", "LINE 0,0 1,1", "", "SAVE FIRST", "1 BIG"};
    lines.insert(lines.end(), c.body.begin(), c.body.end());
    write_file(dir / "X.SCR", crlf(lines));
    ViewResult r = run_view(dir.path(), {"--html", "X.SCR"});
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.err, "ruven-view: X.SCR line " + std::to_string(c.stop_line) +
                         ": drawing BIG would hold more than 2000000 elements (lines, polyline segments and "
                         "texts), more than a picture can show; the replay stops here: \"" +
                         c.stop_text + "\"\n");
    // The drawing saved before is kept; neither the large one nor the page
    // (which would miss it) is written.
    EXPECT_EQ(r.out, "FIRST.svg\n");
    EXPECT_EQ(folder_listing(dir.path()), (std::vector<std::string>{"FIRST.svg", "X.SCR"}));
  }
}

std::string repeated(const std::string& unit, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += unit;
  return out;
}

TEST(ViewLimits, AWarningQuotesTheBeginningOfALongLine) {
  // A warning quotes a script text (the line, and an answer it names) by its
  // first 80 bytes of UTF-8 and "...": a line of megabytes is named, not
  // copied to the terminal. A Korean character is never cut.
  const std::string x = std::string(1'000'000, 'X');
  const std::string y = std::string(1'000'000, 'Y');
  const std::string ga = euc("\xEA\xB0\x80");  // the syllable GA, 3 bytes of UTF-8
  TempDir dir;
  write_file(dir / "X.SCR", crlf({"1 A", "LINE 0,0 1,1", "", x, "LINE 0,0 " + y, repeated(ga, 1000), "SAVE A"}));
  ViewResult r = run_view(dir.path(), {"X.SCR"});
  EXPECT_EQ(r.exit_status, 0);
  ASSERT_LT(r.err.size(), 1000u) << "the warnings copy the long lines";
  const std::string x80 = std::string(80, 'X') + "...";
  const std::string ga78 = repeated("\xEA\xB0\x80", 26) + "...";
  const std::string skipped = " is not a command of the drawing scripts; its line is skipped: ";
  EXPECT_EQ(r.err, "ruven-view: X.SCR line 4: " + x80 + skipped + "\"" + x80 + "\"\n" +
                       "ruven-view: X.SCR line 5: the next point of the line expected, found \"" +
                       std::string(80, 'Y') + "...\": \"LINE 0,0 " + std::string(71, 'Y') + "...\"\n" +
                       "ruven-view: X.SCR line 6: " + ga78 + skipped + "\"" + ga78 + "\"\n");
  EXPECT_EQ(r.out, "A.svg\n");
}

#if defined(__SANITIZE_ADDRESS__)
#define RUVEN_VIEW_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RUVEN_VIEW_ASAN 1
#endif
#endif

TEST(ViewLimits, MemoryRunningOutIsReported) {
#ifdef RUVEN_VIEW_ASAN
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit this test sets";
#endif
  // Two million lines within the limit of elements, in 256 MiB of address
  // space: the second ARRAY cannot have the memory of its copies.
  TempDir dir;
  write_file(dir / "X.SCR",
             crlf({"1 A", "LINE 0,0 1,1", "", "ARRAY L  R 1000 1000 1 1", "ARRAY L  R 1000 999 1 1", "SAVE A"}));
  std::string memory_limited = "ulimit -v 262144 && '" RUVEN_VIEW_EXE "' X.SCR > .out 2> .err";
  int status = std::system(("cd '" + dir.path().string() + "' && (" + memory_limited + ")").c_str());
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal";
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(read_file(dir / ".err"), "ruven-view: not enough memory for the pictures of X.SCR\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "A.svg"));
}

struct NumberCase {
  const char* why;
  std::string line;     // line 2, after "1 T"
  std::string warning;  // "" when drawn
};

bool plain_numbers_only(const std::string& svg) {
  // No exponent, infinity or not-a-number, and no number longer than a
  // 10-digit whole part with 6 decimals.
  static const std::regex kNotPlain(R"([0-9.][eE][-+]?[0-9]|\b(inf|nan|INF|NAN)\b|[0-9.]{18})");
  return !std::regex_search(svg, kNotPlain);
}

TEST(ViewLimits, NumbersBeyondOneBillionAreRefused) {
  const std::string beyond = " lies beyond 1000000000 drawing units";
  const std::vector<NumberCase> cases = {
      {"a huge coordinate", "LINE 1e300,0 1,1", "the point 1e300,0" + beyond},
      {"beyond after the relative arithmetic", "LINE 9e8,0 @9e8,0", "the point @9e8,0" + beyond},
      {"near the largest double", "LINE 1e308,1 @1e308,1", "the point 1e308,1" + beyond},
      {"a distance and angle", "LINE 0,0 @2e9<45", "the point @2e9<45" + beyond},
      {"a text height", "TEXT 1,1 1e300 0 x", "the text height 1e300 is beyond 1000000000"},
      {"a polyline width", "PLINE 0,0 W 1e10 1,1", "the starting width 1e10 is beyond 1000000000"},
      {"copies of an array", "ARRAY 0.5,0.5  R 1 3 6e8", "ARRAY places copies beyond 1000000000 drawing units"},
      {"within the bound: plain decimals", "LINE 1e9,-1e9 -999999999.5,123456789.123456789", ""},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.why);
    TempDir dir;
    // A refused command has its line skipped; a drawn LINE ends with Enter.
    std::vector<std::string> lines = {"1 T", "LINE 0,0 1,1", "", c.line};
    if (c.warning.empty()) lines.push_back("");
    lines.push_back("SAVE T");
    write_file(dir / "X.SCR", crlf(lines));
    ViewResult r = run_view(dir.path(), {"X.SCR"});
    EXPECT_EQ(r.exit_status, 0);
    std::string svg = read_file(dir / "T.svg");
    EXPECT_TRUE(plain_numbers_only(svg)) << svg;
    std::vector<Element> drawn_lines = of_tag(drawn(svg), "line");
    if (c.warning.empty()) {
      EXPECT_EQ(r.err, "");
      ASSERT_EQ(drawn_lines.size(), 2u);
      EXPECT_EQ(drawn_lines[1].at("x1"), "1000000000");
      EXPECT_EQ(drawn_lines[1].at("y1"), "-1000000000");
      EXPECT_EQ(drawn_lines[1].at("x2"), "-999999999.5");
      EXPECT_EQ(drawn_lines[1].at("y2"), "123456789.123457");
    } else {
      EXPECT_EQ(r.err, "ruven-view: X.SCR line 4: " + c.warning + ": \"" + c.line + "\"\n");
      EXPECT_EQ(drawn(svg).size(), 1u);  // the first line only
    }
  }
}

}  // namespace
}  // namespace ruven::testing

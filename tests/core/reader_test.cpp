// Free-format and fixed-layout reading of the deck and the exchange files.
#include "core/reader.h"

#include <gtest/gtest.h>

#include "core/stop.h"

#include <cerrno>
#include <string>

#include "test_support.h"

namespace ruven {
namespace {

// Feeds short decks held in memory to FreeRead and the fixed text reads, then checks the values,
// the line the source has reached and the message of a refusal. Each statement is a chain of get
// calls closed by end(), which drops the rest of its line so that the next read starts on a new
// one. Refusals arrive as RunStop; stop_message turns one into its first console line, or "(stop)"
// if it has none, and gives "(no stop)" on a normal return, which the tables use as an expected
// result. The last test compares a deck read from disk with the same text in memory.
std::string stop_message(const std::function<void()>& f) {
  try {
    f();
  } catch (const RunStop& s) {
    return s.console_lines.empty() ? "(stop)" : s.console_lines.front();
  }
  return "(no stop)";
}

TEST(FreeRead, SlashEndsTheStatementAndKeepsTheRest) {
  LineSource src("T.DAT", "10 2.5 /\n7\n");
  std::int32_t a = 0;
  float b = 0;
  // Starts at -1 so that an item the slash leaves unread can be told from one read as 0.
  float c = -1;
  FreeRead(src).get(a, "a").get(b, "b").get(c, "c").end();
  EXPECT_EQ(a, 10);
  EXPECT_EQ(b, 2.5f);
  EXPECT_EQ(c, -1.0f);
  std::int32_t d = 0;
  FreeRead(src).get(d, "d").end();
  EXPECT_EQ(d, 7) << "the next statement starts on the line holding 7";
}

TEST(FreeRead, RepeatsNullsAndSeparators) {
  // Five statements, one per line. A statement that took too much or too little would spoil those
  // after it.
  LineSource src("T.DAT", "3*0.5\n1,,3\n,2\n2* 9\n1\t2 , 3\n");
  float x[3] = {0, 0, 0};
  FreeRead r1(src);
  // One token, 3*0.5, has to serve three separate get calls, so the reader carries the remaining
  // repeats from one call to the next.
  for (float& v : x) r1.get(v, "x");
  r1.end();
  EXPECT_EQ(x[0], 0.5f);
  EXPECT_EQ(x[2], 0.5f);

  std::int32_t y[3] = {-1, -1, -1};
  FreeRead r2(src);
  for (auto& v : y) r2.get(v, "y");
  r2.end();
  EXPECT_EQ(y[0], 1);
  EXPECT_EQ(y[1], -1) << "1,,3 leaves the second item unchanged";
  EXPECT_EQ(y[2], 3);

  std::int32_t z[2] = {5, 5};
  FreeRead(src).get(z[0], "z").get(z[1], "z").end();
  EXPECT_EQ(z[0], 5) << "a leading comma is a null value";
  EXPECT_EQ(z[1], 2);

  // In "2* 9" the blank after the star ends the token: two nulls leave the first two items at 4,
  // and 9 goes to the third.
  std::int32_t w[3] = {4, 4, 4};
  FreeRead(src).get(w[0], "w").get(w[1], "w").get(w[2], "w").end();
  EXPECT_EQ(w[0], 4) << "r* is r nulls";
  EXPECT_EQ(w[1], 4);
  EXPECT_EQ(w[2], 9);

  std::int32_t v[3] = {};
  FreeRead(src).get(v[0], "v").get(v[1], "v").get(v[2], "v").end();
  EXPECT_EQ(v[2], 3) << "tabs and a comma with blanks around it";
}

TEST(FreeRead, StatementsSpanLinesAndSkipEmptyOnes) {
  LineSource src("T.DAT", "1 2\n\n   \n3 4 5\nnext\n");
  std::int32_t a[3] = {};
  FreeRead r(src);
  for (auto& v : a) r.get(v, "a");
  r.end();
  EXPECT_EQ(a[2], 3);
  EXPECT_EQ(src.line_number(), 4) << "rest of the last line (4 5) discarded";
  // The width equals the length of the text, so no padding appears in the comparison.
  EXPECT_EQ(*try_read_text(src, 4), "next");
}

TEST(FreeRead, NotesTheLineThatHeldEachItem) {
  // A statement over three lines (an empty one between), a repeat and a slash.
  LineSource src("T.DAT", "TITLE\n1 2\n\n2*7.5 /\n");
  read_text(src, 5, "title");
  std::int32_t a = 0;
  std::int32_t b = 0;
  float c = 0;
  float d = 0;
  float e = 0;
  int lines[5] = {-1, -1, -1, -1, -1};
  FreeRead(src)
      .get(a, "a")
      .note_line(lines[0])
      .get(b, "b")
      .note_line(lines[1])
      .get(c, "c")
      .note_line(lines[2])
      .get(d, "d")
      .note_line(lines[3])
      .get(e, "e")
      .note_line(lines[4])
      .end();
  const int expected[5] = {2, 2, 4, 4, 4};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(lines[i], expected[i]) << "item " << i + 1;
}

TEST(FreeRead, EmptyListConsumesOneLine) {
  LineSource src("T.DAT", "ignored 1 2\nKEEP\n");
  // With no get at all, end() still takes a whole line, so the next read finds KEEP.
  FreeRead(src).end();
  EXPECT_EQ(*try_read_text(src, 4), "KEEP");
}

TEST(FreeRead, RealsAcceptExponentsAndWholeNumbers) {
  // D works as an exponent letter like E: 2.5D-1 is 0.25. The five values are exact in binary, so
  // plain equality is a fair test.
  LineSource src("T.DAT", "24 1.5E2 2.5D-1 -.5 +3.\n");
  float v[5] = {};
  FreeRead r(src);
  for (float& x : v) r.get(x, "v");
  r.end();
  EXPECT_EQ(v[0], 24.0f);
  EXPECT_EQ(v[1], 150.0f);
  EXPECT_EQ(v[2], 0.25f);
  EXPECT_EQ(v[3], -0.5f);
  EXPECT_EQ(v[4], 3.0f);
}

TEST(FreeRead, MalformedNumbersStopWithFileLineItemAndText) {
  struct Case {
    const char* deck;
    bool integer;
    const char* message;
  };
  const Case cases[] = {
      {"24.0\n", true, "INPUT ERROR : T.DAT, line 1: expected count (an integer), found \"24.0\""},
      {"\n2E1\n", true, "INPUT ERROR : T.DAT, line 2: expected count (an integer), found \"2E1\""},
      {"1.O\n", false, "INPUT ERROR : T.DAT, line 1: expected count (a real), found \"1.O\""},
      {"1E39\n", false, "INPUT ERROR : T.DAT, line 1: expected count (a real within single precision), found \"1E39\""},
      {"abc\n", false, "INPUT ERROR : T.DAT, line 1: expected count (a real), found \"abc\""},
      {"99999999999\n", true, "INPUT ERROR : T.DAT, line 1: expected count (an integer), found \"99999999999\""},
      {"", true, "INPUT ERROR : T.DAT, line 1: expected count, found the end of the file"},
      {"1\n\n", false, "(no stop)"},
  };
  for (const Case& c : cases) {
    LineSource src("T.DAT", c.deck);
    std::string msg = stop_message([&] {
      std::int32_t i = 0;
      float f = 0;
      if (c.integer)
        FreeRead(src).get(i, "count").end();
      else
        FreeRead(src).get(f, "count").end();
    });
    EXPECT_EQ(msg, c.message) << c.deck;
  }
}

// A repeat count is refused as not positive only when it is not; one that is
// positive but beyond nine digits names the limit. Leading zeros do not count.
TEST(FreeRead, RepeatCountsThatAreNotPositiveOrTooLarge) {
  struct Case {
    const char* deck;
    const char* message;
  };
  // The limit is on the value, not on what 32 bits can hold: 2000000000 would fit and is refused.
  // It applies to the null form "1000000000*" too, while 0000000000003 has thirteen digits and is
  // simply 3.
  const Case cases[] = {
      {"2000000000*50\n",
       "INPUT ERROR : T.DAT, line 1: expected a repeat count of at most 999999999 before count, found "
       "\"2000000000*50\""},
      {"1000000000*\n",
       "INPUT ERROR : T.DAT, line 1: expected a repeat count of at most 999999999 before count, found "
       "\"1000000000*\""},
      {"99999999999999999999999*1\n",
       "INPUT ERROR : T.DAT, line 1: expected a repeat count of at most 999999999 before count, found "
       "\"99999999999999999999999*1\""},
      {"0*5\n", "INPUT ERROR : T.DAT, line 1: expected a positive repeat count before count, found \"0*5\""},
      {"*5\n", "INPUT ERROR : T.DAT, line 1: expected a positive repeat count before count, found \"*5\""},
      {"x*5\n", "INPUT ERROR : T.DAT, line 1: expected a positive repeat count before count, found \"x*5\""},
      {"-2*5\n", "INPUT ERROR : T.DAT, line 1: expected a positive repeat count before count, found \"-2*5\""},
      {"999999999*5\n", "(no stop)"},
      {"0000000000003*5\n", "(no stop)"},
  };
  for (const Case& c : cases) {
    LineSource src("T.DAT", c.deck);
    std::int32_t v[3] = {};
    // Three items are asked for, so a count of 3 is just enough, and the unused repeats of
    // 999999999*5 are dropped by end().
    std::string msg =
        stop_message([&] { FreeRead(src).get(v[0], "count").get(v[1], "count").get(v[2], "count").end(); });
    EXPECT_EQ(msg, c.message) << c.deck;
    // The third item must come from the repeat as well; the deck has no other value to give it.
    if (std::string(c.message) == "(no stop)") EXPECT_EQ(v[2], 5) << c.deck;
  }
}

TEST(FreeRead, EndOfFileInsideAStatementStops) {
  LineSource src("T.DAT", "1 2\n");
  std::int32_t a[3] = {};
  std::string msg = stop_message([&] {
    FreeRead r(src);
    for (auto& v : a) r.get(v, "rank");
    r.end();
  });
  EXPECT_EQ(msg, "INPUT ERROR : T.DAT, line 2: expected rank, found the end of the file");
}

TEST(FixedRead, TextsArePaddedAndLinesMayEndInCrLf) {
  LineSource src("T.DAT", "RRL\r\nABCDEFGHIJ\n");
  // The carriage return is not part of the text: the fourth character is a padding blank.
  EXPECT_EQ(read_text(src, 4, "keyword"), "RRL ");
  EXPECT_EQ(read_text(src, 60, "title"), "ABCDEFGHIJ" + std::string(50, ' '));
  EXPECT_FALSE(try_read_text(src, 4).has_value());
  EXPECT_EQ(stop_message([&] { read_text(src, 20, "the point name"); }),
            "INPUT ERROR : T.DAT, line 3: expected the point name, found the end of the file");
}

TEST(Layouts, GroupsNestedDeeperThanSixteenAreRefusedAtParseTime) {
  // The outer parentheses belong to the layout itself and are not counted as a group: a depth of 2
  // gives "(((I3)))".
  auto nested = [](int depth) {
    return "(" + std::string(static_cast<std::size_t>(depth), '(') + "I3" +
           std::string(static_cast<std::size_t>(depth), ')') + ")";
  };
  const Layout deepest = Layout::parse(nested(Layout::kMaxGroupDepth));
  EXPECT_EQ(format_records(deepest, {5}), std::vector<std::string>{"  5"});

  // One level more is refused with std::invalid_argument, not a RunStop, so stop_message would not
  // catch it.
  EXPECT_THROW(Layout::parse(nested(Layout::kMaxGroupDepth + 1)), std::invalid_argument);
}

}  // namespace
}  // namespace ruven

namespace ruven {
namespace {

// A deck is read whole from its file, whatever size the system gives for it
// (files of the system say 0 and hold more), and read line by line from the
// bytes as read just as from its text; what is not a regular file is refused.
TEST(DeckFile, ReadWholeAndLineByLine) {
  testing::TempDir dir;
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "LINE " + std::to_string(i) + (i % 3 == 0 ? "\r\n" : "\n");
  testing::write_file(dir / "BIG.DAT", text);
  platform::FileBytes bytes;
  ASSERT_EQ(platform::read_regular_file((dir / "BIG.DAT").string(), bytes), 0);
  // The bytes are kept as they stand in the file, carriage returns included; the line reading
  // deals with those.
  EXPECT_EQ(bytes.view(), text);
  // The source takes over the bytes here, so they are not to be used afterwards.
  LineSource from_file("BIG.DAT", std::move(bytes));
  LineSource from_text("BIG.DAT", text);
  EXPECT_EQ(from_file.lines_starting_with("line 1"), from_text.lines_starting_with("line 1"));
  // Fatal, so that one lost line does not report a failure for every line after it.
  for (int i = 0; i < 20000; ++i) ASSERT_EQ(from_file.take_line(), from_text.take_line()) << "line " << i + 1;
  // The line break at the end of the text closes the last line and does not open an empty one.
  EXPECT_FALSE(from_file.take_line());
  EXPECT_TRUE(from_file.at_end());

#ifdef __linux__
  platform::FileBytes status;
  ASSERT_EQ(platform::read_regular_file("/proc/self/status", status), 0);
  EXPECT_EQ(status.view().substr(0, 5), "Name:");
  EXPECT_NE(status.view().find("\nPid:"), std::string_view::npos);
#endif
  platform::FileBytes none;
  // A directory gives the reader's own code, a missing file the system's errno value; after both
  // failures the buffer is still empty.
  EXPECT_EQ(platform::read_regular_file(dir.path().string(), none), platform::kNotRegular);
  EXPECT_EQ(platform::read_regular_file((dir / "MISSING.DAT").string(), none), ENOENT);
  EXPECT_EQ(none.size, 0U);
}

}  // namespace
}  // namespace ruven

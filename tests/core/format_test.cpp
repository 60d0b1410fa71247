// The field conversions and layout execution, byte for byte.
#include "core/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "test_support.h"

namespace ruven {
namespace {

std::string F(float v, int w, int d) {
  std::string s;
  format_real(s, v, w, d);
  return s;
}

std::string I(std::int32_t v, int w) {
  std::string s;
  format_int(s, v, w);
  return s;
}

struct RealCase {
  float value;
  int width;
  int decimals;
  const char* expected;
  const char* why;
};

TEST(FormatReal, WorkedConversionsAndEdges) {
  const RealCase cases[] = {
      {0.5f, 7, 2, "    .50", "no leading zero below 1"},
      {-0.25f, 7, 2, "   -.25", "negative below 1"},
      {0.0f, 7, 2, "    .00", "zero"},
      {-0.004f, 7, 2, "    .00", "negative rounding to zero loses its sign"},
      {-0.006f, 7, 2, "   -.01", "negative rounding away from zero"},
      {12.345f, 7, 2, "  12.35", "stored as 12.3450003, rounds up"},
      {2.675f, 7, 2, "   2.67", "stored as 2.67499995, rounds down"},
      {12345.67f, 7, 2, "*******", "overflow"},
      {12345.678f, 10, 3, " 12345.680", "seven significant digits, then zeros"},
      {0.3f, 10, 0, "        0.", "d = 0 keeps a 0 before the point"},
      {0.12345f, 6, 4, " .1235", "four decimals"},
      {9.996f, 7, 2, "  10.00", "rounding carries into a new digit"},
      {-0.0049f, 9, 2, "      .00", "sign dropped"},
      {-0.005f, 9, 2, "      .00", "stored as -0.00499999989"},
      {99999.95f, 8, 1, "100000.0", "stored as 99999.953, fills 8 columns"},
      {99999.95f, 7, 1, "*******", "one column short"},
      {1234567.0f, 10, 3, "**********", "needs 11 columns"},
      {0.125f, 7, 2, "    .13", "exact binary tie, halfway away from zero"},
      {-0.125f, 7, 2, "   -.13", "negative exact tie"},
      {-0.0f, 7, 2, "    .00", "negative zero"},
      {10000.0f, 8, 1, " 10000.0", "large peak with one decimal"},
      {523.4f, 8, 2, "  523.40", "ordinary value"},
      {100.0f, 6, 3, "******", "100.000 needs 7 columns"},
      {0.2308f, 6, 3, "  .231", "coefficient"},
      {1.5f, 10, 0, "        2.", "d = 0 rounds half away from zero"},
      {123456789.0f, 12, 2, "123456800.00", "beyond 7 digits: zeros after the seventh"},
  };
  for (const RealCase& c : cases) {
    EXPECT_EQ(F(c.value, c.width, c.decimals), c.expected) << c.why << " (value " << c.value << ")";
  }
}

TEST(FormatReal, NonFiniteValuesAreAsterisks) {
  EXPECT_EQ(F(std::numeric_limits<float>::infinity(), 8, 2), "********");
  EXPECT_EQ(F(-std::numeric_limits<float>::infinity(), 8, 2), "********");
  EXPECT_EQ(F(std::numeric_limits<float>::quiet_NaN(), 6, 1), "******");
  EXPECT_EQ(F(3.0e38f, 12, 2), "************");
}

TEST(FormatInt, WidthSignAndOverflow) {
  EXPECT_EQ(I(5, 2), " 5");
  EXPECT_EQ(I(0, 3), "  0");
  EXPECT_EQ(I(-7, 3), " -7");
  EXPECT_EQ(I(1000, 3), "***");
  EXPECT_EQ(I(-10, 2), "**");
  EXPECT_EQ(I(-2147483647 - 1, 11), "-2147483648");
}

TEST(FormatText, CutOrPadded) {
  std::string s;
  format_text(s, "NAKAYASU   ", 5);
  EXPECT_EQ(s, "NAKAY");
  s.clear();
  format_text(s, "REAL", 9);
  EXPECT_EQ(s, "     REAL");
  s.clear();
  format_text(s, "AB  ", 0);
  EXPECT_EQ(s, "AB  ");
}

using Lines = std::vector<std::string>;

TEST(LayoutExecution, LiteralsSkipsAndTabs) {
  Layout l("(2X,\"A\",3X,I2,T12,\"B\")");
  EXPECT_EQ(format_records(l, {7}), Lines({"  A    7   B"}));
}

TEST(LayoutExecution, PendingBlanksNeverEndARecord) {
  Layout l("(\"X\",5X,/,\"Y\",3X)");
  EXPECT_EQ(format_records(l, {}), Lines({"X", "Y"}));
}

TEST(LayoutExecution, LeadingSlashWritesAnEmptyLine) {
  Layout l("(/,6X,\"CAL. POINT : \",A4)");
  EXPECT_EQ(format_records(l, {"P1  "}), Lines({"", "      CAL. POINT : P1  "}));
}

TEST(LayoutExecution, ReversionWithoutGroupRestartsTheLayout) {
  Layout l("(14X,10F7.2)");
  std::vector<Item> items;
  for (int i = 1; i <= 25; ++i) items.emplace_back(static_cast<float>(i));
  Lines out = format_records(l, items);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0], std::string(14, ' ') + "   1.00   2.00   3.00   4.00   5.00   6.00   7.00   8.00   9.00  10.00");
  EXPECT_EQ(out[2], std::string(14, ' ') + "  21.00  22.00  23.00  24.00  25.00");
}

TEST(LayoutExecution, ReversionToLastTopLevelGroupAndTrailingEmptyLine) {
  Layout l("(9X,\"{DISTR}\",24(10F9.2,/))");
  std::vector<Item> ten(10, Item(1.0f));
  Lines out = format_records(l, ten);
  ASSERT_EQ(out.size(), 2u);
  std::string ten_values;
  for (int i = 0; i < 10; ++i) ten_values += "     1.00";
  EXPECT_EQ(out[0], std::string(9, ' ') + testing::euc("분포") + ten_values);
  EXPECT_EQ(out[1], "");

  std::vector<Item> twelve(12, Item(2.5f));
  out = format_records(l, twelve);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1], "     2.50     2.50") << "values 11 and 12 with no indent, no empty line after";
}

TEST(LayoutExecution, RunningOutOfItemsInsideAListing) {
  // The unit-hydrograph listing: with no ordinates the statement still writes
  // everything up to the first unfilled descriptor, ending in an empty line.
  Layout l("(/,/,7X,\"[ UH ]\",F9.2,/,7X,52(\"-\"),/,(12F8.2))");
  Lines out = format_records(l, {0.0f});
  EXPECT_EQ(out, Lines({"", "", "       [ UH ]      .00", "       " + std::string(52, '-'), ""}));

  std::vector<Item> items{Item(3.6f)};
  for (int i = 0; i < 13; ++i) items.emplace_back(1.0f);
  out = format_records(l, items);
  ASSERT_EQ(out.size(), 6u);
  EXPECT_EQ(out[2], "       [ UH ]     3.60");
  std::string twelve;
  for (int i = 0; i < 12; ++i) twelve += "    1.00";
  EXPECT_EQ(out[4], twelve);
  EXPECT_EQ(out[5], "    1.00") << "thirteenth value on a line of its own";
}

TEST(LayoutExecution, SiteLineRevertsToTheSecondGroup) {
  Layout l("(I4,\" SITE\",7(I3,2X,A5),/,9X,5(I3,2X,A5))");
  std::vector<Item> items{Item(1)};
  for (int k = 1; k <= 7; ++k) items.emplace_back(k), items.emplace_back("NAKAYASU   ");
  Lines out = format_records(l, items);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1], "") << "exactly seven pairs: an empty record, the 9X never written";

  items.emplace_back(8);
  items.emplace_back("CLARK      ");
  out = format_records(l, items);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1], "           8  CLARK");
}

TEST(LayoutExecution, EmptyItemListWritesUpToFirstDataDescriptor) {
  Layout l("(\"COLOR 7\",/,\"FILL ON\",/)");
  EXPECT_EQ(format_records(l, {}), Lines({"COLOR 7", "FILL ON", ""}));
  Layout head("(/,5X,3(\"=\"),/,8X,\"R.P\",I3)");
  EXPECT_EQ(format_records(head, {}), Lines({"", "     ===", "        R.P"}));
}

TEST(LayoutExecution, NestedGroupsAndRepeatedLiterals) {
  Layout l("(2(\"<\",2(I1),\">\"))");
  EXPECT_EQ(format_records(l, {1, 2, 3, 4}), Lines({"<12><34>"}));
}

TEST(LayoutExecution, CatalogueTextsInLiterals) {
  Layout l("(3X,\"{DIAMOND} TITLE {DIAMOND}\")");
  EXPECT_EQ(format_records(l, {}), Lines({"   " + testing::euc("◈ TITLE ◈")}));
}

TEST(LayoutExecution, JoinedLiteralsWriteTheSameBytes) {
  // Literals, nX before a literal and groups of literals are joined when the
  // layout is parsed; the records must not change.
  Layout rule("(/,9X,\"PEAK DISCHARGE  = \",F8.2,\" C.M.S\",/,9X,32(\"=\"))");
  EXPECT_EQ(format_records(rule, {1234.5f}),
            Lines({"", "         PEAK DISCHARGE  =  1234.50 C.M.S", "         " + std::string(32, '=')}));
  Layout nested("(2(\"<\",2(\"-\"),\">\"),2X,\"|\",2X,I1)");
  EXPECT_EQ(format_records(nested, {7}), Lines({"<--><-->  |  7"}));
  EXPECT_EQ(format_records(Layout("(3X,2X,\"A\",T9,\"B\",4X)"), {}), Lines({"     A  B"}));
  Layout zero_count("(0(\"Z\"),\"!\")");
  EXPECT_EQ(format_records(zero_count, {}), Lines({"Z!"})) << "a group counted 0 runs once";
}

TEST(LayoutExecution, GroupOfLiteralsStaysTheReversionPoint) {
  // Items left at the end go back to the last top-level group, here a group
  // of literals: it is written again, takes no item, and the statement ends.
  Layout l("(I2,3(\"=\"))");
  EXPECT_EQ(format_records(l, {1, 2, 3}), Lines({" 1===", "==="}));
  Layout two("(I2,2(I1,\"+\"),3(\"=\"))");
  EXPECT_EQ(format_records(two, {1, 2, 3, 4}), Lines({" 12+3+===", "==="}));
}

TEST(LayoutExecution, RunsOfValuesWriteWhatSingleItemsWrite) {
  // An item list may hold an array of reals or a text's characters as one
  // run item. Runs split between descriptors, groups and records, runs next
  // to single items, numbers in text fields and characters in numeric fields
  // must give the records the same values give as single items.
  const std::vector<float> q = {0.0f, 1.25f, -3.5f, 12345.678f, 0.004f, 99.99f, -0.001f, 7.0f, 250.5f, 3.0f, 1.0f};
  const std::string chars = "25.000,150.000 W";
  struct Case {
    const char* layout;
    ItemList runs;
    std::vector<Item> singles;
  };
  auto singles_of = [](std::initializer_list<std::vector<Item>> parts) {
    std::vector<Item> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  std::vector<Item> q_items(q.begin(), q.end());
  std::vector<Item> q_ints;
  for (float v : q) q_ints.emplace_back(static_cast<std::int32_t>(v));
  std::vector<Item> char_items;
  for (std::size_t c = 0; c < chars.size(); ++c) char_items.emplace_back(std::string_view(chars).substr(c, 1));
  std::vector<Case> cases;
  cases.push_back({"(/,\"SUM =\",F8.2,/,(4F8.2))", ItemList().add(9.5f).add_reals(q), singles_of({{9.5f}, q_items})});
  cases.push_back(
      {"(3F7.1,2(I4,F6.2),\"|\")", ItemList().add_reals(q).add(5).add_reals(q), singles_of({q_items, {5}, q_items})});
  cases.push_back({"(5I6)", ItemList().add_reals(q), q_ints});
  cases.push_back({"(\"LINE \",10A1)", ItemList().add_characters(chars), char_items});
  cases.push_back(
      {"(\"TEXT \",A1,\" \",70A1)", ItemList().add("R").add_characters(chars), singles_of({{"R"}, char_items})});
  cases.push_back({"(4A3,A,2F5.1)", ItemList().add_characters(chars).add_reals(q), singles_of({char_items, q_items})});
  cases.push_back({"(12A1,F6.1,A2)", ItemList().add_reals(q).add_characters(chars), singles_of({q_items, char_items})});
  for (Case& c : cases) {
    Layout layout = Layout::parse(c.layout);
    EXPECT_EQ(format_records(layout, c.runs.view()), format_records(layout, c.singles)) << c.layout;
  }
  // An empty array adds no item: the statement runs out of items where it
  // would with none (the listing's line is empty).
  Layout listing("(\"N\",I2,/,(5F6.1))");
  EXPECT_EQ(format_records(listing, ItemList().add(0).add_reals({}).add_characters("").view()), Lines({"N 0", ""}));
}

// A real in an integer field is cut toward zero. One beyond the 32-bit
// integers takes the end of their range and one that is not a number counts
// as 0: the conversion never depends on what the machine does with a value
// the integer cannot hold. Single items and runs of reals alike.
TEST(LayoutExecution, RealsBeyondTheIntegersInAnIntegerField) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Lines expected = {"  2147483647 -2147483648           0  2147483647         -12"};
  EXPECT_EQ(format_records(Layout("(5I12)"), {1.0e30f, -1.0e30f, nan, inf, -12.9f}), expected);
  const std::vector<float> values = {1.0e30f, -1.0e30f, nan, inf, -12.9f};
  EXPECT_EQ(format_records(Layout("(5I12)"), ItemList().add_reals(values).view()), expected);
}

// A layout is compiled into straight-line steps: groups unrolled or, when
// that would make too many steps, counted loops; literals joined; the blanks
// of nX and Tn attached to what follows them; adjacent fields of one
// descriptor joined into one run. Each case walks a path where the compiled
// steps could part from the plain reading of the notation; the records (and
// whether the last is held open by $) are worked out by hand from it.
class HoldingSink : public Sink {
 public:
  void put_record(std::string_view bytes, bool hold_open) override {
    records.emplace_back(std::string(bytes) + (hold_open ? "$" : ""));
  }
  Lines records;
};

TEST(LayoutExecution, CompiledStepsWriteWhatTheNotationSays) {
  struct Case {
    const char* layout;
    ItemList items;
    Lines expected;  // a record held open ends in $
    const char* why;
  };
  const std::vector<float> sevens(133, 7.0f);
  const std::string seven_run = "7" + [] {
    std::string s;
    for (int i = 0; i < 129; ++i) s += "7 ";
    return s;
  }() + "7";
  std::vector<Case> cases;
  cases.push_back({"(I2,2(I1,\"+\"))", ItemList().add(1).add(2).add(3).add(4).add(5).add(6),
                   Lines({" 12+3+", "4+5+", "6+"}),
                   "reversion into an unrolled group: both rounds again, then out of items in the second"});
  cases.push_back({"(I1,130(I1,1X))", ItemList().add_reals(sevens), Lines({seven_run, "7 7"}),
                   "130 rounds are a counted loop: its last 1X is never written, reversion restarts the loop"});
  cases.push_back({"(300(I1,2X))", ItemList().add(1).add(2).add(3), Lines({"1  2  3"}),
                   "the 2X of one round waits across the loop's edge and is written before the next field"});
  cases.push_back({"(150(I1,T3))", ItemList().add(1).add(2).add(3), Lines({"1 23"}),
                   "T3 in a loop: one blank after the first field, none once the record is at column 3"});
  cases.push_back({"(F5.1,2F5.1,1X,F5.1)", ItemList().add(1.0f).add(2.0f), Lines({"  1.0  2.0"}),
                   "F5.1,2F5.1 is one run of three that runs out after two"});
  cases.push_back({"(F5.1,2F5.1,1X,F5.1)", ItemList().add(1.0f).add(2.0f).add(3.0f), Lines({"  1.0  2.0  3.0"}),
                   "the run filled exactly: the 1X waits for a field that has no item"});
  cases.push_back(
      {"(I2,2X,I2,I2)", ItemList().add(1).add(2).add(3), Lines({" 1   2 3"}), "the 2X leads a run of two I2"});
  cases.push_back({"(I2,2X,I2,I2)", ItemList().add(1), Lines({" 1"}), "a lead is not written for a run with no item"});
  cases.push_back({"(I2,\"=\",5(I1))", ItemList().add(1).add(2).add(3), Lines({" 1=23"}),
                   "5(I1) unrolled into one run that runs out after two"});
  cases.push_back({"(3I4,T5,\"X\",T20,\"Y\")", ItemList().add(1).add(2).add(3), Lines({"   1   2   3X      Y"}),
                   "T5 behind a run of 12 bytes moves nothing back; T20 then gives 6 blanks"});
  cases.push_back(
      {"(I2,5X,T2,\"A\")", ItemList().add(7), Lines({" 7A"}), "T2 behind the record drops the 5X before it"});
  cases.push_back({"(\"<\",A,T6,\">\")", ItemList().add("ab"), Lines({"<ab  >"}),
                   "after A of the text's own length T6 is found as the record is written"});
  cases.push_back({"(\"<\",A,T6,\">\")", ItemList().add("abcdef"), Lines({"<abcdef>"}),
                   "the same with the record already beyond column 6"});
  cases.push_back({"(T4,2(\"ab\",T8))", ItemList(), Lines({"   ab  ab"}),
                   "the blanks of T4 wait before the reversion point and count in the column T8 sees"});
  cases.push_back({"(I2,3X,0I5,\"|\")", ItemList().add(1), Lines({" 1   |"}),
                   "0I5 takes no item and writes nothing, the 3X waits for the literal"});
  cases.push_back({"(\"A\",$)", ItemList(), Lines({"A$"}), "$ holds the record open"});
  cases.push_back({"($,\"A\",/,\"B\")", ItemList(), Lines({"A", "B$"}), "$ holds only the last record"});
  cases.push_back({"(\"N\",$,I2,I2)", ItemList().add(5), Lines({"N 5$"}), "held open when the items run out too"});
  cases.push_back({"(I1,$)", ItemList().add(1).add(2), Lines({"1", "2$"}),
                   "the record ended by reversion is not held, the statement's last is"});
  for (const Case& c : cases) {
    HoldingSink sink;
    write_record(sink, Layout::parse(c.layout), c.items);
    EXPECT_EQ(sink.records, c.expected) << c.layout << ": " << c.why;
  }
}

// The shapes the report's common lines compile to: one step for a line of
// fields, literals and the blanks of nX joined, a long group as a loop.
TEST(LayoutExecution, CommonLinesCompileToFewSteps) {
  using Op = Layout::Step::Op;
  struct Case {
    const char* layout;
    std::vector<std::pair<Op, int>> steps;  // each step and its count (fields, rounds, blanks)
  };
  const Case cases[] = {
      {"(12F8.2)", {{Op::Reals, 12}}},
      {"(5(F8.2),F8.2,2F8.2)", {{Op::Reals, 8}}},
      {"(14X,10F7.2)", {{Op::Reals, 10}}},
      {"(\"A\",2X,\"B\",T9,\"C\",/,3(\"-\"))", {{Op::Literal, 0}, {Op::Slash, 0}, {Op::Literal, 0}}},
      {"(2X,200(I1,1X))", {{Op::Skip, 2}, {Op::Loop, 200}, {Op::Ints, 1}, {Op::Skip, 1}, {Op::Next, 0}}},
  };
  for (const Case& c : cases) {
    const Layout layout = Layout::parse(c.layout);
    std::vector<std::pair<Op, int>> steps;
    for (const Layout::Step& s : layout.steps()) steps.emplace_back(s.op, s.op == Op::Literal ? 0 : s.count);
    EXPECT_EQ(steps, c.steps) << c.layout;
  }
  const Layout joined = Layout::parse("(\"A\",2X,\"B\",T9,\"C\",/,3(\"-\"))");
  EXPECT_EQ(joined.literal_bytes(joined.steps()[0]), "A  B    C");
  EXPECT_EQ(joined.literal_bytes(joined.steps()[2]), "---");
}

// A layout literal in the program is checked as it is compiled; a layout
// text made while the program runs goes through the same scanner and is
// refused with an exception that names the layout and its fault.
TEST(LayoutParsing, MalformedTextsMadeAtRunTimeAreRefused) {
  struct Case {
    std::string text;
    const char* fault;
  };
  const std::string too_deep = "(" + std::string(17, '(') + "I3" + std::string(17, ')') + ")";
  const Case cases[] = {
      {"(I)", "I without a width"},
      {"(F7)", "F needs w.d"},
      {"(F7.)", "F needs w.d"},
      {"(X)", "X without a count"},
      {"(T)", "T without a column"},
      {"(\"open)", "unterminated literal"},
      {"(\"{DIAMOND\")", "unterminated text key"},
      {"(\"{NOPE}\")", "unknown text key"},
      {"(2X", "missing closing parenthesis"},
      {"(2(I3)", "missing closing parenthesis"},
      {"(I3))", "text after the closing parenthesis"},
      {"I3", "unexpected character"},
      {"(3\"A\")", "repeat count before a literal"},
      {"(Q5)", "unknown descriptor"},
      {"({NOPE})", "unknown descriptor"},
      {too_deep, "groups nested more than 16 deep"},
  };
  for (const Case& c : cases) {
    try {
      Layout::parse(c.text);
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), "layout " + c.text + ": " + c.fault);
    }
  }
  // A well-formed text made at run time gives the nodes its literal gives.
  const std::string made = std::string("(2X,\"{ARROW}\",") + "3(I3,F7.2))";
  const Layout runtime = Layout::parse(made);
  const Layout literal("(2X,\"{ARROW}\",3(I3,F7.2))");
  EXPECT_EQ(format_records(runtime, {1, 2.5f, 3}), format_records(literal, {1, 2.5f, 3}));
  ASSERT_EQ(runtime.nodes().size(), literal.nodes().size());
}

}  // namespace
}  // namespace ruven

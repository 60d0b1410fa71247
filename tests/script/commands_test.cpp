// The script command writers, the axis scaling rule and the linetype choice.
#include "script/commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/output.h"
#include "core/stop.h"
#include "test_support.h"

namespace ruven {
namespace {

using testing::euc;

// Collects the records written to it.
class Lines : public Sink {
 public:
  void put_record(std::string_view bytes, bool) override { lines.emplace_back(bytes); }
  std::vector<std::string> lines;
};

struct TextCase {
  float x;
  float y;
  float value;
  int decimals;
  char justify;
  const char* height;
  const char* expected;
  const char* why;
};

TEST(TextNumberCommand, BodyOfPositionHeightAndValue) {
  const TextCase cases[] = {
      {25.0f, 13.5f, 0.0f, 0, 'C', "2.5", "TEXT C 25.00,13.50 2.5 0 0", "whole-number value"},
      {25.0f, 13.5f, 0.0f, 1, 'C', "2.5", "TEXT C 25.00,13.50 2.5 0 0.0", "one decimal keeps the 0"},
      {21.0f, 18.5f, 4.999995f, 0, 'R', "2.5", "TEXT R 21.00,18.50 2.5 0 5", "1.0E-5 added before cutting"},
      {21.0f, 18.5f, 4.99f, 0, 'R', "2.5", "TEXT R 21.00,18.50 2.5 0 4", "cut, not rounded"},
      {21.0f, 18.5f, 4.99f, -1, 'R', "2.5", "TEXT R 21.00,18.50 2.5 0 4", "negative decimals act as 0"},
      {21.0f, 61.833336f, 0.25f, 2, 'R', "2.5", "TEXT R 21.00,61.83 2.5 0 0.25", "two decimals"},
      {21.0f, 105.16667f, 0.3f, 1, 'R', "2.5", "TEXT R 21.00,105.17 2.5 0 0.3", "running-sum position rounds"},
      {31.5625f, 13.5f, 6.0f, 0, 'C', "2.5", "TEXT C 31.56,13.50 2.5 0 6", "31.5625 rounds at 2 decimals"},
      {21.0f, 18.5f, -10.0f, 0, 'R', "2.5", "TEXT R 21.00,18.50 2.5 0 -9",
       "negative values cut towards zero after the 1.0E-5"},
      {21.0f, 18.5f, 3.0e9f, 0, 'R', "2.5", "TEXT R 21.00,18.50 2.5 0 3000000000",
       "beyond the 32-bit range the digits of the value"},
  };
  for (const TextCase& c : cases) {
    Lines out;
    text_number_command(out, c.x, c.y, c.value, c.decimals, c.justify, c.height);
    ASSERT_EQ(out.lines.size(), 1u) << c.why;
    EXPECT_EQ(out.lines[0], c.expected) << c.why;
  }
}

TEST(LineCommand, FourLinesEndedByAnEmptyOne) {
  Lines out;
  line_command(out, 29.375f, 20.0f, 29.375f, 18.8f);
  EXPECT_EQ(out.lines, (std::vector<std::string>{"LINE", "29.375,20.000", "29.375,18.800", ""}));
  Lines neg;
  line_command(neg, 0.0f, -0.0004f, 250.0f, 160.0f);
  EXPECT_EQ(neg.lines[1], "0.000,-0.000") << "the sign comes from the value";
  EXPECT_EQ(neg.lines[2], "250.000,160.000");
}

struct ScaleCase {
  float low;
  float high;
  int divisions;
  float margin;
  float step;
  float top;
  int intervals;
  int decimals;
  float bottom;
  const char* why;
};

TEST(AxisScale, RoundStepsAndAxisEnds) {
  const ScaleCase cases[] = {
      {0.0f, 523.4f, 4, 1.0f, 100.0f, 600.0f, 6, 0, 0.0f, "raw step 130.85 becomes 100"},
      {0.0f, 23.7f, 3, 0.5f, 10.0f, 30.0f, 3, 0, 0.0f, "rainfall axis: 7.9 is above 7.5, so 10"},
      {0.0f, 0.2f, 4, 1.0f, 0.1f, 0.3f, 3, 1, 0.0f, "raw step 0.05 becomes 0.1, one decimal"},
      {0.0f, 2.0f, 4, 1.0f, 1.0f, 3.0f, 3, 0, 0.0f, "raw step 0.5 becomes 1"},
      {0.0f, 7.6f, 1, 1.0f, 10.0f, 20.0f, 2, 0, 0.0f, "7.6 above 7.5 moves to the next power"},
      {0.0f, 1000.0f, 4, 1.0f, 200.0f, 1200.0f, 6, 0, 0.0f, "2.5 is within 2.5 + 0.001"},
      {0.0f, 12.34f, 4, 1.0f, 5.0f, 15.0f, 3, 0, 0.0f, "raw step 3.085 becomes 5"},
      {0.0f, 5000.0f, 4, 1.0f, 1000.0f, 6000.0f, 6, 0, 0.0f, "a step of exactly 1000, not 999.99994"},
      {0.0f, 40000.0f, 4, 1.0f, 10000.0f, 50000.0f, 5, 0, 0.0f, "raw step 10000 stays 10000"},
      {0.0f, 0.8f, 4, 1.0f, 1.0f, 2.0f, 2, 0, 0.0f, "raw step 0.2 becomes 1"},
      {0.0f, 0.06f, 4, 1.0f, 0.1f, 0.2f, 2, 1, 0.0f, "raw step 0.015 becomes the power 0.1"},
      {0.0f, 1.8f, 1, 1.0f, 2.0f, 4.0f, 2, 0, 0.0f, "1.8 rounds to 2"},
      {3.7f, 23.7f, 2, 1.0f, 10.0f, 30.0f, 3, 0, 0.0f, "low cut down to a whole step"},
      {13.0f, 43.0f, 3, 1.0f, 10.0f, 50.0f, 4, 0, 10.0f, "low 13 cut to 10"},
      {-13.0f, 17.0f, 3, 1.0f, 10.0f, 30.0f, 4, 0, -10.0f, "negative low rounded: -1.3 to -1"},
      {-15.0f, 15.0f, 3, 1.0f, 10.0f, 30.0f, 5, 0, -20.0f, "negative low, halfway away from zero"},
  };
  for (const ScaleCase& c : cases) {
    AxisScale a = axis_scale(c.low, c.high, c.divisions, c.margin);
    EXPECT_EQ(a.step, c.step) << c.why;
    EXPECT_EQ(a.high, c.top) << c.why;
    EXPECT_EQ(a.intervals, c.intervals) << c.why;
    EXPECT_EQ(a.decimals, c.decimals) << c.why;
    EXPECT_EQ(a.low, c.bottom) << c.why;
  }
}

TEST(AxisScale, LargeDischargesKeepWholeThousandLabels) {
  // Peaks from 4000 to 10000 m3/s have a step of 1000 or 2000; the labels are
  // running sums of the step and must stay whole thousands.
  for (float peak : {4000.0f, 5000.0f, 7000.0f, 9999.0f}) {
    AxisScale a = axis_scale(0.0f, peak, 4, 1.0f);
    float value = 0.0f;
    for (int j = 0; j <= a.intervals; ++j) {
      Lines out;
      text_number_command(out, 21.0f, 18.5f, value, a.decimals, 'R', "2.5");
      std::string expected = "TEXT R 21.00,18.50 2.5 0 " + std::to_string(static_cast<int>(a.step) * j);
      EXPECT_EQ(out.lines[0], expected) << peak;
      value = value + a.step;
    }
  }
}

TEST(AxisScale, SmallStepsAreTheNearestFloats) {
  // round value times a negative power of ten: the float nearest to it.
  EXPECT_EQ(axis_scale(0.0f, 0.002f, 4, 1.0f).step, 0.001f);
  EXPECT_EQ(axis_scale(0.0f, 0.002f, 4, 1.0f).decimals, 3);
  EXPECT_EQ(axis_scale(0.0f, 8.0e-12f, 4, 1.0f).step, 1.0e-11f);
  EXPECT_EQ(axis_scale(0.0f, 8.0e12f, 4, 1.0f).step, 2.0e12f);
}

TEST(AxisScale, NoStepForAnEmptyRange) {
  AxisScale a = axis_scale(0.0f, 0.0f, 4, 1.0f);
  EXPECT_EQ(a.intervals, 0);
  EXPECT_EQ(a.step, 0.0f);
}

TEST(Linetype, FamiliesAndVariants) {
  struct Case {
    int code;
    const char* line;
  };
  const Case cases[] = {
      {0, "LINETYPE S CONTINUOUS"},   {5, "LINETYPE S CONTINUOUS"},  {-3, "LINETYPE S CONTINUOUS"},
      {-13, "LINETYPE S CONTINUOUS"}, {95, "LINETYPE S CONTINUOUS"}, {113, "LINETYPE S CONTINUOUS"},
      {10, "LINETYPE S BORDER"},      {11, "LINETYPE S BORDER2"},    {12, "LINETYPE S BORDERX2"},
      {20, "LINETYPE S CENTER"},      {31, "LINETYPE S DASHDOT2"},   {41, "LINETYPE S DASHED2"},
      {50, "LINETYPE S DIVIDE"},      {62, "LINETYPE S DOTX2"},      {70, "LINETYPE S HIDDEN"},
      {82, "LINETYPE S PHANTOMX2"},
  };
  Lines script;
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    linetype_command(script, c.code);
    expected.push_back(c.line);
    expected.push_back("");
  }
  EXPECT_EQ(script.lines, expected);
}

// A variant of 3 or more stops the run with error 6: its seven records go to
// the report and then, the same bytes, to the console, where the first byte
// of each record is carriage control. Nothing goes to the script.
TEST(LinetypeError, StrangeVariantStopsWithErrorSix) {
  const char* message[] = {
      "",
      " ERROR 6 : Number of NOTL(13) is strange value !",
      "           0      : non-line , 1 : continuous line",
      "           10,11,12 : border , 20,21,22 : center",
      "           30,31,32 : dashdot, 40,41,42 : dashed",
      "           50,51,52 : divide , 60,61,62 : dot",
      "           70,71,72 : hidden , 80,81,82 : phantom",
  };
  for (int code : {13, 19, 47, 89}) {
    std::vector<std::string> lines(std::begin(message), std::end(message));
    lines[1] = " ERROR 6 : Number of NOTL(" + std::to_string(code) + ") is strange value !";
    Lines script;
    RunStop stop;
    try {
      linetype_command(script, code);
      ADD_FAILURE() << code << " did not stop the run";
    } catch (const RunStop& s) {
      stop = s;
    }
    Lines report;
    replay(report, stop.report_records);
    EXPECT_EQ(report.lines, lines) << code;
    Console console(nullptr, nullptr);
    std::string shown;
    console.capture(&shown);
    replay(console, stop.console_records);
    std::string console_text;
    for (std::size_t i = 1; i < lines.size(); ++i) console_text += "\n" + lines[i].substr(1);
    EXPECT_EQ(shown, console_text) << code;
    EXPECT_TRUE(stop.console_lines.empty()) << "no line naming the deck: the message says it all";
    EXPECT_TRUE(script.lines.empty()) << "nothing goes to the script for a bad code";
  }
}

TEST(OpenDrawing, OpeningLinesByCadVersion) {
  Lines newer;
  open_drawing(newer, "RIVERBC", 'Y');
  std::vector<std::string> expected = {
      "1 RIVERBC",
      "COLOR 7",
      euc("STYLE 굴림 굴림 0 1 0 N N"),
      "LTSCALE 0.2",
      "FILL ON",
      "LINETYPE S CONTINUOUS",
      "",
      "LIMITS 0,0 250.000,160 ZOOM A",
      "LINE 0,0 0,160 250.000,160 250.000,0 C",
  };
  EXPECT_EQ(newer.lines, expected);
  EXPECT_EQ(expected[2], "STYLE \xB1\xBC\xB8\xB2 \xB1\xBC\xB8\xB2 0 1 0 N N");

  for (char answer : {'N', ' ', 'n'}) {
    Lines older;
    open_drawing(older, "RIVERBC", answer);
    expected[3] = "LTSCALE 10";
    EXPECT_EQ(older.lines, expected) << "answer '" << answer << "'";
  }
}

TEST(CloseDrawing, SaveLine) {
  Lines out;
  close_drawing(out, "C:\\WORK\\RIVER27A");
  EXPECT_EQ(out.lines, (std::vector<std::string>{"SAVE C:\\WORK\\RIVER27A"}));
}

// A blank ends a file name for the CAD package, and the words after it would
// be answered as commands: a drawing name holding one is written in double
// quotes on both lines, as the package reads one file name. Names without a
// blank are written as they are, cut to 50 characters.
TEST(DrawingName, ABlankInTheNameIsQuotedOnTheNumberAndSaveLines) {
  struct Case {
    std::string name;
    std::string answer;
    const char* why;
  };
  const std::string fifty(50, 'N');
  const Case cases[] = {
      {"q QUIT Y/RIVERA", "\"q QUIT Y/RIVERA\"", "the words after the blank stay in the name"},
      {"MY DATA/RIVERAB", "\"MY DATA/RIVERAB\"", "a folder with a blank"},
      {"RIVERA", "RIVERA", "no blank: as today"},
      {"C:\\WORK\\RIVER27A", "C:\\WORK\\RIVER27A", "backslashes are no blanks"},
      {fifty + "AB", fifty, "cut to 50 characters as today"},
      {"A " + fifty, "\"A " + std::string(48, 'N') + "\"", "the 50 characters kept, then quoted"},
      {"q\rSHELL rm/RIVERA", "\"q SHELL rm/RIVERA\"", "a control byte is a blank, and quoted"},
  };
  for (const Case& c : cases) {
    Lines opened;
    open_drawing(opened, c.name, 'Y');
    ASSERT_FALSE(opened.lines.empty()) << c.why;
    EXPECT_EQ(opened.lines[0], "1 " + c.answer) << c.why;
    Lines closed;
    close_drawing(closed, c.name);
    EXPECT_EQ(closed.lines, std::vector<std::string>{"SAVE " + c.answer}) << c.why;
  }
}

TEST(ScriptText, ControlBytesBecomeBlanksAndOtherBytesPass) {
  const std::string controls = std::string("A\rB\nC\tD") + '\0' + "E\x1F" + "F\x7FG";
  EXPECT_EQ(script_text(controls), "A B C D E F G");
  EXPECT_EQ(script_text("SITE-1 DAM"), "SITE-1 DAM");
  EXPECT_EQ(script_text(euc("하천 1")), euc("하천 1")) << "EUC-KR bytes are 0xA1 and above";
  EXPECT_EQ(script_text("~ !\"#"), "~ !\"#");
  EXPECT_EQ(script_text(""), "");
}

}  // namespace
}  // namespace ruven

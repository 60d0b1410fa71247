// Geometry of every script command in the picture: small scripts written by
// hand from the documented script lines (CR LF line ends, EUC-KR texts), run
// through ruven-view, and the SVG elements checked against the numbers of
// the script. The SVG keeps drawing coordinates (y upwards) in its elements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/encoding.h"
#include "test_support.h"
#include "view_support.h"

namespace ruven::testing {
namespace {

// Script coordinates carry three decimals, so this tolerance catches any rounding of them on the
// way into the SVG.
constexpr double kTol = 1e-6;

// The opening lines of a drawing as the main program writes them: new
// drawing, colour, text style with the Korean font, linetype scale, fill,
// linetype, limits with zoom, and the frame of the 250 x 160 sheet.
std::vector<std::string> opening(const std::string& name, const std::string& ltscale = "0.2") {
  return {"1 " + name,
          "COLOR 7",
          "STYLE " + euc("굴림") + " " + euc("굴림") + " 0 1 0 N N",
          "LTSCALE " + ltscale,
          "FILL ON",
          "LINETYPE S CONTINUOUS",
          "",
          "LIMITS 0,0 250.000,160 ZOOM A",
          "LINE 0,0 0,160 250.000,160 250.000,0 C"};
}

struct Picture {
  ViewResult run;
  std::string svg;
  std::vector<Element> elements;  // drawn elements after the frame of the sheet
};

// Draws `body` between the opening lines and the SAVE line of drawing T.
Picture draw(const std::vector<std::string>& body, const std::string& ltscale = "0.2",
             const std::vector<std::string>& options = {}) {
  TempDir dir;
  std::vector<std::string> lines = opening("T", ltscale);
  lines.insert(lines.end(), body.begin(), body.end());
  lines.push_back("SAVE T");
  write_file(dir / "T.SCR", crlf(lines));
  std::vector<std::string> args = options;
  // The script name goes after the options on the command line.
  args.push_back("T.SCR");
  Picture p;
  p.run = run_view(dir.path(), args);
  p.svg = read_file(dir / "T.svg");
  std::vector<Element> all = drawn(p.svg);
  // The closed LINE of the opening makes four segments, which are dropped so that tests index
  // their own elements from 0. If fewer were drawn, the list stays empty and the tests' size
  // checks fail.
  if (all.size() >= 4) p.elements.assign(all.begin() + 4, all.end());
  return p;
}

void expect_line(const Element& e, double x1, double y1, double x2, double y2) {
  // This assertion returns from the helper alone, before coordinates are read from an element of
  // another kind; the calling test carries on.
  ASSERT_EQ(e.tag, "line");
  EXPECT_NEAR(e.num("x1"), x1, kTol);
  EXPECT_NEAR(e.num("y1"), y1, kTol);
  EXPECT_NEAR(e.num("x2"), x2, kTol);
  EXPECT_NEAR(e.num("y2"), y2, kTol);
}

TEST(ViewOpening, SheetFrameLimitsAndZoomGiveTheViewBox) {
  Picture p = draw({});
  ASSERT_EQ(p.run.exit_status, 0) << p.run.err;
  EXPECT_EQ(p.run.err, "");
  EXPECT_NE(p.svg.find("viewBox=\"0 0 250 160\""), std::string::npos);
  EXPECT_NE(p.svg.find("width=\"250mm\" height=\"160mm\""), std::string::npos);
  // LINE 0,0 0,160 250.000,160 250.000,0 C: four segments, the last closing.
  std::vector<Element> frame = of_tag(drawn(p.svg), "line");
  ASSERT_EQ(frame.size(), 4u);
  expect_line(frame[0], 0, 0, 0, 160);
  expect_line(frame[1], 0, 160, 250, 160);
  expect_line(frame[2], 250, 160, 250, 0);
  expect_line(frame[3], 250, 0, 0, 0);
  EXPECT_EQ(frame[0].at("stroke"), "#000000");  // colour 7 on the white page
  EXPECT_TRUE(p.elements.empty());
}

TEST(ViewLine, FourLineFormMakesOneSegment) {
  // The tick of the documented example: LINE, two points, an empty line.
  Picture p = draw({"LINE", "29.375,20.000", "29.375,18.800", ""});
  ASSERT_EQ(p.elements.size(), 1u);
  expect_line(p.elements[0], 29.375, 20, 29.375, 18.8);
}

TEST(ViewLine, RainfallBarOutlineIsThreeSegments) {
  // All four points may stand on one script line, since a blank separates answers just as a line
  // end does. The empty line then ends LINE, leaving the outline open: three segments for four
  // points.
  Picture p = draw({"LINE 25.000,150 25.000,141.875 29.375,141.875 29.375,150", ""});
  ASSERT_EQ(p.elements.size(), 3u);
  expect_line(p.elements[0], 25, 150, 25, 141.875);
  expect_line(p.elements[1], 25, 141.875, 29.375, 141.875);
  expect_line(p.elements[2], 29.375, 141.875, 29.375, 150);
}

TEST(ViewArray, MinorTimeTicksOnePerStep) {
  // n = 48 steps of dx = 4.375: the tick at the first step and 47 copies.
  Picture p = draw({"LINE", "29.375,20.000", "29.375,18.800", "", "ARRAY 29.375,18.800  R  48 4.375"});
  ASSERT_EQ(p.run.err, "");
  std::vector<Element> ticks = of_tag(p.elements, "line");
  ASSERT_EQ(ticks.size(), 48u);
  for (std::size_t j = 0; j < ticks.size(); ++j) {
    double x = 29.375 + 4.375 * static_cast<double>(j);
    expect_line(ticks[j], x, 20, x, 18.8);
  }
  // The last tick is 47 steps from the first and not 48, because the count includes the original:
  // 29.375 + 47*4.375 = 235.
  EXPECT_NEAR(ticks.back().num("x1"), 235.0, kTol);
}

TEST(ViewArray, MinorDischargeTicksInRows) {
  // 5 * NQ = 30 rows at mQ = 3.25 (one blank answer: 1 column).
  Picture p = draw({"LINE", "25.000,23.250", "23.800,23.250", "", "ARRAY 23.800,23.250  R 30  3.250"});
  std::vector<Element> ticks = of_tag(p.elements, "line");
  ASSERT_EQ(ticks.size(), 30u);
  for (std::size_t r = 0; r < ticks.size(); ++r) {
    double y = 23.25 + 3.25 * static_cast<double>(r);
    expect_line(ticks[r], 25, y, 23.8, y);
  }
  EXPECT_NEAR(ticks.back().num("y1"), 117.5, kTol);
}

// A negative row distance is kept with its sign, so the copies step down from 150 to 139.167 and
// 128.334.
TEST(ViewArray, RainfallTicksGoDownwards) {
  Picture p = draw({"LINE", "25.000,150.000", "23.000,150.000", "", "ARRAY 23.000,150.000  R 3  -10.833"});
  std::vector<Element> ticks = of_tag(p.elements, "line");
  ASSERT_EQ(ticks.size(), 3u);
  expect_line(ticks[0], 25, 150, 23, 150);
  expect_line(ticks[1], 25, 139.167, 23, 139.167);
  expect_line(ticks[2], 25, 128.334, 23, 128.334);
}

TEST(ViewArray, RowsAndColumnsTogether) {
  // Both counts above 1: the row distance is asked first, then the column one.
  Picture p = draw({"LINE", "1,1", "2,1", "", "ARRAY 2,1  R 2 3 10 20"});
  std::vector<Element> lines = of_tag(p.elements, "line");
  ASSERT_EQ(lines.size(), 6u);
  expect_line(lines[0], 1, 1, 2, 1);
  expect_line(lines[1], 21, 1, 22, 1);  // row 0, column 1
  expect_line(lines[2], 41, 1, 42, 1);  // row 0, column 2
  expect_line(lines[3], 1, 11, 2, 11);  // row 1, column 0
  expect_line(lines[5], 41, 11, 42, 11);
}

TEST(ViewArray, PickFindsTheLineJustDrawnWhereAnOlderOneEnds) {
  // In the unit-hydrograph drawing the top discharge tick ends at (25, 150),
  // where the vertical grid line just drawn ends too: the grid line is copied.
  Picture p = draw({"LINE", "25.000,150.000", "23.800,150.000", "", "LINE", "25.000,18.000", "25.000,150.000", "",
                    "ARRAY 25.000,150.000  R  3 70.000"});
  std::vector<Element> lines = of_tag(p.elements, "line");
  ASSERT_EQ(lines.size(), 4u);
  expect_line(lines[0], 25, 150, 23.8, 150);
  expect_line(lines[2], 95, 18, 95, 150);
  expect_line(lines[3], 165, 18, 165, 150);
}

struct PickCase {
  const char* why;
  std::vector<std::string> objects;  // lines 10 on
  std::string pick;                  // the pick point of ARRAY
  int picked_line;                   // the script line of the object copied, 0 for none
};

TEST(ViewArray, PickTakesTheNearestWithinThePickBoxAndTheNewestAmongTies) {
  // ARRAY at the pick point copies the object picked 100 units to the right.
  const std::vector<PickCase> cases = {
      {"the nearer older line", {"LINE 0,0 10,0", "", "LINE 0,0.3 10,0.3", ""}, "5,0.1", 10},
      {"the newer line when both are as near", {"LINE 0,0 10,0", "", "LINE 0,0.2 10,0.2", ""}, "5,0.1", 12},
      {"the newer line within the tie of 0.001", {"LINE 0,0 10,0", "", "LINE 0,0.2005 10,0.2005", ""}, "5,0.1", 12},
      {"nothing beyond the pick box of 0.5", {"LINE 0,0 10,0", ""}, "5,0.6", 0},
      {"the pick box reaches from the edge of a wide polyline", {"PLINE 0,0 W 2 2 10,0", ""}, "5,1.4", 10},
      {"the closing segment of a closed polyline", {"PLINE 0,0 10,0 10,10 0,10 C"}, "0.2,5", 10},
      {"a text by its insertion point", {"TEXT 20,20 2 0 label"}, "20.3,20.3", 10},
      {"a segment taken back with U is gone", {"LINE 0,0 10,0", "", "LINE 0,5 10,5 20,0 U", ""}, "15,2.5", 0},
      {"a line far from the first", {"LINE 0,0 1,1", "", "LINE -500,-500 -400,-499", ""}, "-450,-499.5", 12},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<std::string> body = c.objects;
    // One row and two columns give the original and a single copy, 100 units to the right, which
    // is therefore the last element of the drawing.
    body.push_back("ARRAY " + c.pick + "  R 1 2 100");
    Picture p = draw(body);
    std::size_t before = p.elements.size();
    // A pick without a hit leaves nothing to compare; the warning has to repeat the pick point as
    // the script wrote it.
    if (c.picked_line == 0) {
      EXPECT_NE(p.run.err.find("no object passes through the pick point " + c.pick), std::string::npos) << p.run.err;
      continue;
    }
    ASSERT_EQ(p.run.err, "");
    ASSERT_GE(before, 2u);
    const Element& copy = p.elements.back();
    // The copy carries the line number of the ARRAY command and not that of the object it was made
    // from. With four object lines that is 10 + 4 = 14.
    EXPECT_EQ(copy.at("data-line"), std::to_string(10 + c.objects.size()));
    // The copy stands 100 units right of the element of the picked line.
    std::vector<Element> originals;
    // The last element is left out because it is the copy itself.
    for (std::size_t i = 0; i + 1 < before; ++i) {
      if (p.elements[i].at("data-line") == std::to_string(c.picked_line)) originals.push_back(p.elements[i]);
    }
    ASSERT_EQ(originals.size(), 1u);
    const Element& o = originals[0];
    ASSERT_EQ(copy.tag, o.tag);
    // Each kind of element keeps its position elsewhere: lines in end coordinates, texts in their
    // placement, polylines and polygons in a list of points. The last branch covers both the wide
    // and the closed polyline.
    if (o.tag == "line") {
      EXPECT_NEAR(copy.num("x1"), o.num("x1") + 100, kTol);
      EXPECT_NEAR(copy.num("x2"), o.num("x2") + 100, kTol);
      EXPECT_NEAR(copy.num("y1"), o.num("y1"), kTol);
      EXPECT_NEAR(copy.num("y2"), o.num("y2"), kTol);
    } else if (o.tag == "text") {
      EXPECT_NEAR(placement_of(copy).x, placement_of(o).x + 100, kTol);
      EXPECT_NEAR(placement_of(copy).y, placement_of(o).y, kTol);
    } else {
      auto from = points_of(o);
      auto to = points_of(copy);
      ASSERT_EQ(from.size(), to.size());
      for (std::size_t k = 0; k < from.size(); ++k) {
        EXPECT_NEAR(to[k].first, from[k].first + 100, kTol);
        EXPECT_NEAR(to[k].second, from[k].second, kTol);
      }
    }
  }
}

TEST(ViewPline, CurveOfWidthZeroIsOnePolylineFromTheOrigin) {
  // The start and end widths are both given as 0, which yields a thin stroked curve rather than
  // filled polygons. PEDIT L picks the last object and turns on linetype generation along the
  // whole curve.
  Picture p = draw({"COLOR 1", "LINETYPE S CONTINUOUS", "", "PLINE 25,20 W 0 0", "29.375,20.250", "33.750,41.000",
                    "38.125,105.052", "", "PEDIT L L ON", "", "LINETYPE S CONTINUOUS", ""});
  ASSERT_EQ(p.run.err, "");
  ASSERT_EQ(p.elements.size(), 1u);
  const Element& curve = p.elements[0];
  ASSERT_EQ(curve.tag, "polyline");
  std::vector<std::pair<double, double>> pts = points_of(curve);
  std::vector<std::pair<double, double>> expected = {{25, 20}, {29.375, 20.25}, {33.75, 41}, {38.125, 105.052}};
  ASSERT_EQ(pts.size(), expected.size());
  for (std::size_t i = 0; i < pts.size(); ++i) {
    EXPECT_NEAR(pts[i].first, expected[i].first, kTol);
    EXPECT_NEAR(pts[i].second, expected[i].second, kTol);
  }
  EXPECT_EQ(curve.at("stroke"), "#ff0000");
  EXPECT_FALSE(curve.has("stroke-dasharray"));
}

TEST(ViewPline, LossBarOfWidthDxFillsItsBar) {
  // PLINE xc,150 W dx  xc,yl: width dx from the base line down to the loss.
  Picture p = draw({"PLINE 27.188,150 W 4.37500  27.188,146.373", ""});
  ASSERT_EQ(p.run.err, "");
  std::vector<Element> bars = of_tag(p.elements, "polygon");
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].at("fill"), "#000000");
  std::vector<std::pair<double, double>> corners = points_of(bars[0]);
  ASSERT_EQ(corners.size(), 4u);
  // The order of the corners in the polygon is left open, so the test compares the extent. The
  // start values lie far outside the sheet and give way to the first corner.
  double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
  for (auto [x, y] : corners) {
    left = std::min(left, x);
    right = std::max(right, x);
    bottom = std::min(bottom, y);
    top = std::max(top, y);
  }
  // Half of the width 4.375 is 2.1875 on either side, so the bar runs from 25.0005 to 29.3755,
  // which is one time step.
  EXPECT_NEAR(left, 27.188 - 2.1875, kTol);
  EXPECT_NEAR(right, 27.188 + 2.1875, kTol);
  EXPECT_NEAR(bottom, 146.373, kTol);
  EXPECT_NEAR(top, 150, kTol);
}

TEST(ViewPline, FillOffLeavesTheOutline) {
  // The opening has already turned FILL on, so this line overrides it for the bar that follows.
  Picture p = draw({"FILL OFF", "PLINE 27.188,150 W 4.37500  27.188,146.373", ""});
  std::vector<Element> bars = of_tag(p.elements, "polygon");
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_FALSE(bars[0].has("fill"));
  EXPECT_EQ(bars[0].at("stroke"), "#000000");
}

TEST(ViewPline, WidthGivenOnceHoldsForTheNextPolyline) {
  // The CAD package keeps the last width as the default of the next PLINE.
  Picture p = draw({"PLINE 10,150 W 2  10,140", "", "PLINE 20,150", "20,140", ""});
  EXPECT_EQ(of_tag(p.elements, "polygon").size(), 2u);
}

struct TextCase {
  const char* why;
  std::vector<std::string> lines;
  double x, y, height, rotation;
  const char* anchor;  // text-anchor, "" for the start
  std::string text;
};

TEST(ViewText, JustificationHeightRotationAndContent) {
  // Height, rotation and text are taken in that order, and the text runs to the end of its line,
  // so its own blanks separate nothing. In "2.5 0 0" the first 0 is the rotation and the second
  // the label. In the bar value the line end closes the height answer, and the next line supplies
  // rotation and text.
  const std::vector<TextCase> cases = {
      {"left at its start point", {"TEXT 25,4 3.5 0 Time in Hours"}, 25, 4, 3.5, 0, "", "Time in Hours"},
      {"centred time label", {"TEXT C 25.00,13.50 2.5 0 0"}, 25, 13.5, 2.5, 0, "middle", "0"},
      {"right-aligned discharge label", {"TEXT R 21.00,18.50 2.5 0 100"}, 21, 18.5, 2.5, 0, "end", "100"},
      {"peak label keeps its blanks",
       {"TEXT R 154.250,106.552 2.5 0 Qp = 523.4 CMS (NAKAYASU)"},
       154.25,
       106.552,
       2.5,
       0,
       "end",
       "Qp = 523.4 CMS (NAKAYASU)"},
      {"bar value: rotation and text on the next line",
       {"TEXT C 27.188,143.708 1.31250", "0 12.34"},
       27.188,
       143.708,
       1.3125,
       0,
       "middle",
       "12.34"},
      {"justification through J", {"TEXT J MR 10,10 2 0 x"}, 10, 10, 2, 0, "end", "x"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.why);
    Picture p = draw(c.lines);
    ASSERT_EQ(p.run.err, "");
    ASSERT_EQ(p.elements.size(), 1u);
    const Element& t = p.elements[0];
    ASSERT_EQ(t.tag, "text");
    Placement at = placement_of(t);
    EXPECT_NEAR(at.x, c.x, kTol);
    EXPECT_NEAR(at.y, c.y, kTol);
    EXPECT_NEAR(at.rotation, c.rotation, kTol);
    // The font size is the text height divided by 0.7, so a height of 3.5 becomes 5. Others, such
    // as 2.5/0.7 = 3.5714..., have no finite decimal form, hence the wider tolerance.
    EXPECT_NEAR(t.num("font-size"), c.height / 0.7, 1e-5);
    EXPECT_EQ(t.at("text-anchor"), c.anchor);
    EXPECT_EQ(t.text, c.text);
  }
}

TEST(ViewText, BlankStartRepeatsTextAndRotation90TurnsTheAxisTitle) {
  Picture p =
      draw({"TEXT 25,4 3.5 0 Time in Hours", " 8,20 3.5 90 Flood Discharge in CMS", " R 8,150.0 3.5 90 Rainfall(mm)"});
  ASSERT_EQ(p.run.err, "");
  ASSERT_EQ(p.elements.size(), 3u);
  Placement discharge = placement_of(p.elements[1]);
  EXPECT_NEAR(discharge.x, 8, kTol);
  EXPECT_NEAR(discharge.y, 20, kTol);
  EXPECT_NEAR(discharge.rotation, 90, kTol);
  // The script turns counter-clockwise with y upwards, while SVG turns clockwise with y downwards,
  // so 90 degrees appears with the opposite sign.
  EXPECT_NE(p.elements[1].at("transform").find("rotate(-90)"), std::string::npos);
  EXPECT_EQ(p.elements[1].text, "Flood Discharge in CMS");
  Placement rain = placement_of(p.elements[2]);
  EXPECT_NEAR(rain.y, 150, kTol);
  EXPECT_NEAR(rain.rotation, 90, kTol);
  EXPECT_EQ(p.elements[2].at("text-anchor"), "end");
}

TEST(ViewText, KoreanTitleBecomesUtf8WithKoreanFonts) {
  Picture p = draw({"TEXT R 235.0,4 4.0 0 [SITE-1 " + euc("홍수량도 : 100년 빈도") + "]"});
  ASSERT_EQ(p.run.err, "");
  ASSERT_EQ(p.elements.size(), 1u);
  EXPECT_EQ(p.elements[0].text, "[SITE-1 홍수량도 : 100년 빈도]");
  const std::string& fonts = p.elements[0].at("font-family");
  // Searching backwards from position 0 can match just at the start, so this tests that the list
  // begins with the style's font.
  EXPECT_EQ(fonts.rfind("'굴림'", 0), 0u) << fonts;  // the text style's own font first
  EXPECT_NE(fonts.find("NanumGothic"), std::string::npos);
  EXPECT_NE(fonts.find("Malgun Gothic"), std::string::npos);
  EXPECT_NE(fonts.find("sans-serif"), std::string::npos);
  EXPECT_NE(p.svg.find("encoding=\"UTF-8\""), std::string::npos);
}

TEST(ViewText, KoreanDecodedAsTheConsoleAndTablesDecodeIt) {
  // The program's one Korean decoder: EUC-KR syllables, a syllable only the
  // extended code page has (똠), and bytes that start no character.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"EUC-KR syllables", euc("홍수량도")},
      {"the extended code page", "\x8C\x63"},
      {"a lead byte cut at the end", euc("빈도") + "\xB0"},
      {"bytes that start no character",
       "\x80"
       "A\xFF"},
  };
  for (const auto& [why, bytes] : cases) {
    SCOPED_TRACE(why);
    Picture p = draw({"TEXT 10,10 2 0 " + bytes});
    ASSERT_EQ(p.elements.size(), 1u);
    // The expected text comes from the program's own decoder, so this proves agreement between the
    // two and not correctness. The fixed syllable checked after the loop supplies one independent
    // value.
    EXPECT_EQ(p.elements[0].text, ruven::euc_kr_to_utf8(bytes));
  }
  EXPECT_EQ(ruven::euc_kr_to_utf8("\x8C\x63"), "똠");
}

TEST(ViewColour, NumbersOneToNineAndTheFallback) {
  // Numbers outside 1 to 9, here 12 and 0, fall back to black, the same as colour 7 on the white
  // page. A colour name works like its number: RED gives the value of 1.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1", "#ff0000"}, {"2", "#ffff00"}, {"3", "#00ff00"}, {"4", "#00ffff"},  {"5", "#0000ff"}, {"6", "#ff00ff"},
      {"7", "#000000"}, {"8", "#808080"}, {"9", "#c0c0c0"}, {"12", "#000000"}, {"0", "#000000"}, {"RED", "#ff0000"}};
  for (const auto& [colour, hex] : cases) {
    SCOPED_TRACE("COLOR " + colour);
    // One line and one text are drawn per colour because a line shows it as stroke and a text as
    // fill.
    Picture p = draw({"COLOR " + colour, "LINE", "1,1", "2,2", "", "TEXT 3,3 2 0 t"});
    ASSERT_EQ(p.elements.size(), 2u);
    EXPECT_EQ(p.elements[0].at("stroke"), hex);
    EXPECT_EQ(p.elements[1].at("fill"), hex);
  }
}

TEST(ViewLinetype, EachFamilyWithItsPatternScaledByLtscale) {
  // Patterns in millimetres (25.4 times the inch pattern), times LTSCALE 0.2.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"BORDER", "2.54 1.27 2.54 1.27 0 1.27"},
      {"CENTER2", "3.81 0.635 0.635 0.635"},
      {"DASHDOT", "2.54 1.27 0 1.27"},
      {"DASHED2", "1.27 0.635"},
      {"DIVIDEX2", "5.08 2.54 0 2.54 0 2.54"},
      {"DOTX2", "0 2.54"},
      {"HIDDEN", "1.27 0.635"},
      {"PHANTOM", "6.35 1.27 1.27 1.27 1.27 1.27"},
  };
  for (const auto& [name, dashes] : cases) {
    SCOPED_TRACE(name);
    // PEDIT turns the curve into a single polyline that can carry the pattern in one attribute.
    // The LINE after the return to CONTINUOUS must have none.
    Picture p = draw({"LINETYPE S " + name, "", "PLINE 25,20 W 0 0", "30,30", "35,20", "", "PEDIT L L ON", "",
                      "LINETYPE S CONTINUOUS", "", "LINE", "1,1", "2,2", ""});
    ASSERT_EQ(p.run.err, "");
    ASSERT_EQ(p.elements.size(), 2u);
    EXPECT_EQ(p.elements[0].tag, "polyline");
    EXPECT_EQ(p.elements[0].at("stroke-dasharray"), dashes);
    EXPECT_FALSE(p.elements[1].has("stroke-dasharray"));  // back to CONTINUOUS for the leader
  }
}

TEST(ViewPedit, WithoutLinetypeGenerationThePatternRestartsAtEveryVertex) {
  Picture p = draw({"LINETYPE S DASHED2", "", "PLINE 25,20 W 0 0", "30,30", "35,20", ""});
  ASSERT_EQ(p.elements.size(), 1u);
  EXPECT_EQ(p.elements[0].tag, "path");
  // Each segment begins with its own move, which makes it a subpath, and SVG starts the dash
  // pattern afresh on every subpath. Joining the segments into one run would let the pattern
  // continue around the corner.
  EXPECT_EQ(p.elements[0].at("d"), "M25,20 L30,30 M30,30 L35,20");
}

TEST(ViewWarnings, UnknownCommandIsNamedAndTheRestIsDrawn) {
  Picture p = draw({"LINE", "1,1", "2,2", "", "CIRCLE 10,10 5", "LINE", "3,3", "4,4", ""});
  // A command that cannot be drawn is a warning on the error stream and does not change the exit
  // status.
  EXPECT_EQ(p.run.exit_status, 0);
  // The opening is 9 lines, so CIRCLE stands on line 14.
  EXPECT_NE(p.run.err.find("T.SCR line 14"), std::string::npos) << p.run.err;
  EXPECT_NE(p.run.err.find("CIRCLE"), std::string::npos);
  std::vector<Element> lines = of_tag(p.elements, "line");
  ASSERT_EQ(lines.size(), 2u);
  expect_line(lines[1], 3, 3, 4, 4);
}

// A script line shown in a warning goes to the user's terminal: its control
// bytes are shown as blanks, so an escape sequence never acts there.
TEST(ViewWarnings, ControlBytesOfTheScriptNeverReachTheTerminal) {
  // The escape byte, the carriage return inside the line and the delete byte each turn into one
  // blank, which explains the two blanks after CIRCLE: one is the script's own, the other replaces
  // the escape byte.
  Picture p = draw({"CIRCLE \x1b[2J 10,10\r5\x7F"});
  EXPECT_NE(p.run.err.find("CIRCLE  [2J 10,10 5 "), std::string::npos) << p.run.err;
  // The whole error output is searched, so a control byte anywhere else in the message would fail
  // as well.
  EXPECT_EQ(p.run.err.find_first_of("\x1b\r\x7F"), std::string::npos) << p.run.err;
}

TEST(ViewWarnings, BadAnswerAbandonsItsCommandOnly) {
  Picture p = draw({"ARRAY 7,7  R  3 2", "LINE", "1,1", "2,2", ""});
  EXPECT_NE(p.run.err.find("line 10"), std::string::npos) << p.run.err;
  EXPECT_EQ(of_tag(p.elements, "line").size(), 1u);
}

TEST(ViewFiles, NamedAfterTheLastComponentAndWrittenBesideTheScript) {
  TempDir dir;
  std::filesystem::create_directory(dir / "deck");
  std::vector<std::string> lines = opening("C:\\WORK\\RIVERA");
  lines.push_back("SAVE C:\\WORK\\RIVERA");
  std::vector<std::string> second = opening("C:\\WORK\\RIVERAB");
  // One script holds two complete drawings, each with its own SAVE, and each must end up in a
  // separate file.
  lines.insert(lines.end(), second.begin(), second.end());
  lines.push_back("COLOR 1");
  lines.push_back("SAVE C:\\WORK\\RIVERAB");
  write_file(dir / "deck" / "RIVER.SCR", crlf(lines));
  // The program runs in the parent folder while the script lies in deck. Finding the pictures in
  // deck shows that the folder comes from the script's path, and neither from the working
  // directory nor from the path given to SAVE.
  ViewResult r = run_view(dir.path(), {"deck/RIVER.SCR"});
  ASSERT_EQ(r.exit_status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(dir / "deck" / "RIVERA.svg"));
  EXPECT_TRUE(std::filesystem::exists(dir / "deck" / "RIVERAB.svg"));
  EXPECT_NE(read_file(dir / "deck" / "RIVERAB.svg").find("data-drawing=\"RIVERAB\""), std::string::npos);
}

TEST(ViewFiles, NewDrawingStartsFromTheDefaultSettings) {
  // The colour of the first drawing does not carry into the second.
  TempDir dir;
  // The standard opening is left out because it sets colour 7 itself and would hide a colour
  // carried over from A. Without a frame, the first line element is the one drawn by the test.
  std::vector<std::string> lines = {"1 A", "COLOR 3", "LINE", "1,1", "2,2", "",      "SAVE A",
                                    "1 B", "LINE",    "1,1",  "2,2", "",    "SAVE B"};
  write_file(dir / "X.SCR", crlf(lines));
  ViewResult r = run_view(dir.path(), {"X.SCR"});
  ASSERT_EQ(r.exit_status, 0) << r.err;
  EXPECT_EQ(of_tag(drawn(read_file(dir / "A.svg")), "line")[0].at("stroke"), "#00ff00");
  EXPECT_EQ(of_tag(drawn(read_file(dir / "B.svg")), "line")[0].at("stroke"), "#000000");
}

TEST(ViewFiles, DrawingWithoutSaveIsReportedAndNotWritten) {
  TempDir dir;
  // The script ends without SAVE. That is reported in the error output but still counts as a
  // normal run.
  write_file(dir / "X.SCR", crlf({"1 A", "LINE", "1,1", "2,2", ""}));
  ViewResult r = run_view(dir.path(), {"X.SCR"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_NE(r.err.find("not saved"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "A.svg"));
}

TEST(ViewFiles, MissingScriptAndWrongOptions) {
  TempDir dir;
  // Status 1 stands for a script that cannot be read and 2 for a wrong command line. The second
  // call has both faults and returns 2, so the options are judged before the script is opened; a
  // call without arguments is a wrong command line too.
  EXPECT_EQ(run_view(dir.path(), {"NONE.SCR"}).exit_status, 1);
  EXPECT_EQ(run_view(dir.path(), {"--bogus", "NONE.SCR"}).exit_status, 2);
  EXPECT_EQ(run_view(dir.path(), {}).exit_status, 2);
}

}  // namespace
}  // namespace ruven::testing

// The drawings of the example deck, compared element by element with the
// coordinates in the script that ruven writes for it. The expected elements
// are read from the script here by the documented line forms of the drawings
// alone (the opening lines, LINE in its one-line and four-line forms, ARRAY
// of the last line in columns or rows, the curve PLINE with its points, the
// loss PLINE of width dx, the TEXT forms and SAVE); any other line fails the
// test, so a script line outside those forms is noticed too.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"
#include "view_support.h"

namespace ruven::testing {
namespace {

constexpr double kTol = 1e-6;

struct Expected {
  std::string tag;                                // line, polyline, polygon (a loss bar), text
  std::vector<std::pair<double, double>> points;  // line ends, polyline vertices, bar ends
  double width = 0;                               // loss bar width
  std::string colour;
  double height = 0, rotation = 0;  // text
  std::string anchor;               // text-anchor of the text, "" for the start
  std::string text;                 // EUC-KR bytes as in the script
  int line = 0;                     // script line, for messages
};

std::string hex_of(int colour) {
  switch (colour) {
    case 1:
      return "#ff0000";
    case 2:
      return "#ffff00";
    case 3:
      return "#00ff00";
    case 4:
      return "#00ffff";
    case 5:
      return "#0000ff";
    case 6:
      return "#ff00ff";
    case 8:
      return "#808080";
    case 9:
      return "#c0c0c0";
    default:
      return "#000000";  // 7 (white) and the fallback
  }
}

std::pair<double, double> xy(const std::string& s) {
  std::size_t comma = s.find(',');
  return {std::stod(s.substr(0, comma)), std::stod(s.substr(comma + 1))};
}

std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::vector<std::string> split_lines(const std::string& bytes) {
  std::vector<std::string> out;
  std::istringstream in(bytes);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    out.push_back(l);
  }
  return out;
}

// One drawing of the script: its name and the elements its lines make.
struct ScriptDrawing {
  std::string name;
  std::vector<Expected> elements;
};

// Splits `s` at the first occurrence of `sep`: the part before, the part after.
bool cut(const std::string& s, const std::string& sep, std::string& before, std::string& after) {
  std::size_t at = s.find(sep);
  if (at == std::string::npos) return false;
  before = s.substr(0, at);
  after = s.substr(at + sep.size());
  return true;
}

// A TEXT body "[C |R ]x,y height rotation text" (after "TEXT " or, when the
// command is repeated, after the leading blank).
bool text_body(const std::string& body, Expected& e) {
  std::string rest = body;
  if (rest.rfind("C ", 0) == 0 || rest.rfind("R ", 0) == 0) {
    e.anchor = rest[0] == 'C' ? "middle" : "end";
    rest = rest.substr(2);
  }
  std::string at, height, rotation;
  if (!cut(rest, " ", at, rest) || !cut(rest, " ", height, rest) || !cut(rest, " ", rotation, rest)) return false;
  if (at.find(',') == std::string::npos) return false;
  e.points = {xy(at)};
  e.height = std::stod(height);
  e.rotation = std::stod(rotation);
  e.text = rest;
  return true;
}

std::vector<ScriptDrawing> read_script(const std::vector<std::string>& lines) {
  std::vector<ScriptDrawing> out;
  int colour = 7;
  std::vector<Expected> last_line;  // the elements an ARRAY copies
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    int number = static_cast<int>(i + 1);
    std::string before, after;
    Expected text{"text"};
    auto add = [&](Expected e) {
      e.colour = hex_of(colour);
      e.line = number;
      out.back().elements.push_back(e);
    };
    if (l.rfind("1 ", 0) == 0) {
      out.push_back({l.substr(2), {}});
      colour = 7;
    } else if (out.empty()) {
      ADD_FAILURE() << "line " << number << " before the first drawing: " << l;
    } else if (l.rfind("SAVE ", 0) == 0) {
      EXPECT_EQ(l.substr(5), out.back().name);
    } else if (l.rfind("COLOR ", 0) == 0) {
      colour = std::stoi(l.substr(6));
    } else if (l.rfind("STYLE ", 0) == 0 || l.rfind("LTSCALE ", 0) == 0 || l == "FILL ON" ||
               l.rfind("LINETYPE S ", 0) == 0 || l.rfind("LIMITS ", 0) == 0 || l == "PEDIT L L ON" || l.empty()) {
      // settings and command ends: nothing drawn
    } else if (l == "LINE") {
      Expected e{"line", {xy(lines[i + 1]), xy(lines[i + 2])}};
      EXPECT_EQ(lines[i + 3], "") << "line " << number;
      i += 3;
      add(e);
      last_line = {out.back().elements.back()};
    } else if (l.rfind("LINE ", 0) == 0) {
      std::vector<std::string> w = words(l.substr(5));
      bool closed = w.back() == "C";
      if (closed) w.pop_back();
      last_line.clear();
      for (std::size_t k = 0; k + 1 < w.size(); ++k) add(Expected{"line", {xy(w[k]), xy(w[k + 1])}});
      if (closed) add(Expected{"line", {xy(w.back()), xy(w.front())}});
    } else if (l.rfind("ARRAY ", 0) == 0 && cut(l.substr(6), "  R ", before, after)) {
      // "p  R  n d": n columns at spacing d; "p  R n  d": n rows.
      bool columns = after.rfind(" ", 0) == 0;
      std::string count, step;
      bool ok = columns ? cut(after.substr(1), " ", count, step) : cut(after, "  ", count, step);
      EXPECT_TRUE(ok) << "line " << number;
      EXPECT_EQ(last_line.size(), 1u) << "ARRAY without a line before it, line " << number;
      for (int k = 1; ok && k < std::stoi(count) && !last_line.empty(); ++k) {
        Expected copy = last_line[0];
        for (auto& p : copy.points) (columns ? p.first : p.second) += k * std::stod(step);
        copy.line = number;
        out.back().elements.push_back(copy);
      }
    } else if (l == "PLINE 25,20 W 0 0") {
      Expected e{"polyline", {{25, 20}}};
      for (++i; !lines[i].empty(); ++i) e.points.push_back(xy(lines[i]));
      add(e);
    } else if (l.rfind("PLINE ", 0) == 0 && cut(l.substr(6), " W ", before, after)) {
      // The loss part of a bar: "PLINE xc,150 W dx  xc,yl".
      std::string width, end;
      EXPECT_TRUE(cut(after, "  ", width, end)) << "line " << number;
      Expected e{"polygon", {xy(before), xy(end)}};
      e.width = std::stod(width);
      add(e);
    } else if (l.rfind("TEXT C ", 0) == 0 && words(l).size() == 4) {
      // The value of a rainfall bar: rotation and text on the next line.
      std::vector<std::string> w = words(l);
      Expected e{"text", {xy(w[2])}};
      e.height = std::stod(w[3]);
      e.anchor = "middle";
      const std::string& next = lines[++i];
      if (next.rfind("0 ", 0) != 0) {
        ADD_FAILURE() << "line " << i + 1 << " should hold the rotation 0 and the value: " << next;
        continue;
      }
      e.text = next.substr(2);
      add(e);
    } else if ((l.rfind("TEXT ", 0) == 0 && text_body(l.substr(5), text)) ||
               (l.rfind(" ", 0) == 0 && text_body(l.substr(1), text))) {
      add(text);
    } else {
      ADD_FAILURE() << "line " << number << " is none of the documented drawing lines: " << l;
    }
  }
  return out;
}

void compare(const ScriptDrawing& script, const std::string& svg) {
  std::vector<Element> got = drawn(svg);
  ASSERT_EQ(got.size(), script.elements.size()) << script.name;
  for (std::size_t k = 0; k < got.size(); ++k) {
    const Expected& e = script.elements[k];
    const Element& g = got[k];
    SCOPED_TRACE(script.name + ", element " + std::to_string(k) + " from script line " + std::to_string(e.line));
    EXPECT_EQ(g.at("data-line"), std::to_string(e.line));
    if (e.tag == "line") {
      ASSERT_EQ(g.tag, "line");
      EXPECT_NEAR(g.num("x1"), e.points[0].first, kTol);
      EXPECT_NEAR(g.num("y1"), e.points[0].second, kTol);
      EXPECT_NEAR(g.num("x2"), e.points[1].first, kTol);
      EXPECT_NEAR(g.num("y2"), e.points[1].second, kTol);
      EXPECT_EQ(g.at("stroke"), e.colour);
    } else if (e.tag == "polyline") {
      ASSERT_EQ(g.tag, "polyline");
      auto pts = points_of(g);
      ASSERT_EQ(pts.size(), e.points.size());
      for (std::size_t j = 0; j < pts.size(); ++j) {
        EXPECT_NEAR(pts[j].first, e.points[j].first, kTol);
        EXPECT_NEAR(pts[j].second, e.points[j].second, kTol);
      }
      EXPECT_EQ(g.at("stroke"), e.colour);
    } else if (e.tag == "polygon") {
      ASSERT_EQ(g.tag, "polygon");
      auto corners = points_of(g);
      ASSERT_EQ(corners.size(), 4u);
      double x = e.points[0].first;
      double half = e.width / 2;
      EXPECT_NEAR(std::min({corners[0].first, corners[1].first, corners[2].first, corners[3].first}), x - half, kTol);
      EXPECT_NEAR(std::max({corners[0].first, corners[1].first, corners[2].first, corners[3].first}), x + half, kTol);
      EXPECT_NEAR(std::max({corners[0].second, corners[2].second}), e.points[0].second, kTol);
      EXPECT_NEAR(std::min({corners[0].second, corners[2].second}), e.points[1].second, kTol);
      EXPECT_EQ(g.at("fill"), e.colour);
    } else {
      ASSERT_EQ(g.tag, "text");
      Placement p = placement_of(g);
      EXPECT_NEAR(p.x, e.points[0].first, kTol);
      EXPECT_NEAR(p.y, e.points[0].second, kTol);
      EXPECT_NEAR(p.rotation, e.rotation, kTol);
      EXPECT_NEAR(g.num("font-size"), e.height / 0.7, 1e-5);
      EXPECT_EQ(g.at("text-anchor"), e.anchor);
      EXPECT_EQ(euc(g.text), e.text);
      EXPECT_EQ(g.at("fill"), e.colour);
    }
  }
}

TEST(ViewExample, EveryDrawingOfTheExampleDeckMatchesItsScript) {
  TempDir dir;
  std::filesystem::copy_file(
      std::filesystem::path(RUVEN_TEST_DATA).parent_path().parent_path() / "examples" / "RIVER.DAT", dir / "RIVER.DAT");
  ProcessResult run = run_ruven(dir.path(), "RIVER\nY\n\n");
  ASSERT_EQ(run.exit_status, 0) << run.out << run.err;
  std::string script = read_file(dir / "RIVER.SCR");
  if (script.empty()) GTEST_SKIP() << "ruven writes no drawing script yet";

  std::vector<ScriptDrawing> drawings = read_script(split_lines(script));
  // Each point's unit-hydrograph drawing, then the flood drawings its point
  // record asks for: rainfalls 1 and 3 of point 1, rainfall 2 of points 2
  // and 3, rainfall 1 of point 4.
  std::vector<std::string> names;
  for (const auto& d : drawings) names.push_back(d.name);
  EXPECT_EQ(names, (std::vector<std::string>{"RIVERA", "RIVERAA", "RIVERAC", "RIVERB", "RIVERBB", "RIVERC", "RIVERCB",
                                             "RIVERD", "RIVERDA"}));

  ViewResult view = run_view(dir.path(), {"--html", "RIVER.SCR"});
  ASSERT_EQ(view.exit_status, 0) << view.err;
  EXPECT_EQ(view.err, "");
  for (const ScriptDrawing& d : drawings) {
    std::string svg = read_file(dir / (d.name + ".svg"));
    ASSERT_FALSE(svg.empty()) << d.name;
    EXPECT_NE(svg.find("viewBox=\"0 0 250 160\""), std::string::npos) << d.name;
    compare(d, svg);
  }
  std::string html = read_file(dir / "RIVER.html");
  for (const std::string& name : names) EXPECT_NE(html.find("figure id=\"drawing-" + name + "\""), std::string::npos);
  EXPECT_NE(html.find("<h1>SAMPLE BASIN DESIGN FLOOD STUDY</h1>"), std::string::npos);
}

TEST(ViewExample, DeckInAFolderWithABlankKeepsItsDrawingNames) {
  // The run writes names holding a blank in double quotes; the viewer reads
  // each as one name and saves the drawings under their last component.
  TempDir dir;
  std::filesystem::create_directory(dir / "my deck");
  std::filesystem::copy_file(
      std::filesystem::path(RUVEN_TEST_DATA).parent_path().parent_path() / "examples" / "RIVER.DAT",
      dir / "my deck" / "RIVER.DAT");
  ProcessResult run = run_ruven(dir.path(), "my deck/RIVER\nY\n\n");
  ASSERT_EQ(run.exit_status, 0) << run.out << run.err;
  std::string script = read_file(dir / "my deck" / "RIVER.SCR");
  ASSERT_NE(script.find("1 \"my deck/RIVERA\"\r\n"), std::string::npos);

  ViewResult view = run_view(dir.path(), {"--html", "my deck/RIVER.SCR"});
  ASSERT_EQ(view.exit_status, 0) << view.err;
  EXPECT_EQ(view.err, "");
  std::string listed;
  for (const char* name :
       {"RIVERA", "RIVERAA", "RIVERAC", "RIVERB", "RIVERBB", "RIVERC", "RIVERCB", "RIVERD", "RIVERDA"})
    listed += std::string("my deck/") + name + ".svg\n";
  EXPECT_EQ(view.out, listed + "my deck/RIVER.html\n");
  EXPECT_NE(read_file(dir / "my deck" / "RIVER.html").find("figure id=\"drawing-RIVERDA\""), std::string::npos);
}

}  // namespace
}  // namespace ruven::testing

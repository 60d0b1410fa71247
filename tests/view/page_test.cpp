// The HTML page of a deck: the summary file read by its fixed columns (lines
// written by hand from the summary layouts), the drawings of each point
// inline, everything in UTF-8 and nothing fetched from outside the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"
#include "view_support.h"

namespace ruven::testing {
namespace {

std::string padded(std::string s, std::size_t width) {
  s.resize(width, ' ');
  return s;
}

// A summary file of two points, the first with return periods, the second
// with measured storms; written from the documented layouts.
std::string summary_file() {
  return crlf({
      "V.A.R.D  Presentation" + std::string(38, ' ') + "RUN DATE : 2026/12/17",
      "",
      std::string(27, ' ') + "** SUMMARY OF DESIGN RUNOFF CALCULATION **",
      "",
      " " + euc("▩") + " NAME OF PROJECT : " + padded("SAMPLE BASIN DESIGN FLOOD STUDY", 60),
      "",
      "  " + euc("◈") + " CAL. POINT : " + padded("SITE-1 DAM", 20),
      "     AREA OF BASIN  =   30.50 (Km2),  CHANNEL LENGTH  =   10.00 (Km )",
      // 4X,"<R.PERIOD>  ",3(I7," YR")
      "    <R.PERIOD>       50 YR    100 YR    200 YR",
      // 5X,"합리식 f",I2,1X,3F10.2
      "     " + euc("합리식") + " f70     517.56    595.72    671.77",
      // 5X,A11,3F10.2 (a peak too large for F10.2 is written as asterisks)
      "     NAKAYASU       256.37    308.88**********",
      "",
      "  " + euc("◈") + " CAL. POINT : " + padded("DAM SITE", 20),
      "     AREA OF BASIN  =    5.25 (Km2),  CHANNEL LENGTH  =    3.10 (Km )",
      // 4X,"<REAL-RAIN> ",2(1X,A9)
      "    <REAL-RAIN>  1998.8.5  STORM-B  ",
      "     CLARK           12.50     14.75",
  });
}

std::vector<std::string> drawing(const std::string& name, const std::string& colour) {
  return {"1 " + name,
          "COLOR 7",
          "LIMITS 0,0 250.000,160 ZOOM A",
          "LINE 0,0 0,160 250.000,160 250.000,0 C",
          "COLOR " + colour,
          "PLINE 25,20 W 0 0",
          "100,100",
          "200,30",
          "",
          "SAVE " + name};
}

std::string script_of(const std::vector<std::vector<std::string>>& drawings) {
  std::vector<std::string> lines;
  for (const auto& d : drawings) lines.insert(lines.end(), d.begin(), d.end());
  return crlf(lines);
}

std::vector<std::string> figure_order(const std::string& html) {
  std::vector<std::string> ids;
  for (const Element& e : all_elements(html)) {
    if (e.tag == "figure") ids.push_back(e.at("id"));
  }
  return ids;
}

TEST(ViewPage, TitleSummaryTablesAndDrawingsPerPoint) {
  TempDir dir;
  write_file(dir / "DECK.SUM", summary_file());
  write_file(dir / "DECK.SCR", script_of({drawing("DECKA", "1"), drawing("DECKAA", "1"), drawing("DECKAB", "3"),
                                          drawing("DECKB", "5"), drawing("EXTRA", "2"), drawing("DECKAA", "6")}));
  ViewResult r = run_view(dir.path(), {"--html", "DECK.SCR"});
  ASSERT_EQ(r.exit_status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::string html = read_file(dir / "DECK.html");

  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(html.find("<h1>SAMPLE BASIN DESIGN FLOOD STUDY</h1>"), std::string::npos);
  EXPECT_NE(html.find("2026/12/17"), std::string::npos);

  // First point: basin values and the table with its three return periods.
  EXPECT_NE(html.find("<h2>CAL. POINT : SITE-1 DAM</h2>"), std::string::npos);
  EXPECT_NE(html.find("Area of basin 30.50 km<sup>2</sup>, channel length 10.00 km"), std::string::npos);
  EXPECT_NE(html.find("<th>Method</th><th>50 YR</th><th>100 YR</th><th>200 YR</th></tr>"), std::string::npos);
  EXPECT_NE(html.find("<tr><th scope=\"row\">합리식 f70</th><td>517.56</td><td>595.72</td><td>671.77</td></tr>"),
            std::string::npos);
  EXPECT_NE(html.find("<tr><th scope=\"row\">NAKAYASU</th><td>256.37</td><td>308.88</td><td>**********</td></tr>"),
            std::string::npos);
  // Second point: the measured storms' labels head the columns.
  EXPECT_NE(html.find("<h2>CAL. POINT : DAM SITE</h2>"), std::string::npos);
  EXPECT_NE(html.find("<th>Method</th><th>1998.8.5</th><th>STORM-B</th></tr>"), std::string::npos);
  EXPECT_NE(html.find("<tr><th scope=\"row\">CLARK</th><td>12.50</td><td>14.75</td></tr>"), std::string::npos);

  // Drawings: unit graph first, then the flood drawings of the point; the
  // drawing saved twice once (its last version); unmatched names at the end.
  std::vector<std::string> expected = {"drawing-DECKA", "drawing-DECKAA", "drawing-DECKAB", "drawing-DECKB",
                                       "drawing-EXTRA"};
  EXPECT_EQ(figure_order(html), expected);
  EXPECT_LT(html.find("<h2>CAL. POINT : DAM SITE</h2>"), html.find("figure id=\"drawing-DECKB\""));
  EXPECT_LT(html.find("figure id=\"drawing-DECKAB\""), html.find("<h2>CAL. POINT : DAM SITE</h2>"));
  EXPECT_NE(html.find("Flood hydrographs, rainfall 2: 100 YR (DECKAB)"), std::string::npos);
  EXPECT_NE(html.find("Unit hydrographs (DECKA)"), std::string::npos);
  EXPECT_NE(html.find("<h2>Other drawings</h2>"), std::string::npos);
  std::size_t deckaa = html.find("data-drawing=\"DECKAA\"");
  ASSERT_NE(deckaa, std::string::npos);
  EXPECT_NE(html.find("stroke=\"#ff00ff\"", deckaa), std::string::npos);  // colour 6: the later version

  // Inline SVG, no XML declaration inside the page, nothing from outside.
  std::size_t svgs = 0;
  for (const Element& e : all_elements(html)) svgs += e.tag == "svg";
  EXPECT_EQ(svgs, 5u);
  EXPECT_EQ(html.find("<?xml"), std::string::npos);
  for (const char* outside : {"src=", "href=", "url(", "@import", "<link", "<script"})
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
  std::string without_namespace = html;
  for (std::size_t at; (at = without_namespace.find("http://www.w3.org/2000/svg")) != std::string::npos;)
    without_namespace.erase(at, 26);
  EXPECT_EQ(without_namespace.find("http"), std::string::npos);
}

TEST(ViewPage, SummaryFollowsTheScriptsExtension) {
  // ABC.DATA gives ABC.SCRA and ABC.SUMA; the page is ABC.html.
  TempDir dir;
  write_file(dir / "ABC.SUMA", summary_file());
  write_file(dir / "ABC.SCRA", script_of({drawing("ABCA", "1")}));
  ViewResult r = run_view(dir.path(), {"--html", "ABC.SCRA"});
  ASSERT_EQ(r.exit_status, 0) << r.err;
  std::string html = read_file(dir / "ABC.html");
  EXPECT_NE(html.find("<h1>SAMPLE BASIN DESIGN FLOOD STUDY</h1>"), std::string::npos);
  EXPECT_NE(html.find("figure id=\"drawing-ABCA\""), std::string::npos);
}

TEST(ViewPage, WithoutSummaryTheDrawingsStillMakeThePage) {
  TempDir dir;
  write_file(dir / "DECK.SCR", script_of({drawing("DECKA", "1"), drawing("DECKBA", "1")}));
  ViewResult r = run_view(dir.path(), {"--html", "DECK.SCR"});
  ASSERT_EQ(r.exit_status, 0);
  EXPECT_NE(r.err.find("DECK.SUM"), std::string::npos) << r.err;
  std::string html = read_file(dir / "DECK.html");
  EXPECT_NE(html.find("<h1>DECK</h1>"), std::string::npos);
  EXPECT_NE(html.find("No summary file DECK.SUM"), std::string::npos);
  std::vector<std::string> expected = {"drawing-DECKA", "drawing-DECKBA"};
  EXPECT_EQ(figure_order(html), expected);
  EXPECT_NE(html.find("<h2>CAL. POINT : 2</h2>"), std::string::npos);
}

// The mark of point or rainfall n in a drawing name, as the run writes it: a
// letter for 1 to 26, the number itself from 27 on.
std::string mark(int n) { return n <= 26 ? std::string(1, static_cast<char>('A' + n - 1)) : std::to_string(n); }

// A summary of n points, each with one return period and one method.
std::string summary_of_points(int n) {
  std::vector<std::string> lines = {"V.A.R.D  Presentation" + std::string(38, ' ') + "RUN DATE : 2026/12/17",
                                    " " + euc("▩") + " NAME OF PROJECT : " + padded("MANY POINTS", 60)};
  for (int i = 1; i <= n; ++i) {
    lines.push_back("  " + euc("◈") + " CAL. POINT : " + padded("SITE-" + std::to_string(i), 20));
    lines.push_back("     AREA OF BASIN  =    1.00 (Km2),  CHANNEL LENGTH  =    1.00 (Km )");
    lines.push_back("    <R.PERIOD>       50 YR");
    lines.push_back("     NAKAYASU        10.00");
  }
  return crlf(lines);
}

// For each figure of the page, the id of the section it stands in.
std::vector<std::pair<std::string, std::string>> figures_by_section(const std::string& html) {
  std::vector<std::pair<std::string, std::string>> out;
  std::string section;
  for (const Element& e : all_elements(html)) {
    if (e.tag == "section") section = e.has("id") ? e.at("id") : e.at("class");
    if (e.tag == "figure") out.emplace_back(e.at("id"), section);
  }
  return out;
}

TEST(ViewPage, PointsFromTheTwentySeventhOnAreNamedByTheirNumber) {
  // With the summary of 30 points, and without a summary for 300 points
  // (the drawings alone make the sections): every point its own section,
  // id="point-N", with its unit-hydrograph drawing and, for some, a flood
  // drawing; names the run does not write come last.
  struct Case {
    int points;
    bool summary;
  };
  for (Case c : {Case{30, true}, Case{300, false}}) {
    SCOPED_TRACE(std::to_string(c.points) + " points");
    TempDir dir;
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, std::string>> expected;
    auto add = [&](const std::string& name, const std::string& section) {
      lines.push_back("1 " + name);
      lines.push_back("SAVE " + name);
      expected.emplace_back("drawing-" + name, section);
    };
    for (int i = 1; i <= c.points; ++i) {
      std::string section = "point-" + std::to_string(i);
      add("DECK" + mark(i), section);
      if (i == 2 || i == 27 || i == c.points) add("DECK" + mark(i) + "A", section);
    }
    for (const char* other : {"DECK5", "DECK027", "DECK27AB", "DECKa", "RIVER27"}) add(other, "other");
    write_file(dir / "DECK.SCR", crlf(lines));
    if (c.summary) write_file(dir / "DECK.SUM", summary_of_points(c.points));
    ViewResult r = run_view(dir.path(), {"--html", "DECK.SCR"});
    ASSERT_EQ(r.exit_status, 0) << r.err;
    std::string html = read_file(dir / "DECK.html");
    EXPECT_EQ(figures_by_section(html), expected);
    std::size_t sections = 0;
    for (const Element& e : all_elements(html)) sections += e.tag == "section" && e.has("id");
    EXPECT_EQ(sections, static_cast<std::size_t>(c.points));
    if (c.summary) {
      EXPECT_NE(html.find("<h2>CAL. POINT : SITE-27</h2>"), std::string::npos);
      EXPECT_NE(html.find("Flood hydrographs, rainfall 1: 50 YR (DECK27A)"), std::string::npos);
      EXPECT_LT(html.find("<h2>CAL. POINT : SITE-27</h2>"), html.find("figure id=\"drawing-DECK27\""));
    } else {
      EXPECT_NE(html.find("<h2>CAL. POINT : 300</h2>"), std::string::npos);
    }
  }
}

TEST(ViewPage, WithoutHtmlOptionNoPage) {
  TempDir dir;
  write_file(dir / "DECK.SCR", script_of({drawing("DECKA", "1")}));
  ASSERT_EQ(run_view(dir.path(), {"DECK.SCR"}).exit_status, 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "DECKA.svg"));
  EXPECT_FALSE(std::filesystem::exists(dir / "DECK.html"));
}

}  // namespace
}  // namespace ruven::testing

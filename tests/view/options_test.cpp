// The viewer's choices beyond the faithful replay: the paper palette, the
// linetype units the script's LTSCALE stands for, and several scripts or
// deck names on one command line. Scripts written by hand from the lines
// ruven writes (CR LF line ends), run through ruven-view.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/paper_palette.h"
#include "test_support.h"
#include "view/file_names.h"
#include "view_support.h"

namespace ruven::testing {
namespace {

namespace fs = std::filesystem;

// A drawing named `name`: the opening lines (with `ltscale`, or without any
// LTSCALE line when it is empty), then `body`, then the SAVE line.
std::vector<std::string> drawing(const std::string& name, const std::vector<std::string>& body,
                                 const std::string& ltscale = "0.2") {
  std::vector<std::string> lines = {"1 " + name, "COLOR 7"};
  if (!ltscale.empty()) lines.push_back("LTSCALE " + ltscale);
  lines.insert(lines.end(), {"FILL ON", "LINETYPE S CONTINUOUS", "", "LIMITS 0,0 250.000,160 ZOOM A"});
  lines.insert(lines.end(), body.begin(), body.end());
  lines.push_back("SAVE " + name);
  return lines;
}

// ---- The paper palette ----

// Lines and texts in colours 2 (yellow), 4 (cyan) and 7 (white); the grid of
// ruven's graphs (a long line copied by ARRAY), a tick copied the same way, a
// coloured copy and a dashed line.
// clang-format off
const std::vector<std::string> kColoured = {
    "COLOR 2", "LINE", "10,10", "20,10", "", "TEXT 10,12 2.5 0 two",
    "COLOR 4", "LINE", "10,20", "20,20", "", "TEXT 10,22 2.5 0 four",
    "COLOR 7", "LINE", "10,30", "20,30", "", "TEXT 10,32 2.5 0 seven",
    // The discharge axis and its grid: 132 units, copied twice 50 apart.
    "LINE", "25,18", "25,150", "", "ARRAY L  R  3 50",
    // A tick of 1.2 units copied 3 times.
    "LINE", "25,20", "23.8,20", "", "ARRAY L  R 4  5",
    // A coloured line copied: its colour stays.
    "COLOR 1", "LINE", "40,40", "240,40", "", "ARRAY L  R 2  10",
    "COLOR 7", "LINETYPE S DASHED", "", "LINE", "30,50", "60,50", ""};
// clang-format on

struct PaperPicture {
  ViewResult run;
  std::vector<Element> lines;
  std::vector<Element> texts;
  std::string svg;
};

PaperPicture paper_picture(const std::vector<std::string>& options) {
  TempDir dir;
  write_file(dir / "P.SCR", crlf(drawing("P", kColoured)));
  std::vector<std::string> args = options;
  args.push_back("P.SCR");
  PaperPicture p;
  p.run = run_view(dir.path(), args);
  p.svg = read_file(dir / "P.svg");
  std::vector<Element> all = drawn(p.svg);
  p.lines = of_tag(all, "line");
  p.texts = of_tag(all, "text");
  return p;
}

TEST(ViewPaper, ColoursThroughThePaperPaletteTextsInInkGridLight) {
  PaperPicture p = paper_picture({"--paper"});
  ASSERT_EQ(p.run.exit_status, 0) << p.run.err;
  ASSERT_EQ(p.lines.size(), 3u + 3u + 4u + 2u + 1u);
  const std::string yellow(paper_colour(2)), cyan(paper_colour(4)), red(paper_colour(1));
  const std::string ink(kPaperInk), grid(kPaperGrid);
  // The palette darkens yellow and cyan and draws white as black.
  ASSERT_NE(yellow, "#ffff00");
  ASSERT_NE(cyan, "#00ffff");
  ASSERT_EQ(std::string(paper_colour(7)), ink);
  ASSERT_NE(grid, ink);

  EXPECT_EQ(p.lines[0].at("stroke"), yellow);
  EXPECT_EQ(p.lines[1].at("stroke"), cyan);
  EXPECT_EQ(p.lines[2].at("stroke"), ink);
  // Every text in ink, whatever its colour number.
  ASSERT_EQ(p.texts.size(), 3u);
  for (const Element& t : p.texts) EXPECT_EQ(t.at("fill"), ink) << t.text;
  // The axis in ink, its two copies (the grid) light.
  EXPECT_EQ(p.lines[3].at("stroke"), ink);
  EXPECT_EQ(p.lines[4].at("stroke"), grid);
  EXPECT_EQ(p.lines[5].at("stroke"), grid);
  // Ticks, copied or not, in ink.
  for (std::size_t i = 6; i < 10; ++i) EXPECT_EQ(p.lines[i].at("stroke"), ink) << i;
  // A coloured copy keeps its colour.
  EXPECT_EQ(p.lines[10].at("stroke"), red);
  EXPECT_EQ(p.lines[11].at("stroke"), red);
  // The white sheet.
  std::vector<Element> rects = of_tag(all_elements(p.svg), "rect");
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].at("fill"), "#ffffff");
}

TEST(ViewPaper, OnlyTheColoursDifferFromTheReplay) {
  // The same elements with the same geometry and dashes; the screen colours
  // stay the replay's own.
  PaperPicture screen = paper_picture({});
  PaperPicture paper = paper_picture({"--paper"});
  ASSERT_EQ(screen.run.exit_status, 0) << screen.run.err;
  EXPECT_EQ(screen.lines[0].at("stroke"), "#ffff00");
  EXPECT_EQ(screen.lines[4].at("stroke"), "#000000");
  EXPECT_EQ(screen.texts[0].at("fill"), "#ffff00");
  ASSERT_EQ(screen.lines.size(), paper.lines.size());
  for (std::size_t i = 0; i < screen.lines.size(); ++i) {
    Element a = screen.lines[i];
    Element b = paper.lines[i];
    a.attr.erase("stroke");
    b.attr.erase("stroke");
    EXPECT_EQ(a.attr, b.attr) << i;
  }
  // The dashed line: DASHED (0.5 -0.25 inch) in millimetres times LTSCALE 0.2.
  EXPECT_EQ(paper.lines.back().at("stroke-dasharray"), "2.54 1.27");
}

TEST(ViewPaper, ThePageOnPaper) {
  TempDir dir;
  write_file(dir / "P.SCR", crlf(drawing("PA", kColoured)));
  ViewResult r = run_view(dir.path(), {"--html", "--paper", "P.SCR"});
  ASSERT_EQ(r.exit_status, 0) << r.err;
  std::string html = read_file(dir / "P.html");
  // The inline drawing on the paper palette, the page's texts in ink and its
  // rules in the grid colour; none of the screen page's blue.
  EXPECT_NE(html.find("stroke=\"" + std::string(paper_colour(2)) + "\""), std::string::npos);
  EXPECT_EQ(html.find("#ffff00"), std::string::npos);
  EXPECT_NE(html.find("color: " + std::string(kPaperInk)), std::string::npos);
  EXPECT_NE(html.find("solid " + std::string(kPaperGrid)), std::string::npos);
  EXPECT_EQ(html.find("#1f3a93"), std::string::npos);
  // The page as the picture file has it.
  std::string svg = read_file(dir / "PA.svg");
  std::string body = svg.substr(svg.find("<title>"));
  EXPECT_NE(html.find(body), std::string::npos);
}

// ---- The linetype units from LTSCALE ----

struct LtscaleCase {
  std::string ltscale;  // empty: no LTSCALE line
  std::vector<std::string> options;
  std::string dashes;  // DASHED: 0.5 dash, 0.25 gap (inches)
  std::string reason;
};

TEST(ViewLinetype, UnitsFollowTheScriptsLtscale) {
  const std::vector<LtscaleCase> cases = {
      {"10", {}, "5 2.5", "older CAD versions: inch patterns, 0.5 x 10"},
      {"10", {"--inch-linetypes"}, "5 2.5", "the option agrees"},
      {"0.2", {}, "2.54 1.27", "version 14 on: millimetres, 0.5 x 25.4 x 0.2"},
      {"0.2", {"--inch-linetypes"}, "0.1 0.05", "the option still asks for inches: 0.5 x 0.2"},
      {"", {}, "12.7 6.35", "no LTSCALE: scale 1 in millimetres, as before"},
      {"5", {}, "63.5 31.75", "a scale ruven does not write: millimetres"},
  };
  for (const LtscaleCase& c : cases) {
    SCOPED_TRACE(c.reason);
    TempDir dir;
    write_file(dir / "T.SCR", crlf(drawing("T", {"LINETYPE S DASHED", "", "LINE", "1,1", "2,2", ""}, c.ltscale)));
    std::vector<std::string> args = c.options;
    args.push_back("T.SCR");
    ViewResult r = run_view(dir.path(), args);
    ASSERT_EQ(r.exit_status, 0) << r.err;
    std::vector<Element> lines = of_tag(drawn(read_file(dir / "T.svg")), "line");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].at("stroke-dasharray"), c.dashes);
  }
}

TEST(ViewLinetype, AnOlderVersionsScriptNeedsNoOption) {
  // ruven's own script for an older CAD version (LTSCALE 10): the pictures
  // are those --inch-linetypes gives, byte for byte, and they are dashed.
  TempDir dir;
  fs::copy_file(fs::path(RUVEN_TEST_DATA).parent_path().parent_path() / "examples" / "RIVER.DAT", dir / "RIVER.DAT");
  ProcessResult run = run_ruven(dir.path(), "", {"--cad-version=old", "RIVER"});
  ASSERT_EQ(run.exit_status, 0) << run.out << run.err;
  ASSERT_NE(read_file(dir / "RIVER.SCR").find("LTSCALE 10\r\n"), std::string::npos);
  fs::create_directory(dir / "inch");
  fs::copy_file(dir / "RIVER.SCR", dir / "inch" / "RIVER.SCR");
  ASSERT_EQ(run_view(dir.path(), {"RIVER.SCR"}).exit_status, 0);
  ASSERT_EQ(run_view(dir / "inch", {"--inch-linetypes", "RIVER.SCR"}).exit_status, 0);
  std::size_t dashed = 0;
  for (const char* name : {"RIVERA", "RIVERAA", "RIVERB", "RIVERDA"}) {
    std::string svg = read_file(dir / (std::string(name) + ".svg"));
    ASSERT_FALSE(svg.empty()) << name;
    EXPECT_EQ(svg, read_file(dir / "inch" / (std::string(name) + ".svg"))) << name;
    dashed += svg.find("stroke-dasharray") != std::string::npos;
  }
  EXPECT_GT(dashed, 0u);
}

// ---- Several scripts and deck names ----

TEST(ViewScripts, TheScriptOfANameAsRuvenNamesItsFiles) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"RIVER", "RIVER.SCR"},
      {"RIVER.DAT", "RIVER.SCR"},
      {"RIVER.SCR", "RIVER.SCR"},
      {"river.scr", "river.scr"},  // the script's own extension in any case
      {"ABC.TXT", "ABC.SCR"},
      {"ABC.D", "ABC.SCR"},
      {"ABC.DATA", "ABC.SCRA"},  // the tail after the four bytes stays
      {"ABC.SCRA", "ABC.SCRA"},
      {"A.B.C", "A.SCR"},  // the base ends at the first period
      {"data.v2/RIVER", "data.v2/RIVER.SCR"},
      {"./RIVER.DAT", "./RIVER.SCR"},
      {"deck/", "deck/"},  // no base name: as given
      {".SCR", ".SCR"},
  };
  for (const auto& [given, script] : cases) EXPECT_EQ(view::script_name_for(given), script) << given;
}

std::vector<std::string> one_line(const std::string& name) { return drawing(name, {"LINE", "1,1", "2,2", ""}); }

TEST(ViewScripts, EachScriptItsPicturesAMissingOneNamedTheOthersDrawn) {
  TempDir dir;
  fs::create_directory(dir / "deck");
  write_file(dir / "A.SCR", crlf(one_line("A1")));
  write_file(dir / "deck" / "B.SCR", crlf(one_line("B1")));
  write_file(dir / "ABC.SCRA", crlf(one_line("ABCA")));
  ViewResult r = run_view(dir.path(), {"A.SCR", "MISSING", "deck/B.DAT", "ABC.DATA"});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_NE(r.err.find("cannot read the script MISSING.SCR"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "A1.svg\ndeck/B1.svg\nABCA.svg\n");
  EXPECT_TRUE(fs::exists(dir / "deck" / "B1.svg"));
  EXPECT_TRUE(fs::exists(dir / "ABCA.svg"));

  // All there: exit status 0, and a script named twice is drawn once.
  ViewResult again = run_view(dir.path(), {"A", "A.SCR", "deck/B"});
  EXPECT_EQ(again.exit_status, 0) << again.err;
  EXPECT_EQ(again.out, "A1.svg\ndeck/B1.svg\n");
  EXPECT_EQ(again.err, "");
}

TEST(ViewScripts, AScriptThatCannotBeReadLetsTheNextGo) {
  // A folder where the script should be, then a script that draws.
  TempDir dir;
  fs::create_directory(dir / "BAD.SCR");
  write_file(dir / "A.SCR", crlf(one_line("A1")));
  ViewResult r = run_view(dir.path(), {"BAD", "A"});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_NE(r.err.find("cannot read the script BAD.SCR"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "A1.svg\n");
}

struct EchoCase {
  const char* why;
  std::vector<std::pair<std::string, std::string>> files;  // name, content
  std::vector<std::string> args;
  std::string err;
};

// A name from the command line reaches the terminal with its control bytes
// (an escape sequence, a carriage return, a bell) as blanks, in every
// message that echoes it: they would act on the terminal.
TEST(ViewScripts, ControlBytesOfTheNamesGivenAreBlankedInMessages) {
  const std::string draws = crlf({"1 D", "LINE 0,0 1,1", "", "CIRCLE 5,5 1", "SAVE D"});
  const std::vector<EchoCase> cases = {
      {"a script that is not there",
       {},
       {"\x1b[31mX.SCR"},
       "ruven-view: cannot read the script  [31mX.SCR: No such file or directory\n"},
      {"an unknown option",
       {},
       {"--\x1b]0;T\x07"},
       "ruven-view: unknown option: -- ]0;T \nTry 'ruven-view --help' for more information.\n"},
      {"the warnings of a script and its missing summary",
       {{"A\x1b[2J\rB.SCR", draws}},
       {"--html", "A\x1b[2J\rB.SCR"},
       "ruven-view: A [2J B.SCR line 4: CIRCLE is not a command of the drawing scripts; its line is skipped: "
       "\"CIRCLE 5,5 1\"\n"
       "ruven-view: No summary file A [2J B.SUM beside the script (No such file or directory): the peaks are "
       "not shown.\n"},
      {"a picture of one script replaced by another's",
       {{"A\x1b.SCR", crlf({"1 D", "SAVE D"})}, {"A\x1b.SCRA", crlf({"1 D", "SAVE D"})}},
       {"A\x1b.SCR", "A\x1b.SCRA"},
       "ruven-view: D.svg of A .SCRA replaces the one written for A .SCR\n"},
      {"a script's name that gives no page",
       {{".\x1b.SCR", draws}},
       {"--html", ".\x1b.SCR"},
       "ruven-view: the script's name . .SCR gives no name for the page\n"},
  };
  for (const EchoCase& c : cases) {
    SCOPED_TRACE(c.why);
    TempDir dir;
    for (const auto& [name, content] : c.files) write_file(dir / name, content);
    ViewResult r = run_view(dir.path(), c.args);
    EXPECT_EQ(r.err, c.err);
  }
}

TEST(ViewScripts, ADeckWithAndWithoutATailShareTheirFilesAndTheRunSaysSo) {
  // ABC.SCR and ABC.SCRA name their drawings alike and both pages ABC.html:
  // the later script's files replace the earlier's, each named once.
  TempDir dir;
  write_file(dir / "ABC.SCR", crlf(one_line("ABCA")));
  write_file(dir / "ABC.SCRA", crlf(drawing("ABCA", {"COLOR 1", "LINE", "1,1", "2,2", ""})));
  ViewResult r = run_view(dir.path(), {"--html", "ABC", "ABC.DATA"});
  EXPECT_EQ(r.exit_status, 0) << r.err;
  EXPECT_NE(r.err.find("ABCA.svg of ABC.SCRA replaces the one written for ABC.SCR"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("ABC.html of ABC.SCRA replaces the one written for ABC.SCR"), std::string::npos) << r.err;
  EXPECT_NE(read_file(dir / "ABC.html").find("#ff0000"), std::string::npos);
}

// The command line as ruven's: --help and --version answer on standard
// output and end the run (--help wins), an unknown option or no script is
// refused with exit status 2 and a pointer to --help, and after -- every
// argument is a script, even one that starts with a dash.
TEST(ViewCommandLine, HelpVersionAndRefusals) {
  TempDir dir;
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out_starts;
    std::string err_starts;
  };
  for (const Case& c : std::vector<Case>{
           {{"--version"}, 0, "ruven-view 3.0 ", ""},
           {{"--version", "--help"}, 0, "Usage: ruven-view [OPTION]... SCRIPT...\n", ""},
           {{"--help", "A.SCR"}, 0, "Usage: ruven-view", ""},
           {{"--bogus", "A.SCR"}, 2, "", "ruven-view: unknown option: --bogus\nTry 'ruven-view --help'"},
           {{}, 2, "", "ruven-view: no script named\nTry 'ruven-view --help'"},
       }) {
    ViewResult r = run_view(dir.path(), c.args);
    EXPECT_EQ(r.exit_status, c.status) << c.args.size();
    EXPECT_EQ(r.out.rfind(c.out_starts, 0), 0u) << r.out;
    EXPECT_EQ(r.err.rfind(c.err_starts, 0), 0u) << r.err;
  }
  ViewResult dashed = run_view(dir.path(), {"--", "-odd"});
  EXPECT_EQ(dashed.exit_status, 1);
  EXPECT_NE(dashed.err.find("-odd.SCR"), std::string::npos) << dashed.err;
}

}  // namespace
}  // namespace ruven::testing

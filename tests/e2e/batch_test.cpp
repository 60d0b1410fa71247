// Batch work from the command line against the dialogue, the CSV tables
// against the documented files, and the README's example commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/encoding.h"
#include "core/format.h"
#include "test_support.h"

namespace ruven::testing {
namespace {

namespace fs = std::filesystem;

// Two levels up from the test data is the folder that holds README.md, so /r/tests/data gives
// /r/examples; the README test finds its file as the parent of this path.
const fs::path kExamples = fs::path(RUVEN_TEST_DATA).parent_path().parent_path() / "examples";

// The source is RIVER.DAT whatever `name` says: `name` sets just the copy's name, so OTHER.DAT is
// the same deck under a second name.
void copy_example(const fs::path& to, const std::string& name = "RIVER.DAT") {
  fs::copy_file(kExamples / "RIVER.DAT", to / name, fs::copy_options::overwrite_existing);
}

// Neighbouring separators give an empty piece, but a separator at the very end gives none, so a
// file ending in CRLF yields no empty last line. `sep` must not be empty, or `pos` would stop
// advancing and the loop would not end.
std::vector<std::string> split(const std::string& text, const std::string& sep) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (true) {
    std::size_t next = text.find(sep, pos);
    if (next == std::string::npos) {
      if (pos < text.size()) out.push_back(text.substr(pos));
      return out;
    }
    out.push_back(text.substr(pos, next - pos));
    pos = next + sep.size();
  }
}

std::vector<std::string> csv_fields(const std::string& row) {
  // The tables here hold no quoted commas, so a plain split will do (empty
  // trailing fields included).
  std::vector<std::string> out = split(row, ",");
  // split drops the empty piece after a final comma, so it is put back: "a," comes out of split as
  // one piece and leaves here as two fields.
  if (!row.empty() && row.back() == ',') out.push_back("");
  if (row.size() >= 2 && row.compare(row.size() - 2, 2, ",,") == 0) out.push_back("");
  return out;
}

std::string F(float v, int w, int d) {
  std::string s;
  format_real(s, v, w, d);
  return s;
}

TEST(Batch, TwoDecksGiveTheSameFilesAsTheDialogue) {
  TempDir dialogue;
  TempDir batch;
  for (const fs::path& dir : {dialogue.path(), batch.path()}) {
    copy_example(dir, "RIVER.DAT");
    copy_example(dir, "OTHER.DAT");
  }
  // N answers the CAD question, which is asked once after the first deck name, so OTHER follows
  // with no answer of its own; the empty line ends the dialogue. The batch run must choose the
  // matching --cad-version, or the .SCR files would differ.
  ProcessResult d = run_ruven(dialogue.path(), "RIVER\nN\nOTHER\n\n");
  ProcessResult b = run_ruven(batch.path(), "", {"--cad-version=old", "RIVER", "OTHER"});
  ASSERT_EQ(d.exit_status, 0) << d.out;
  ASSERT_EQ(b.exit_status, 0) << b.out;
  for (const char* name : {"RIVER.OUT", "RIVER.SUM", "RIVER.SCR", "OTHER.OUT", "OTHER.SUM", "OTHER.SCR"}) {
    std::string expected = read_file(dialogue / name);
    // Two empty results would compare equal, so the dialogue's file must hold something first.
    EXPECT_FALSE(expected.empty()) << name;
    EXPECT_EQ(read_file(batch / name), expected) << name << ": " << diff(expected, read_file(batch / name));
  }
  EXPECT_EQ(b.out.find("INPUT FILE NAME (*.DAT)"), std::string::npos) << "no prompt in batch work";
  EXPECT_EQ(b.out.find("(Y/N)"), std::string::npos) << "no CAD question in batch work";
  EXPECT_NE(b.out.find("THANK YOU"), std::string::npos);
  EXPECT_NE(b.out.find("1. INPUT   FILE NAME  :  OTHER.DAT"), std::string::npos);
}

TEST(Batch, CadVersionSetsTheLinetypeScale) {
  TempDir dir;
  copy_example(dir.path());
  ASSERT_EQ(run_ruven(dir.path(), "", {"--cad-version=old", "RIVER"}).exit_status, 0);
  // Read before the second run, which writes RIVER.SCR again in the same folder.
  std::string old_script = read_file(dir / "RIVER.SCR");
  // The line ends on both sides make this a whole-line match, so a scale of 100 would not pass for
  // 10.
  EXPECT_NE(old_script.find("\r\nLTSCALE 10\r\n"), std::string::npos);
  EXPECT_EQ(old_script.find("LTSCALE 0.2"), std::string::npos);
  ASSERT_EQ(run_ruven(dir.path(), "", {"RIVER"}).exit_status, 0);
  EXPECT_NE(read_file(dir / "RIVER.SCR").find("\r\nLTSCALE 0.2\r\n"), std::string::npos) << "new is the default";
}

TEST(Batch, AStoppedDeckEndsTheRunWithStatusOne) {
  TempDir dir;
  copy_example(dir.path());
  write_file(dir / "BAD.DAT", "TITLE ONLY\n");
  ProcessResult r = run_ruven(dir.path(), "", {"BAD", "RIVER"});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_FALSE(fs::exists(dir / "RIVER.OUT")) << "the run ends at the stopped deck";
}

// Summary lines of one point: label (11 columns after 5 blanks) -> F10.2 fields.
std::map<std::string, std::vector<std::string>> summary_peaks(const std::string& sum) {
  std::map<std::string, std::vector<std::string>> out;
  for (const std::string& line : split(sum, "\r\n")) {
    // 26 is 5 blanks, 11 label columns and one 10-column figure. Headings such as "    <R.PERIOD>"
    // have their text in the fifth column and drop out here.
    if (line.size() < 26 || line.compare(0, 5, "     ") != 0 || line[5] == ' ') continue;
    // Cut first, convert after: the columns count EUC-KR bytes, two to a Hangul syllable, while
    // UTF-8 takes three and would shift the cut.
    std::string label = euc_kr_to_utf8(line.substr(5, 11));
    label.erase(label.find_last_not_of(' ') + 1);
    while (label.find("  ") != std::string::npos) label.erase(label.find("  "), 1);  // as the tables name it
    std::vector<std::string> values;
    // Figures keep their leading blanks, so whatever is compared with them must be 10 wide too.
    for (std::size_t p = 16; p + 10 <= line.size(); p += 10) values.push_back(line.substr(p, 10));
    // The basin area line is indented like a method row and long enough to pass the test above.
    if (label.rfind("AREA OF", 0) == 0) continue;
    // A label met again replaces the earlier row, so the caller passes the text of one point only.
    out[label] = values;
  }
  return out;
}

TEST(Csv, PeaksEqualTheSummaryAndHydrographsTheReport) {
  TempDir dir;
  copy_example(dir.path());
  ASSERT_EQ(run_ruven(dir.path(), "", {"--csv", "RIVER"}).exit_status, 0);
  std::string peaks = read_file(dir / "RIVER-peaks.csv");
  std::string hydros = read_file(dir / "RIVER-hydrographs.csv");
  // The column order is pinned here because the checks below pick fields by index.
  ASSERT_EQ(peaks.rfind("point,method,rainfall_index,return_period_yr,rainfall_label,peak_m3s,time_of_peak_h,"
                        "volume_million_m3\r\n",
                        0),
            0u);
  ASSERT_EQ(hydros.rfind("point,method,rainfall_index,return_period_yr,rainfall_label,kind,time_h,discharge_m3s\r\n", 0),
            0u);

  // Every summary figure of the first point equals a peak row rounded as F10.2.
  std::string sum = read_file(dir / "RIVER.SUM");
  // Cuts at the second point title. With a single point the search gives npos and the whole text
  // stays.
  std::string first_point = sum.substr(0, sum.find(euc("◈ CAL. POINT"), sum.find(euc("◈ CAL. POINT")) + 1));
  std::map<std::string, std::vector<std::string>> expected = summary_peaks(first_point);
  ASSERT_FALSE(expected.empty());
  std::map<std::string, std::vector<std::string>> from_csv;
  std::string point;
  for (const std::string& row : split(peaks, "\r\n")) {
    std::vector<std::string> f = csv_fields(row);
    if (f.size() < 8 || f[0] == "point") continue;
    if (point.empty()) point = f[0];
    if (f[0] != point) break;
    std::string label = f[1];
    EXPECT_EQ(label.find("  "), std::string::npos) << "the summary's padding stays out: " << row;
    // Rows of one method are collected in file order, which must be the order of the summary's
    // rainfall columns.
    from_csv[label].push_back(F(std::stof(f[5]), 10, 2));
    // The Kajiyama and rational formulas give a peak but no hydrograph, so their time and volume
    // fields must be empty.
    bool hydrograph_method = label != "KAJIYAMA" && label.rfind("합리식", 0) != 0;
    EXPECT_EQ(f[6].empty(), !hydrograph_method) << row;
    EXPECT_EQ(f[7].empty(), !hydrograph_method) << row;
  }
  for (auto& [label, values] : expected) {
    // The rational label in the summary carries its coefficient (합리식 f70).
    std::string key = label;
    if (!from_csv.count(key)) {
      // Either name may be the longer one: "합리식 f70" finds a CSV label "합리식". If nothing matches,
      // the lookup below yields an empty list and the comparison fails.
      for (auto& [l, v] : from_csv)
        if (label.find(l) == 0 || l.find(label) == 0) key = l;
    }
    EXPECT_EQ(from_csv[key], values) << label;
  }

  // Each hydrograph's own rows, written as F8.2, are the report's table.
  std::string report = read_file(dir / "RIVER.OUT");
  std::size_t table = report.find("[ FLOOD HYDROGRAPH ORDINATES (cms) ]");
  ASSERT_NE(table, std::string::npos);
  std::size_t start = report.find("\r\n", report.find("\r\n", table) + 2) + 2;  // after the hyphen line
  std::size_t end = report.find("\r\n\r\n", start);
  std::string printed;
  // Joined without line ends, the figures form one run of 8-column fields, so the table's line
  // breaks do not matter.
  for (const std::string& line : split(report.substr(start, end - start), "\r\n")) printed += line;
  // The hydrograph starts with a row at t = 0, where nothing runs off yet.
  std::string from_rows;
  std::string first_method;
  std::string first_rain;
  for (const std::string& row : split(hydros, "\r\n")) {
    std::vector<std::string> f = csv_fields(row);
    if (f.size() != 8 || f[0] == "point" || f[0] != point || f[5] != "own") continue;
    // The first "own" row picks the method and rainfall to compare, as the report search above
    // stops at the first table. The row itself is left out of the joined text.
    if (first_method.empty()) {
      first_method = f[1];
      first_rain = f[2];
      EXPECT_EQ(f[6] + "," + f[7], "0,0") << row;
      continue;
    }
    if (f[1] != first_method || f[2] != first_rain) continue;
    from_rows += F(std::stof(f[7]), 8, 2);
  }
  EXPECT_EQ(from_rows, printed);
}

// Runs every command of the README blocks marked as tested, in a copy of
// the examples folder with the built program on the PATH.
TEST(Readme, ExampleCommandsRun) {
  fs::path readme = kExamples.parent_path() / "README.md";
  std::ifstream in(readme);
  ASSERT_TRUE(in) << readme;
  std::vector<std::string> commands;
  std::string line;
  bool tested_next = false;
  bool in_block = false;
  while (std::getline(in, line)) {
    if (line == "<!-- tested -->") {
      tested_next = true;
      continue;
    }
    // A closing fence also clears the marker, so one marker covers one block; fences of unmarked
    // blocks change nothing.
    if (line.rfind("```", 0) == 0) {
      if (in_block) {
        in_block = false;
        tested_next = false;
      } else if (tested_next) {
        in_block = true;
      }
      continue;
    }
    // Each line is a command by itself, so a README command must not run over several lines.
    if (in_block && !line.empty() && line[0] != '#') commands.push_back(line);
  }
  // Guards against a pass with nothing run, should the markers or fences stop matching.
  ASSERT_GE(commands.size(), 4u);
  TempDir dir;
  fs::create_directory(dir / "examples");
  for (const auto& e : fs::directory_iterator(kExamples))
    if (e.path().extension() == ".DAT") fs::copy_file(e.path(), dir / "examples" / e.path().filename());
  // Put first on the PATH below, so the built program is found before an installed one.
  std::string path = fs::path(RUVEN_EXE).parent_path().string();
  for (const std::string& c : commands) {
    // pipefail makes a failure early in a pipe count. Each command gets a new shell but the same
    // folder, so files carry over to later commands while variables do not.
    write_file(dir / "command.sh", "set -e -o pipefail\n" + c + "\n");
    std::string cmd = "cd '" + dir.path().string() + "' && PATH='" + path + "':\"$PATH\" bash command.sh > /dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << c;
  }
}

}  // namespace
}  // namespace ruven::testing

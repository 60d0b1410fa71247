// Whole runs with --durations: each swept peak is the peak of the deck
// edited by hand to that duration, the console's critical duration is the
// largest peak of BASE-critical.csv, points that cannot be swept say why,
// durations beyond the step table are left out, and the documented files
// stay as they are.
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <map>
#include <regex>

#include "core/format.h"
#include "driver/command_line.h"
#include "rain/rainfall.h"
#include "test_support.h"

namespace ruven::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(RUVEN_TEST_DATA).parent_path().parent_path() / "examples";

std::string shortest(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, end);
}

// The storms of the three points of the fixture deck, as the deck gives them.
struct Storms {
  std::string huff_duration = "4";  // h, one-hour steps
  std::string huff_curve = "1 3 3 1";
  std::string huff_depths = "120.0 160.0";  // 50 and 100 yr
  std::string mono_duration = "24";
  std::string mono_peak = "12.0";
  std::string mono_depths = "245.0 318.0";  // 30 and 200 yr
  std::string dens_duration = "24";
  std::string dens_peak = "8.0";
};

const char* const kNetwork =
    "1 0 4\n"
    "1 3 0 0.0\n"
    "0.0 80.0 0.0\n"
    "3.0 95.0 6.0\n"
    "4.0 130.0 8.0\n";

// A Huff point under a rational formula, Nakayasu and a given unit
// hydrograph; a Mononobe point under Kajiyama and Clark; an intensity-formula
// point under a rational formula and the SCS unit hydrograph.
std::string deck(const Storms& s) {
  return std::string("SWEEP TEST BASIN\n") + "SWP-HUFF\n2 1.0 72.0 0 0.0 0 0.0 1 1\nHUFF\n" + s.huff_duration + "\n" +
         s.huff_curve + "\n50 100\n" + s.huff_depths + "\n" + kNetwork +
         "RATI\n0.7 10.0\nNAKA\n41 1 1.0\nUH01\n0 6 8\n1.2 4.5 7.0 5.5 3.7 2.0 1.0 0.4\nNEXT\n"
         "SWP-MONO\n2 1.0 75.0 0 0.0 0 0.0 1 1\nMONO\n" +
         s.mono_duration + " 0.6667 0 " + s.mono_peak + "\n30 200\n" + s.mono_depths + "\n" + kNetwork +
         "KAJI\n3\nCLAR\n31 3 0.5 1.0\nNEXT\n"
         "SWP-DENS\n2 1.0 70.0 0 0.0 0 0.0 1 2\nDENS\n" +
         s.dens_duration + " 0 " + s.dens_peak + "\n80 1 5500.0 40.0 12.0\n100 2 820.0 0.0 0.55\n" + kNetwork +
         "RATI\n0.1 15.0\nSCSU\n21 5 1.0\nSTOP\n";
}

// The Huff point's probability rainfall: 50 and 100 yr at 2, 4, 6, 8 and
// 12 h, the deck's 120 and 160 mm at its 4 h.
std::string depths_file(const std::string& drop = "") {
  std::string text = "duration_h,return_period_yr,depth_mm\n";
  const char* rows[] = {"2,50,80",   "2,100,105", "4,50,120",  "4,100,160", "6,50,140",
                        "6,100,190", "8,50,170",  "8,100,230", "12,50,200", "12,100,270"};
  for (const char* row : rows) {
    if (drop != row) text += std::string(row) + "\n";
  }
  return text;
}

// The Mononobe depth of the deck's total over `hours`, as a hand-edited deck
// writes it: shortest decimals, which read back as the same float.
std::string mono_depths(int hours) {
  return shortest(mononobe_depth(245.0f, 24, 0.6667f, static_cast<float>(hours))) + " " +
         shortest(mononobe_depth(318.0f, 24, 0.6667f, static_cast<float>(hours)));
}

std::vector<std::string> split(const std::string& row) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = row.find(',', start);
    out.push_back(row.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return out;
    start = comma + 1;
  }
}

// The data rows of a CSV table (no field of these tables holds a comma).
std::vector<std::vector<std::string>> rows_of(const fs::path& file) {
  std::vector<std::vector<std::string>> rows;
  const std::vector<std::string> lines = lines_of(read_file(file));
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::string line = lines[i];
    if (!line.empty() && line.back() == '\r') line.pop_back();
    rows.push_back(split(line));
  }
  return rows;
}

ProcessResult run_in(const fs::path& dir, const std::vector<std::string>& args) { return run_ruven(dir, "", args); }

// Each swept peak, time and volume equals the one the deck edited by hand to
// that duration puts in its peaks table: the Huff curve resampled (1 3 3 1
// over 4 h gives 1/2 1/2 over 2 h and the eighths below over 8 h, by hand),
// the depth of the duration, the peak at the same fraction of the storm.
TEST(SweepRuns, EachPeakIsThatOfTheDeckEditedToItsDuration) {
  TempDir dir;
  write_file(dir / "SWEEP.DAT", deck({}));
  write_file(dir / "depths.csv", depths_file());
  const ProcessResult swept = run_in(dir.path(), {"--durations=2,6,8,12", "--depths=depths.csv", "SWEEP"});
  ASSERT_EQ(swept.exit_status, 0) << swept.out;

  struct Edit {
    int huff;   // h
    int other;  // h, of the Mononobe and intensity-formula points
    Storms storms;
  };
  Storms a;  // Huff 2 h, the others 6 h
  a.huff_duration = "2";
  a.huff_curve = "0.5 0.5";
  a.huff_depths = "80 105";
  a.mono_duration = a.dens_duration = "6";
  a.mono_peak = "3";  // 12 * 6 / 24
  a.dens_peak = "2";  // 8 * 6 / 24
  a.mono_depths = mono_depths(6);
  Storms b;  // Huff 8 h, the others 12 h
  b.huff_duration = "8";
  b.huff_curve = "0.0625 0.0625 0.1875 0.1875 0.1875 0.1875 0.0625 0.0625";
  b.huff_depths = "170 230";
  b.mono_duration = b.dens_duration = "12";
  b.mono_peak = "6";
  b.dens_peak = "4";
  b.mono_depths = mono_depths(12);

  // (point, method, return period, duration) -> peak, time, volume
  std::map<std::vector<std::string>, std::vector<std::string>> sweep_rows;
  for (const auto& r : rows_of(dir / "SWEEP-critical.csv")) {
    ASSERT_EQ(r.size(), 7u);
    sweep_rows[{r[0], r[1], r[2], r[3]}] = {r[4], r[5], r[6]};
  }
  int compared = 0;
  for (const Edit& e : {Edit{2, 6, a}, Edit{8, 12, b}}) {
    TempDir edited;
    write_file(edited / "EDIT.DAT", deck(e.storms));
    const ProcessResult run = run_in(edited.path(), {"--csv", "EDIT"});
    ASSERT_EQ(run.exit_status, 0) << run.out;
    for (const auto& r : rows_of(edited / "EDIT-peaks.csv")) {
      const std::string duration = std::to_string(r[0] == "SWP-HUFF" ? e.huff : e.other);
      const auto it = sweep_rows.find({r[0], r[1], r[3], duration});
      ASSERT_NE(it, sweep_rows.end()) << r[0] << " " << r[1] << " " << r[3] << " at " << duration << " h";
      EXPECT_EQ(it->second, (std::vector<std::string>{r[5], r[6], r[7]}))
          << r[0] << " " << r[1] << " " << r[3] << " yr at " << duration << " h";
      compared += 1;
    }
  }
  // Huff: 3 methods, mono: 2, dens: 2; two rainfalls each, two decks.
  EXPECT_EQ(compared, 2 * 2 * (3 + 2 + 2));
}

// The console names, per method and return period, the duration of the
// largest peak in BASE-critical.csv and that peak, and the deck's own peak
// from the summary beside it.
TEST(SweepRuns, TheCriticalDurationIsThatOfTheLargestPeak) {
  TempDir dir;
  fs::copy_file(kExamples / "RIVER.DAT", dir / "RIVER.DAT");
  fs::copy_file(kExamples / "RIVER-depths.csv", dir / "RIVER-depths.csv");
  const ProcessResult run = run_in(dir.path(), {"--durations=2-24:2", "--depths=RIVER-depths.csv", "RIVER"});
  ASSERT_EQ(run.exit_status, 0) << run.out;

  // In the order of the table: (point, method, return period) and its peaks.
  std::vector<std::vector<std::string>> keys;
  std::map<std::vector<std::string>, std::vector<std::pair<int, float>>> peaks;
  for (const auto& r : rows_of(dir / "RIVER-critical.csv")) {
    const std::vector<std::string> key = {r[0], r[1], r[2]};
    if (peaks.find(key) == peaks.end()) keys.push_back(key);
    peaks[key].push_back({std::stoi(r[3]), std::stof(r[4])});
  }
  // The deck's own durations: 24 h at SITE-1 and SITE-2, 12 h at SITE-4.
  auto deck_duration = [](const std::string& point) { return point == "SITE-4 INTAKE" ? 12 : 24; };
  auto as_printed = [](float peak) {
    std::string text;
    format_real(text, peak, 11, 2);
    return text;
  };
  std::vector<std::string> expected;
  for (const auto& key : keys) {
    // The largest peak as printed; among equal ones the deck's duration,
    // else the shortest.
    std::pair<int, float> best{0, -1.0f};
    for (const auto& p : peaks[key]) {
      const double shown = std::stod(as_printed(p.second));
      const double kept = best.first == 0 ? -1.0 : std::stod(as_printed(best.second));
      if (shown > kept || (shown == kept && p.first == deck_duration(key[0]))) best = p;
    }
    expected.push_back(key[2] + " YR" + std::string(10 - std::to_string(best.first).size(), ' ') +
                       std::to_string(best.first) + as_printed(best.second));
  }
  // The rational formula under the Mononobe storm of SITE-1 reads the
  // depth-duration relation, not the storm: its peaks differ by rounding
  // only, and the deck's own duration stays critical.
  EXPECT_NE(run.out.find(euc("  합리식 f70      50 YR        24     577.01        24     577.01")), std::string::npos)
      << run.out;
  std::vector<std::string> printed;
  const std::regex row(R"(^  .{11} +(\d+ YR +\d+ +[0-9.]+) +\d+ +[0-9.]+$)");
  for (const std::string& line : lines_of(run.out)) {
    std::smatch m;
    if (std::regex_match(line, m, row)) {
      const std::string s = m[1];
      // Rebuild the columns from the return period on, as the layout pads them.
      const std::size_t yr = s.find(" YR");
      std::string rest = s.substr(yr + 3);
      const std::size_t first = rest.find_first_not_of(' ');
      const std::size_t gap = rest.find(' ', first);
      const std::string duration = rest.substr(first, gap - first);
      const std::string peak = rest.substr(rest.find_first_not_of(' ', gap));
      printed.push_back(s.substr(0, yr) + " YR" + std::string(10 - duration.size(), ' ') + duration +
                        std::string(11 - peak.size(), ' ') + peak);
    }
  }
  EXPECT_EQ(printed, expected) << run.out;
  EXPECT_FALSE(printed.empty());
  // SITE-1 (MONO) and SITE-2 (DENS), three and two return periods, and
  // SITE-4 (HUFF), two return periods, swept; SITE-3 (REAL) not.
  EXPECT_EQ(printed.size(), 8u * 3 + 4u * 2 + 2u * 2);
}

TEST(SweepRuns, TheDeckColumnIsTheSummarysPeak) {
  TempDir dir;
  write_file(dir / "SWEEP.DAT", deck({}));
  write_file(dir / "depths.csv", depths_file());
  const ProcessResult run = run_in(dir.path(), {"--durations=2", "--depths=depths.csv", "SWEEP"});
  ASSERT_EQ(run.exit_status, 0) << run.out;
  // The summary: NAKAYASU's line of the Huff point, F10.2 per rainfall.
  const std::string summary = read_file(dir / "SWEEP.SUM");
  const std::size_t at = summary.find("NAKAYASU");
  ASSERT_NE(at, std::string::npos);
  const std::string line = summary.substr(at, summary.find('\r', at) - at);
  const std::string deck_50 = line.substr(11, 10);
  const std::size_t row = run.out.find("  NAKAYASU        50 YR         2");
  ASSERT_NE(row, std::string::npos) << run.out;
  const std::string printed = run.out.substr(row, run.out.find('\n', row) - row);
  EXPECT_EQ(printed.substr(printed.size() - 11), " " + deck_50) << printed << "\n" << line;
  EXPECT_NE(run.out.find("CRITICAL STORM DURATION, POINT SWP-HUFF (SWEPT 2 HR, THE DECK'S 4 HR)"), std::string::npos);
}

// A depth the Huff point needs and the file lacks is named and the point is
// not swept; a depth that disagrees with the deck at its own duration is a
// warning, and the file's is taken. The other points go on.
TEST(SweepRuns, DepthsTheFileLacksOrDisagreesOnAreNamed) {
  struct Case {
    std::string drop;
    std::string extra;
    std::string line;
    bool huff_swept;
  };
  const Case cases[] = {
      {"8,100,230", "", "SWEEP : POINT SWP-HUFF IS NOT SWEPT : depths.csv HAS NO DEPTH FOR 100 YR AT 8 HR", false},
      {"2,50,80", "", "SWEEP : POINT SWP-HUFF IS NOT SWEPT : depths.csv HAS NO DEPTH FOR 50 YR AT 2 HR", false},
      {"4,50,120", "4,50,125.5\n",
       "WARNING : POINT SWP-HUFF : depths.csv GIVES 125.5 MM FOR 50 YR AT 4 HR, THE DECK 120 MM : "
       "THE SWEEP TAKES THE FILE'S DEPTHS",
       true},
  };
  for (const Case& c : cases) {
    TempDir dir;
    write_file(dir / "SWEEP.DAT", deck({}));
    write_file(dir / "depths.csv", depths_file(c.drop) + c.extra);
    const ProcessResult run = run_in(dir.path(), {"--durations=2,4,8", "--depths=depths.csv", "SWEEP"});
    ASSERT_EQ(run.exit_status, 0) << run.out;
    EXPECT_NE(run.out.find("\n" + c.line + "\n"), std::string::npos) << run.out;
    std::map<std::string, int> rows;
    std::map<std::string, std::string> nakayasu_50_at_4;
    for (const auto& r : rows_of(dir / "SWEEP-critical.csv")) {
      rows[r[0]] += 1;
      if (r[1] == "NAKAYASU" && r[2] == "50" && r[3] == "4") nakayasu_50_at_4[r[0]] = r[4];
    }
    EXPECT_EQ(rows["SWP-HUFF"], c.huff_swept ? 3 * 2 * 3 : 0) << c.line;
    EXPECT_EQ(rows["SWP-MONO"], 2 * 2 * 3) << c.line;
    EXPECT_EQ(rows["SWP-DENS"], 2 * 2 * 3) << c.line;
    if (c.huff_swept) {
      // More rain at the deck's own duration than the deck gives: a larger peak.
      TempDir plain;
      write_file(plain / "SWEEP.DAT", deck({}));
      ASSERT_EQ(run_in(plain.path(), {"--csv", "SWEEP"}).exit_status, 0);
      for (const auto& r : rows_of(plain / "SWEEP-peaks.csv")) {
        if (r[0] == "SWP-HUFF" && r[1] == "NAKAYASU" && r[3] == "50") {
          EXPECT_GT(std::stof(nakayasu_50_at_4["SWP-HUFF"]), std::stof(r[5]));
        }
      }
      EXPECT_NE(run.out.find("INPUT FILE SWEEP.DAT : 1 WARNING(S)"), std::string::npos) << run.out;
    }
  }
}

// Measured storms, storms arranged by ranks and a Huff storm without the
// depths file are not swept, each with its reason.
TEST(SweepRuns, PointsThatCannotBeSweptSayWhy) {
  TempDir dir;
  const std::string text =
      std::string("WHY NOT SWEPT\n") + "SWP-REAL\n1 1.0 80.0 0 0.0 0 0.0 1 1\nREAL\n  STORM A\n4 5.0 20.0 10.0 2.0\n" +
      kNetwork + "RATI\n0.7 10.0\nNEXT\n" +
      "SWP-RANK\n1 1.0 75.0 0 0.0 0 0.0 1 1\nMONO\n4 0.6667 4 1.0 2 1 3 4\n50\n100.0\n" + kNetwork +
      "RATI\n0.7 10.0\nNEXT\n" + "SWP-HUFF\n1 1.0 72.0 0 0.0 0 0.0 1 1\nHUFF\n4\n1 3 3 1\n50\n120.0\n" + kNetwork +
      "RATI\n0.7 10.0\nSTOP\n";
  write_file(dir / "WHY.DAT", text);
  const ProcessResult run = run_in(dir.path(), {"--durations=1-6", "WHY"});
  ASSERT_EQ(run.exit_status, 0) << run.out;
  for (const char* line : {
           "SWEEP : POINT SWP-REAL IS NOT SWEPT : ITS STORMS ARE MEASURED (REAL), NOT BUILT FOR A DURATION",
           "SWEEP : POINT SWP-RANK IS NOT SWEPT : ITS STORM IS ARRANGED BY 4 RANKS, WHICH FIT ITS OWN STEP COUNT ONLY",
           "SWEEP : POINT SWP-HUFF IS NOT SWEPT : A HUFF STORM TAKES THE DEPTH OF EACH DURATION FROM "
           "--depths=FILE.csv",
       }) {
    EXPECT_NE(run.out.find(std::string("\n") + line + "\n"), std::string::npos) << line << "\n" << run.out;
  }
  EXPECT_EQ(run.out.find("CRITICAL STORM DURATION"), std::string::npos);
  EXPECT_EQ(lines_of(read_file(dir / "WHY-critical.csv")).size(), 1u) << "the header only";
}

// 241 one-hour steps do not fit the step table: such durations are named
// and left out; the others are swept.
TEST(SweepRuns, DurationsBeyondTheStepTableAreLeftOut) {
  TempDir dir;
  write_file(dir / "SWEEP.DAT", deck({}));
  write_file(dir / "depths.csv", depths_file());
  const ProcessResult run = run_in(dir.path(), {"--durations=12,240-242,300", "--depths=depths.csv", "SWEEP"});
  ASSERT_EQ(run.exit_status, 0) << run.out;
  for (const char* point : {"SWP-HUFF", "SWP-MONO", "SWP-DENS"}) {
    EXPECT_NE(run.out.find(std::string("\nSWEEP : POINT ") + point +
                           " : LEFT OUT AT 241,242,300 HR : THE STORM WOULD HAVE MORE THAN 240 STEPS OF 1.00 HR\n"),
              std::string::npos)
        << point << "\n"
        << run.out;
  }
  // The Huff point needs a depth at 240 h, which the file lacks; the others
  // are swept at 12 and 240 h.
  EXPECT_NE(run.out.find("SWEEP : POINT SWP-HUFF IS NOT SWEPT : depths.csv HAS NO DEPTH FOR 50 YR AT 240 HR"),
            std::string::npos);
  std::map<std::string, std::vector<std::string>> durations;
  for (const auto& r : rows_of(dir / "SWEEP-critical.csv")) {
    if (r[1] == "CLARK" && r[2] == "30") durations[r[0]].push_back(r[3]);
  }
  EXPECT_EQ(durations["SWP-MONO"], (std::vector<std::string>{"12", "240"}));
  EXPECT_NE(run.out.find("(SWEPT 2 DURATIONS, 12 TO 240 HR, THE DECK'S 24 HR)"), std::string::npos);
}

// The report, the summary and the script are those of the deck's own
// durations, byte for byte.
TEST(SweepRuns, TheDocumentedFilesStayAsTheyAre) {
  struct Case {
    std::string deck;
    std::string text;
    std::string depths;
  };
  TempDir plain;
  TempDir swept;
  const std::string river = read_file(kExamples / "RIVER.DAT");
  for (const fs::path& d : {plain.path(), swept.path()}) {
    write_file(d / "RIVER.DAT", river);
    write_file(d / "SWEEP.DAT", deck({}));
  }
  write_file(swept / "RIVER-depths.csv", read_file(kExamples / "RIVER-depths.csv"));
  write_file(swept / "depths.csv", depths_file());
  ASSERT_EQ(run_in(plain.path(), {"RIVER", "SWEEP"}).exit_status, 0);
  ASSERT_EQ(run_in(swept.path(), {"--durations=1-48", "--depths=RIVER-depths.csv", "RIVER"}).exit_status, 0);
  ASSERT_EQ(run_in(swept.path(), {"--durations=2,4,8", "--depths=depths.csv", "SWEEP"}).exit_status, 0);
  for (const char* name : {"RIVER.OUT", "RIVER.SUM", "RIVER.SCR", "SWEEP.OUT", "SWEEP.SUM", "SWEEP.SCR"}) {
    const std::string expected = read_file(plain / name);
    EXPECT_FALSE(expected.empty()) << name;
    EXPECT_EQ(read_file(swept / name), expected) << name;
  }
  EXPECT_FALSE(fs::exists(plain / "RIVER-critical.csv"));
}

TEST(SweepRuns, ACriticalTableOfAStoppedDeckIsPartial) {
  TempDir dir;
  std::string text = deck({});
  text.replace(text.find("CLAR\n31 3 0.5 1.0\n"), 18, "CLAR\n31 3 X 1.0\n");
  write_file(dir / "SWEEP.DAT", text);
  write_file(dir / "depths.csv", depths_file());
  const ProcessResult run = run_in(dir.path(), {"--durations=2,4", "--depths=depths.csv", "SWEEP"});
  EXPECT_EQ(run.exit_status, 1) << run.out;
  EXPECT_FALSE(fs::exists(dir / "SWEEP-critical.csv"));
  std::map<std::string, int> rows;
  for (const auto& r : rows_of(dir / "SWEEP-critical.partial.csv")) rows[r[0]] += 1;
  EXPECT_EQ(rows, (std::map<std::string, int>{{"SWP-HUFF", 3 * 2 * 2}}));
}

// A depth of the depths file is held to the bounds of the deck's own: one
// that gives a flood the hydrograph fields cannot hold (a million m3/s or
// more, or none at all) stops the run naming the file, its line, the depth
// and the flood, as the deck's own flood would stop it; the critical table
// is left partial and holds no such number.
TEST(SweepRuns, AFileDepthWhoseFloodIsBeyondTheFieldsStopsNamingItsLine) {
  struct Case {
    std::string row;
    std::string message;
  };
  const Case cases[] = {
      {"2,50,3.4e38",
       "INPUT ERROR : depths.csv, LINE 2 : A DEPTH OF 3.4e+38 MM FOR 50 YR AT 2 HR GIVES POINT SWP-HUFF A FLOOD BY "},
      {"2,50,1e9",
       "INPUT ERROR : depths.csv, LINE 2 : A DEPTH OF 1e+09 MM FOR 50 YR AT 2 HR GIVES POINT SWP-HUFF A FLOOD BY "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    TempDir dir;
    write_file(dir / "SWEEP.DAT", deck({}));
    std::string depths = depths_file("2,50,80");
    depths.insert(depths.find('\n') + 1, c.row + "\n");
    write_file(dir / "depths.csv", depths);
    const ProcessResult run = run_in(dir.path(), {"--durations=2,4", "--depths=depths.csv", "SWEEP"});
    EXPECT_EQ(run.exit_status, 1) << run.out;
    const std::size_t at = run.out.find("\n" + c.message);
    ASSERT_NE(at, std::string::npos) << run.out;
    const std::string line = run.out.substr(at + 1, run.out.find('\n', at + 1) - at - 1);
    EXPECT_TRUE(line.ends_with(", OUTSIDE -99999.999 TO 999999.999 M3/S")) << line;
    EXPECT_TRUE(run.out.ends_with("\nStop - Program terminated.\n")) << run.out;
    EXPECT_FALSE(fs::exists(dir / "SWEEP-critical.csv"));
    const std::string partial = read_file(dir / "SWEEP-critical.partial.csv");
    EXPECT_EQ(partial.find("inf"), std::string::npos) << partial;
  }
}

TEST(SweepCommandLine, ListsAndFilesAreCheckedBeforeAnyDeck) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"--durations=1-48:0", "X"},
       "--durations takes whole hours from 1 to 9999, as 1-48, 1-72:3 or 1,2,3,6,12,24; not \"1-48:0\""},
      {{"--durations", "X"},
       "--durations takes whole hours from 1 to 9999, as 1-48, 1-72:3 or 1,2,3,6,12,24; not an empty item"},
      {{"--depths=d.csv", "X"}, "--depths needs --durations: it gives the depths of the durations swept"},
  };
  for (const Case& c : cases) {
    const CommandLine cl = parse_command_line(c.args);
    EXPECT_EQ(cl.action, CommandLine::Action::Error) << c.error;
    EXPECT_EQ(cl.error, c.error);
  }
  const CommandLine good = parse_command_line({"--depths=d.csv", "--durations=1-3,6", "X"});
  EXPECT_EQ(good.action, CommandLine::Action::Run);
  EXPECT_EQ(good.options.durations, (std::vector<int>{1, 2, 3, 6}));
  EXPECT_EQ(good.options.depths_file, "d.csv");

  TempDir dir;
  const ProcessResult refused = run_in(dir.path(), {"--durations=6h", "X"});
  EXPECT_EQ(refused.exit_status, 2);
  const ProcessResult missing = run_in(dir.path(), {"--durations=6", "--depths=none.csv", "X"});
  EXPECT_EQ(missing.exit_status, 1);
  EXPECT_NE(missing.out.find("CANNOT READ THE DEPTHS FILE : none.csv (No such file or directory)"), std::string::npos)
      << missing.out;
}

}  // namespace
}  // namespace ruven::testing

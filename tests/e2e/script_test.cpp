// Drawings of a whole run: a deck of three points whose script is compared
// with drawings derived by hand from the documented script lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace ruven {
namespace {

using testing::crlf;
using testing::diff;
using testing::euc;
using testing::read_file;
using testing::run_ruven;
using testing::TempDir;
using testing::write_file;

// Point SITE-1: two measured storms (10, 20, 10 mm and 30, 10 mm) with curve
// number 100, so every millimetre is effective, and two unit hydrographs given
// in the deck (1, 3, 2, 1 with line type 41 and colour 1; 2, 2, 1 continuous
// in colour 3). The flood drawings asked for are rainfall 1 once and rainfall 2
// twice. Point SITE-2: Mononobe storms with the Nakayasu and Clark methods and
// one flood drawing of rainfall 2. Point SITE-3 has no runoff method at all, so
// its drawings are left out.
const std::vector<std::string> kDeck = {
    "DRAWING TEST PROJECT",
    "SITE-1",
    "2 1.0 100.0 0 0.0 0 0.0 3 1 2 2",
    "REAL",
    "STORM-A",
    "3 10 20 10",
    "STORM-B",
    "2 30 10",
    "1 1 6",
    "1 1 0 0.0",
    "2.0 7.2 3.0",
    "UHA1",
    "41 1 4",
    "1 3 2 1",
    "UHB2",
    "0 3 3",
    "2 2 1",
    "NEXT",
    "SITE-2",
    "2 1.0 75.0 0 0.0 0 0.0 1 2",
    "MONO",
    "6 0.6667 0 2.0",
    "50 100",
    "150 200",
    "1 2 6",
    "1 2 0 0.0",
    "2.0 7.2 3.0 4.0 14.4 5.0",
    "NAKA",
    "21 2 1.0",
    "CLAR",
    "0 4 0.5 1.0",
    "NEXT",
    "SITE-3",
    "1 1.0 75.0 0 0.0 0 50.0 1 1",
    "MONO",
    "6 0.6667 0 2.0",
    "50",
    "150",
    "1 1 6",
    "1 1 0 0.0",
    "2.0 7.2 3.0",
    "STOP",
};

// The unit hydrographs of SITE-1: peak 3, automatic steps end at the 4th
// ordinate (n = 4, one labelled interval of 4 h), discharge step 1 up to 4.
const std::vector<std::string> kUnitDrawing = {
    "1 RIVERA",
    "COLOR 7",
    euc("STYLE 굴림 굴림 0 1 0 N N"),
    "LTSCALE 0.2",
    "FILL ON",
    "LINETYPE S CONTINUOUS",
    "",
    "LIMITS 0,0 250.000,160 ZOOM A",
    "LINE 0,0 0,160 250.000,160 250.000,0 C",
    "TEXT 25,4 3.5 0 Time in Hours",
    " 8,20 3.5 90 Unit - Hydrograph Discharge (CMS)",
    euc("TEXT R 235.0,4 4.0 0 [SITE-1 단위도]"),
    "LINE",
    "77.500,20.000",
    "77.500,18.800",
    "",
    "ARRAY 77.500,18.800  R  4 52.500",
    "LINE",
    "25.000,26.500",
    "23.800,26.500",
    "",
    "ARRAY 23.800,26.500  R 20  6.500",
    "LINE",
    "25.000,18.000",
    "25.000,150.000",
    "",
    "ARRAY 25.000,150.000  R  2 210.000",
    "LINE",
    "23.000,20.000",
    "235.000,20.000",
    "",
    "ARRAY 23.000,20.000  R 5  32.500",
    "TEXT C 25.00,13.50 2.5 0 0",
    "TEXT C 235.00,13.50 2.5 0 4",
    "TEXT R 21.00,18.50 2.5 0 0",
    "TEXT R 21.00,51.00 2.5 0 1",
    "TEXT R 21.00,83.50 2.5 0 2",
    "TEXT R 21.00,116.00 2.5 0 3",
    "TEXT R 21.00,148.50 2.5 0 4",
    "COLOR 1",
    "LINETYPE S DASHED2",
    "",
    "PLINE 25,20 W 0 0",
    "77.500,52.500",
    "130.000,117.500",
    "182.500,85.000",
    "235.000,52.500",
    "",
    "PEDIT L L ON",
    "",
    "LINETYPE S CONTINUOUS",
    "",
    "LINE",
    "235.000,117.500",
    "292.500,117.500",
    "",
    "TEXT R 290.500,119.000 2.5 0 Qp = 3.00 CMS (INPUT)",
    "COLOR 3",
    "LINETYPE S CONTINUOUS",
    "",
    "PLINE 25,20 W 0 0",
    "77.500,85.000",
    "130.000,85.000",
    "182.500,52.500",
    "",
    "PEDIT L L ON",
    "",
    "LINETYPE S CONTINUOUS",
    "",
    "LINE",
    "182.500,85.000",
    "240.000,85.000",
    "",
    "TEXT R 238.000,86.500 2.5 0 Qp = 2.00 CMS (INPUT)",
    "SAVE RIVERA",
};

// Storm A: flood hydrographs 10, 50, 90, 70, 40, 10 and 20, 60, 70, 40, 10;
// peak 90, axis top 120 in steps of 20; 6 steps shown, extended to 8; rainfall
// axis 0 to 25 in steps of 5. No loss, so no filled parts.
const std::vector<std::string> kStormADrawing = {
    "1 RIVERAA",
    "COLOR 7",
    euc("STYLE 굴림 굴림 0 1 0 N N"),
    "LTSCALE 0.2",
    "FILL ON",
    "LINETYPE S CONTINUOUS",
    "",
    "LIMITS 0,0 250.000,160 ZOOM A",
    "LINE 0,0 0,160 250.000,160 250.000,0 C",
    "TEXT 25,4 3.5 0 Time in Hours",
    " 8,20 3.5 90 Flood Discharge in CMS",
    " R 8,150.0 3.5 90 Rainfall(mm)",
    euc("TEXT R 235.0,4 4.0 0 [SITE-1 홍수량도 : STORM-A]"),
    "LINE",
    "51.250,20.000",
    "51.250,18.800",
    "",
    "ARRAY 51.250,18.800  R  8 26.250",
    "LINE",
    "25.000,23.250",
    "23.800,23.250",
    "",
    "ARRAY 23.800,23.250  R 30  3.250",
    "LINE",
    "25.000,18.000",
    "25.000,150.000",
    "",
    "ARRAY 25.000,150.000  R  3 105.000",
    "LINE",
    "23.000,20.000",
    "235.000,20.000",
    "",
    "ARRAY 23.000,20.000  R 7  16.250",
    "LINE",
    "25.000,150.000",
    "235.000,150.000",
    "",
    "LINE",
    "25.000,150.000",
    "23.000,150.000",
    "",
    "ARRAY 23.000,150.000  R 5  -6.500",
    "TEXT C 25.00,13.50 2.5 0 0",
    "TEXT C 130.00,13.50 2.5 0 4",
    "TEXT C 235.00,13.50 2.5 0 8",
    "TEXT R 21.00,18.50 2.5 0 0",
    "TEXT R 21.00,34.75 2.5 0 20",
    "TEXT R 21.00,51.00 2.5 0 40",
    "TEXT R 21.00,67.25 2.5 0 60",
    "TEXT R 21.00,83.50 2.5 0 80",
    "TEXT R 21.00,99.75 2.5 0 100",
    "TEXT R 21.00,116.00 2.5 0 120",
    "TEXT R 21.00,148.50 2.5 0 0",
    "TEXT R 21.00,142.00 2.5 0 5",
    "TEXT R 21.00,135.50 2.5 0 10",
    "TEXT R 21.00,129.00 2.5 0 15",
    "TEXT R 21.00,122.50 2.5 0 20",
    "LINE 25.000,150 25.000,137.000 51.250,137.000 51.250,150",
    "",
    "TEXT C 38.125,129.750 5.25000",
    "0 10.00",
    "LINE 51.250,150 51.250,124.000 77.500,124.000 77.500,150",
    "",
    "TEXT C 64.375,116.750 5.25000",
    "0 20.00",
    "LINE 77.500,150 77.500,137.000 103.750,137.000 103.750,150",
    "",
    "TEXT C 90.625,129.750 5.25000",
    "0 10.00",
    "TEXT 51.250,153 2.5 0 R(SUM) = 40.00 mm",
    "TEXT 101.250,153 2.5 0 R(LOSS) = 0.00 mm",
    "TEXT 151.250,153 2.5 0 R(EFF.) = 40.00 mm",
    "COLOR 1",
    "LINETYPE S DASHED2",
    "",
    "PLINE 25,20 W 0 0",
    "51.250,28.125",
    "77.500,60.625",
    "103.750,93.125",
    "130.000,85.000",
    "156.250,52.500",
    "182.500,28.125",
    "",
    "PEDIT L L ON",
    "",
    "LINETYPE S CONTINUOUS",
    "",
    "LINE",
    "156.250,93.125",
    "216.250,93.125",
    "",
    "TEXT R 214.250,94.625 2.5 0 Qp = 90.0 CMS (INPUT)",
    "COLOR 3",
    "LINETYPE S CONTINUOUS",
    "",
    "PLINE 25,20 W 0 0",
    "51.250,36.250",
    "77.500,68.750",
    "103.750,76.875",
    "130.000,52.500",
    "156.250,28.125",
    "",
    "PEDIT L L ON",
    "",
    "LINETYPE S CONTINUOUS",
    "",
    "LINE",
    "156.250,76.875",
    "216.250,76.875",
    "",
    "TEXT R 214.250,78.375 2.5 0 Qp = 70.0 CMS (INPUT)",
    "SAVE RIVERAA",
};

// Storm B: flood hydrographs 30, 100, 90, 50, 10 and 60, 80, 50, 10; peak 100,
// axis top 120 in steps of 20; rainfall axis 0 to 40 in steps of 10.
const std::vector<std::string> kStormBDrawing = {
    "1 RIVERAB",
    "COLOR 7",
    euc("STYLE 굴림 굴림 0 1 0 N N"),
    "LTSCALE 0.2",
    "FILL ON",
    "LINETYPE S CONTINUOUS",
    "",
    "LIMITS 0,0 250.000,160 ZOOM A",
    "LINE 0,0 0,160 250.000,160 250.000,0 C",
    "TEXT 25,4 3.5 0 Time in Hours",
    " 8,20 3.5 90 Flood Discharge in CMS",
    " R 8,150.0 3.5 90 Rainfall(mm)",
    euc("TEXT R 235.0,4 4.0 0 [SITE-1 홍수량도 : STORM-B]"),
    "LINE",
    "51.250,20.000",
    "51.250,18.800",
    "",
    "ARRAY 51.250,18.800  R  8 26.250",
    "LINE",
    "25.000,23.250",
    "23.800,23.250",
    "",
    "ARRAY 23.800,23.250  R 30  3.250",
    "LINE",
    "25.000,18.000",
    "25.000,150.000",
    "",
    "ARRAY 25.000,150.000  R  3 105.000",
    "LINE",
    "23.000,20.000",
    "235.000,20.000",
    "",
    "ARRAY 23.000,20.000  R 7  16.250",
    "LINE",
    "25.000,150.000",
    "235.000,150.000",
    "",
    "LINE",
    "25.000,150.000",
    "23.000,150.000",
    "",
    "ARRAY 23.000,150.000  R 4  -8.125",
    "TEXT C 25.00,13.50 2.5 0 0",
    "TEXT C 130.00,13.50 2.5 0 4",
    "TEXT C 235.00,13.50 2.5 0 8",
    "TEXT R 21.00,18.50 2.5 0 0",
    "TEXT R 21.00,34.75 2.5 0 20",
    "TEXT R 21.00,51.00 2.5 0 40",
    "TEXT R 21.00,67.25 2.5 0 60",
    "TEXT R 21.00,83.50 2.5 0 80",
    "TEXT R 21.00,99.75 2.5 0 100",
    "TEXT R 21.00,116.00 2.5 0 120",
    "TEXT R 21.00,148.50 2.5 0 0",
    "TEXT R 21.00,140.38 2.5 0 10",
    "TEXT R 21.00,132.25 2.5 0 20",
    "TEXT R 21.00,124.13 2.5 0 30",
    "LINE 25.000,150 25.000,125.625 51.250,125.625 51.250,150",
    "",
    "TEXT C 38.125,118.375 5.25000",
    "0 30.00",
    "LINE 51.250,150 51.250,141.875 77.500,141.875 77.500,150",
    "",
    "TEXT C 64.375,134.625 5.25000",
    "0 10.00",
    "TEXT 51.250,153 2.5 0 R(SUM) = 40.00 mm",
    "TEXT 101.250,153 2.5 0 R(LOSS) = 0.00 mm",
    "TEXT 151.250,153 2.5 0 R(EFF.) = 40.00 mm",
    "COLOR 1",
    "LINETYPE S DASHED2",
    "",
    "PLINE 25,20 W 0 0",
    "51.250,44.375",
    "77.500,101.250",
    "103.750,93.125",
    "130.000,60.625",
    "156.250,28.125",
    "",
    "PEDIT L L ON",
    "",
    "LINETYPE S CONTINUOUS",
    "",
    "LINE",
    "130.000,101.250",
    "192.500,101.250",
    "",
    "TEXT R 190.500,102.750 2.5 0 Qp = 100.0 CMS (INPUT)",
    "COLOR 3",
    "LINETYPE S CONTINUOUS",
    "",
    "PLINE 25,20 W 0 0",
    "51.250,68.750",
    "77.500,85.000",
    "103.750,60.625",
    "130.000,28.125",
    "",
    "PEDIT L L ON",
    "",
    "LINETYPE S CONTINUOUS",
    "",
    "LINE",
    "130.000,85.000",
    "190.000,85.000",
    "",
    "TEXT R 188.000,86.500 2.5 0 Qp = 80.0 CMS (INPUT)",
    "SAVE RIVERAB",
};

// Cuts the text at each CRLF pair and returns the records without their terminators.
// "A\r\n\r\nB\r\n" gives "A", "", "B": a blank line survives as an empty record, while the
// terminator at the very end adds none. An empty text gives an empty vector. A lone line feed is
// no separator and stays inside its record.
std::vector<std::string> split_records(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // The strict comparison is what keeps a closing CRLF from adding an empty record: for "A\r\n"
  // start moves to 3, the size of the text, and the loop ends.
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    // A last line without CRLF is still returned, so a truncated script shows its tail. The loop
    // has to end here: npos + 2 wraps round to 1 and would send the scan back to the beginning of
    // the text.
    if (end == std::string::npos) {
      out.push_back(text.substr(start));
      break;
    }
    out.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return out;
}

// Checks one script in two ways. The SITE-1 part must match the hand-derived drawings byte for
// byte; what follows it is cut into records and checked by its frames, titles, curve settings and
// peak labels. The length of the expected SITE-1 text decides where the second part begins, so a
// change to one of those drawings also moves that cut.
TEST(ScriptRun, DrawingsOfEveryPointInOrder) {
  TempDir dir;
  std::string deck;
  // Each deck line gets a plain line feed, the last one included, although the script read back
  // below is expected with CRLF.
  for (const std::string& line : kDeck) deck += line + "\n";
  write_file(dir / "RIVER.DAT", deck);
  // The three input lines answer the program in order. RIVER is the stem shared by the deck
  // RIVER.DAT, the script RIVER.SCR and the drawing names; Y goes with the LTSCALE 0.2 lines of
  // the expected drawings, where the other test answers N and gets LTSCALE 10; the third answer is
  // empty.
  testing::ProcessResult result = run_ruven(dir.path(), "RIVER\nY\n\n");
  // A failed run ends the test here with the program's own output, before the script is read.
  ASSERT_EQ(result.exit_status, 0) << result.out << result.err;

  std::string script = read_file(dir / "RIVER.SCR");
  std::vector<std::string> site1;
  // The order follows the end of the SITE-1 record, "3 1 2 2": three flood drawings, of rainfalls
  // 1, 2 and 2. Storm B is therefore listed twice, and both copies carry the same name, RIVERAB.
  // The loop goes over pointers so that the long tables are not copied.
  for (const auto* drawing : {&kUnitDrawing, &kStormADrawing, &kStormBDrawing, &kStormBDrawing}) {
    site1.insert(site1.end(), drawing->begin(), drawing->end());
  }
  // SITE-1 whole: its unit-hydrograph drawing, then storm A, then storm B twice.
  std::string expected = crlf(site1);
  // This has to be fatal: substr throws when its start lies beyond the end of the string, so a
  // script shorter than the SITE-1 part would break the cut that yields the SITE-2 records.
  ASSERT_GE(script.size(), expected.size());
  // Since the prefix is compared as one string, the order of the drawings and the line ends
  // between them count too. A mismatch does not end the test, so the SITE-2 checks still report.
  EXPECT_EQ(script.substr(0, expected.size()), expected)
      << diff(expected, script.substr(0, expected.size()))
      << "\nreproduce: write kDeck to RIVER.DAT and run printf 'RIVER\\nY\\n\\n' | ruven";

  // SITE-2: the unit-hydrograph drawing and the one flood drawing, each
  // complete, with the curves of both methods in the order they were run.
  std::vector<std::string> rest = split_records(script.substr(expected.size()));
  // Collects the opening and the closing record of each drawing, in script order, so that a
  // missing, extra or reordered drawing shows in one comparison.
  std::vector<std::string> frames;
  for (const std::string& l : rest) {
    // rfind with position 0 tests only the beginning of the record. The blank after the 1 matters:
    // coordinate records such as "182.500,85.000" also begin with that digit but do not match.
    if (l.rfind("1 ", 0) == 0 || l.rfind("SAVE ", 0) == 0) frames.push_back(l);
  }
  // The first added letter stands for the point and the second for the rainfall. The only flood
  // drawing of SITE-2 is of rainfall 2, so it is RIVERBB and not RIVERBA, just as storm B of
  // SITE-1 is RIVERAB.
  EXPECT_EQ(frames, (std::vector<std::string>{"1 RIVERB", "SAVE RIVERB", "1 RIVERBB", "SAVE RIVERBB"}))
      << "SITE-3 has no hydrograph and no drawing";
  // Calling back() on an empty vector is undefined, so the test must stop here if nothing follows
  // SITE-1.
  ASSERT_FALSE(rest.empty());
  // The frames alone would not reveal stray records after the last SAVE; this does, and so also
  // covers SITE-3.
  EXPECT_EQ(rest.back(), "SAVE RIVERBB");
  // split_records gives the same result with or without the closing CRLF, so the raw text is
  // examined for it.
  EXPECT_EQ(script.substr(script.size() - 2), "\r\n");

  // Counts records equal to the whole line, not records that contain it, so leading blanks and
  // coordinates in the arguments below must match exactly.
  auto count = [&](const std::string& line) { return std::count(rest.begin(), rest.end(), line); };
  EXPECT_EQ(count(euc("TEXT R 235.0,4 4.0 0 [SITE-2 단위도]")), 1);
  // The second value of the deck line "50 100" is the 100 in this title. A Mononobe storm is
  // titled by its return period, where the measured storms of SITE-1 are titled by name.
  EXPECT_EQ(count(euc("TEXT R 235.0,4 4.0 0 [SITE-2 홍수량도 : 100년 빈도]")), 1);
  EXPECT_EQ(count(" 8,20 3.5 90 Unit - Hydrograph Discharge (CMS)"), 1);
  // The rainfall axis belongs to flood drawings alone, so one such title among two drawings tells
  // the two kinds apart.
  EXPECT_EQ(count(" R 8,150.0 3.5 90 Rainfall(mm)"), 1);
  // The colour is the second number of the method's record: "21 2 1.0" gives 2 here, and "0 4 0.5
  // 1.0" gives 4 for Clark below. One curve in each of two drawings makes 2.
  EXPECT_EQ(count("COLOR 2"), 2) << "the Nakayasu curve in both drawings";
  EXPECT_EQ(count("COLOR 4"), 2) << "the Clark curve in both drawings";
  EXPECT_EQ(count("LINETYPE S CENTER2"), 2) << "line type 21 of the Nakayasu record";
  // One such record closes each curve: two methods in two drawings make 4.
  EXPECT_EQ(count("PEDIT L L ON"), 4);
  std::vector<std::string> peaks;
  for (const std::string& l : rest) {
    // Keeps the label from " CMS " onward, so the comparison rests on the method names and their
    // order and not on the computed peak. In the SITE-1 tables, "Qp = 3.00 CMS (INPUT)" would
    // become " CMS (INPUT)".
    if (l.find(" Qp = ") != std::string::npos) peaks.push_back(l.substr(l.find(" CMS ")));
  }
  // The first pair comes from the unit-hydrograph drawing and the second from the flood drawing;
  // each repeats the deck order, NAKA before CLAR.
  EXPECT_EQ(peaks, (std::vector<std::string>{" CMS (NAKAYASU)", " CMS (CLARK)", " CMS (NAKAYASU)", " CMS (CLARK)"}));

  // The exchange files of every point are gone.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    // npos means that the name does not begin with this prefix. Any ending is covered, so
    // leftovers of all three points would be caught.
    EXPECT_EQ(entry.path().filename().string().rfind("TMP-RUVE", 0), std::string::npos) << entry.path();
  }
}

// Runs the same deck with N as the second answer and looks only at the line-type scale, the
// setting that this answer changes here.
TEST(ScriptRun, OlderCadVersionScalesLinetypesByTen) {
  TempDir dir;
  std::string deck;
  for (const std::string& line : kDeck) deck += line + "\n";
  write_file(dir / "RIVER.DAT", deck);
  testing::ProcessResult result = run_ruven(dir.path(), "RIVER\nN\n\n");
  ASSERT_EQ(result.exit_status, 0) << result.out << result.err;
  std::vector<std::string> lines = split_records(read_file(dir / "RIVER.SCR"));
  // SITE-1 has one unit-hydrograph and three flood drawings, SITE-2 has one of each and SITE-3 has
  // none: 4 + 2 + 0 = 6. The repeated storm B drawing counts twice.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "LTSCALE 10"), 6) << "one per drawing";
  // Together with the count above, this shows that the scale of the Y answer is replaced and not
  // written alongside the other.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "LTSCALE 0.2"), 0);
}

}  // namespace
}  // namespace ruven

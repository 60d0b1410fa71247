// Whole runs where a method refuses a value of its own record: the message
// ends the report, the console shows it (after the line naming the deck and
// how far it was read, for a message of the method's own wording) and then
// the stop line, and the run ends with status 1.
//
// Reproduce by hand: write the deck of a case to ONE.DAT and run
//   printf 'ONE\nY\n\n' | RUVEN_RUN_DATE=2026-12-17 ruven
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace ruven {
namespace {

using testing::crlf;
using testing::ProcessResult;
using testing::read_file;
using testing::run_ruven;
using testing::TempDir;
using testing::write_file;

// One point ONLY at 1 h: a Mononobe rainfall of 240 mm in 24 h and one
// river of a single reach; the method block follows on lines 11 and 12.
const char* kPoint =
    "REFUSALS\n"
    "ONLY\n"
    "1 1.0 70.0 0 0.0 0 0.0 0\n"
    "MONO\n"
    "24 0.5 0 12.0\n"
    "50\n"
    "240.0\n"
    "1 1 0\n"
    "1 1 0 0\n"
    "9.0 9.0 36.0\n";

bool ends_with(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(MethodRefusals, MessageEndsTheReportAndIsShownOnTheConsole) {
  struct Case {
    const char* block;
    std::vector<std::string> report_tail;  // the records the message adds to the report
    std::string console_tail;
    const char* why;
  };
  const std::string kajiyama =
      "INPUT ERROR : POINT ONLY : COEFFICIENT COLUMN OF THE KAJIYAMA FORMULA IS 7, EXPECTED 1 TO 5";
  const std::string rational =
      "INPUT ERROR : POINT ONLY : RUNOFF COEFFICIENT OF THE RATIONAL FORMULA IS 3000000000.000, TOO LARGE FOR A "
      "WHOLE NUMBER OF PERCENT IN THE SUMMARY";
  const Case cases[] = {
      {"KAJI\n7\n",
       {"", "   " + kajiyama},
       "\nINPUT FILE ONE.DAT, READ UP TO LINE 12 :\n" + kajiyama + "\nStop - Program terminated.\n",
       "Kajiyama column 7: (/,3X,A) in the report; (1X,A) lines on the console"},
      {"RATI\n3e9 30\n",
       {"", "   " + rational},
       "\nINPUT FILE ONE.DAT, READ UP TO LINE 12 :\n" + rational + "\nStop - Program terminated.\n",
       "a rational coefficient of 3e9 per cent"},
      {"MOC\n1 1 4 1.0 1.0\n",
       {"", "   INPUT ERROR : RIVER NO. IS 1 TO 3 !", "   BUT INPUT DATA IS   4"},
       "\n\n  INPUT ERROR : RIVER NO. IS 1 TO 3 !\n  BUT INPUT DATA IS   4\nStop - Program terminated.\n",
       "M.O.C river 4 at 1 h: the same records in the report and on the console"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    write_file(dir / "ONE.DAT", std::string(kPoint) + c.block + "STOP\n");
    const ProcessResult r = run_ruven(dir.path(), "ONE\nY\n\n");
    EXPECT_EQ(r.exit_status, 1) << c.why;
    EXPECT_TRUE(ends_with(r.out, c.console_tail)) << c.why << "\n" << r.out;
    const std::string report = read_file(dir / "ONE.OUT");
    EXPECT_TRUE(ends_with(report, crlf(c.report_tail))) << c.why << "\n"
                                                        << report.substr(report.size() > 400 ? report.size() - 400 : 0);
    EXPECT_NE(report.find("CAL. POINT : ONLY"), std::string::npos) << "the point's sections stay: " << c.why;
  }
}

}  // namespace
}  // namespace ruven

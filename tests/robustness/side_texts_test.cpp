// Deck texts and deck names on their way into the files beside the report:
// a control byte in a point name never reaches a table, the page or the
// workbook (where a NUL would cut the name short as it is read back, and two
// points would become one), and no deck's files beside take the names of
// another deck's partial files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "report/workbook.h"
#include "robust_support.h"
#include "test_support.h"

namespace ruven::robust {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::read_file;
using testing::TempDir;
using testing::write_file;

const std::string kStopLine = "Stop - Program terminated.";

std::set<std::string> names_in(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// A command's standard output and error, and whether it succeeded.
struct CommandOutput {
  bool ok = false;
  std::string text;
};
CommandOutput run_command(const std::string& command) {
  CommandOutput out;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, p) != nullptr) out.text += buf;
  out.ok = pclose(p) == 0;
  return out;
}

// The bytes below 0x20 (and 0x7F) of a text file, but its line ends.
std::string control_bytes_in(const std::string& text) {
  std::string found;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c < 0x20 && c != '\r' && c != '\n') || c == 0x7F)
      found += "\\x" + std::to_string(c) + " at " + std::to_string(i) + "; ";
  }
  return found;
}

// Two point names that differ only after a NUL, with an escape, a vertical
// tab, 0x01 and 0x1F beside it: each is a name of its own in every file.
TEST(SideFileTexts, ControlBytesOfPointNamesAreBlankedInEveryTableThePageAndTheWorkbook) {
  std::string deck = example_deck();
  deck.replace(deck.find("SITE-1 DAM"), 10, std::string("SITE\0ONE\x1b\x01", 10));
  deck.replace(deck.find("SITE-2 BRIDGE"), 13, std::string("SITE\0TWO\x0b\x1f", 10));
  TempDir dir;
  write_file(dir / "RIVER.DAT", deck);
  std::vector<std::string> args = {"--csv", "--report", "--durations=6,12"};
  if (workbook_built()) args.push_back("--xlsx");
  args.push_back("RIVER");
  const ProcessResult run = testing::run_ruven(dir.path(), "", args);
  ASSERT_EQ(run.exit_status, 0) << run.out;

  std::vector<std::string> files = {
      "RIVER-peaks.csv",  "RIVER-hydrographs.csv", "RIVER-rainfall.csv", "RIVER-unit-hydrographs.csv",
      "RIVER-inflow.csv", "RIVER-warnings.csv",    "RIVER-critical.csv", "RIVER.html"};
  for (const std::string& f : files) {
    EXPECT_EQ(control_bytes_in(read_file(dir / f)), "") << f;
  }
  EXPECT_NE(read_file(dir / "RIVER-peaks.csv").find("\nSITE ONE,"), std::string::npos);

  // Read back as a data-frame user reads them: four points, each once.
  const std::string script =
      "import sys, pandas as pd\n"
      "d = sys.argv[1]\n"
      "for t in ['peaks', 'hydrographs', 'critical']:\n"
      "    names = sorted(set(pd.read_csv(d + '/RIVER-' + t + '.csv')['point']))\n"
      "    print(t, names)\n"
      "if len(sys.argv) > 2:\n"
      "    import openpyxl\n"
      "    book = openpyxl.load_workbook(d + '/RIVER.xlsx')\n"
      "    for sheet in book.worksheets:\n"
      "        for row in sheet.iter_rows(values_only=True):\n"
      "            for v in row:\n"
      "                if isinstance(v, str) and any(ord(c) < 32 or ord(c) == 127 for c in v):\n"
      "                    print('control byte in', sheet.title, repr(v))\n";
  write_file(dir / "read_back.py", script);
  const CommandOutput back = run_command(std::string(RUVEN_PYTHON) + " '" + (dir / "read_back.py").string() + "' '" +
                                         dir.path().string() + "'" + (workbook_built() ? " workbook" : ""));
  ASSERT_TRUE(back.ok) << back.text;
  const std::string four = "['SITE ONE', 'SITE TWO', 'SITE-3 WEIR', 'SITE-4 INTAKE']";
  EXPECT_NE(back.text.find("peaks " + four), std::string::npos) << back.text;
  EXPECT_NE(back.text.find("hydrographs " + four), std::string::npos) << back.text;
  EXPECT_EQ(back.text.find("control byte"), std::string::npos) << back.text;
}

// A measured storm's label of control bytes only is no label once they are
// blanked: the page names the rainfall by its number, as for a blank label,
// and the tables leave the label empty.
TEST(SideFileTexts, ALabelOfControlBytesOnlyIsNoLabel) {
  std::string deck = read_file(fs::path(RUVEN_TEST_DATA) / "golden" / "DRAW.DAT");
  deck.replace(deck.find("STORM-A"), 7, "\x01\x1b\x7f");
  TempDir dir;
  write_file(dir / "DRAW.DAT", deck);
  const ProcessResult run = testing::run_ruven(dir.path(), "", {"--csv", "--report", "DRAW"});
  ASSERT_EQ(run.exit_status, 0) << run.out;
  const std::string page = read_file(dir / "DRAW.html");
  EXPECT_NE(page.find("Hyetograph, rainfall 1: "), std::string::npos);
  EXPECT_NE(page.find("Hyetograph, rainfall STORM-B: "), std::string::npos);
  EXPECT_EQ(page.find("rainfall :"), std::string::npos);
  EXPECT_NE(read_file(dir / "DRAW-rainfall.csv").find("\nSITE-1,1,,,1,0,1,"), std::string::npos);
}

// A deck whose extension's tail ends in "partial" would write its complete
// files under the names another deck gives its partial ones, and the other
// deck's next complete run would remove them as stale: it is refused before
// a file is written, and the other deck's files stay. Without files beside,
// and with a tail that only ends in the letters, it runs.
TEST(SideFileNames, NoDeckWritesUnderAnotherDecksPartialNames) {
  struct Case {
    std::string deck;
    std::string refusal;  // empty: runs
  };
  const Case cases[] = {
      {"R.DATpartial",
       "CANNOT NAME THE FILES BESIDE THE REPORT OF R.DATpartial : R-peaks.partial.csv IS THE NAME OF A PARTIAL "
       "FILE OF R.DAT; RENAME THE DECK"},
      {"R.DATx.partial",
       "CANNOT NAME THE FILES BESIDE THE REPORT OF R.DATx.partial : R-peaks.x.partial.csv IS THE NAME OF A PARTIAL "
       "FILE OF R.DATx; RENAME THE DECK"},
      {"R.DATxpartial", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deck);
    TempDir dir;
    write_file(dir / "R.DAT", example_deck());
    write_file(dir / c.deck, example_deck());
    ASSERT_EQ(testing::run_ruven(dir.path(), "", {"--csv", "--report", "R"}).exit_status, 0);
    const std::set<std::string> before = names_in(dir.path());
    const std::string peaks = read_file(dir / "R-peaks.csv");

    const ProcessResult run = testing::run_ruven(dir.path(), "", {"--csv", "--report", c.deck});
    if (c.refusal.empty()) {
      EXPECT_EQ(run.exit_status, 0) << run.out;
      continue;
    }
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_TRUE(run.out.ends_with("\n" + c.refusal + "\n" + kStopLine + "\n")) << run.out;
    EXPECT_EQ(names_in(dir.path()), before) << "nothing written, nothing removed";
    EXPECT_EQ(read_file(dir / "R-peaks.csv"), peaks);

    // Only the documented files: nothing of another deck's is at stake.
    EXPECT_EQ(testing::run_ruven(dir.path(), "", {c.deck}).exit_status, 0);
  }
}

}  // namespace
}  // namespace ruven::robust

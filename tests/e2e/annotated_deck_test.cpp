// The annotated example deck: examples/ANNOT.DAT is examples/RIVER.DAT with a
// remark on every record, where the deck's layout leaves room for one (after
// the columns of a text record, after the last value of a free-format
// record). The remarks change nothing: the files and the console are those
// of the plain deck, but for the deck's own name in them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_support.h"

namespace ruven::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(RUVEN_TEST_DATA).parent_path().parent_path() / "examples";

// The text with every ANNOT replaced by RIVER (names of equal length, so no
// column moves).
std::string as_river(std::string text) {
  for (std::size_t at = text.find("ANNOT"); at != std::string::npos; at = text.find("ANNOT", at)) {
    text.replace(at, 5, "RIVER");
  }
  return text;
}

TEST(AnnotatedDeck, RunsLikeTheDeckWithoutRemarks) {
  TempDir dir;
  fs::copy_file(kExamples / "ANNOT.DAT", dir / "ANNOT.DAT");
  fs::copy_file(kExamples / "RIVER.DAT", dir / "RIVER.DAT");
  const std::string annotated = read_file(dir / "ANNOT.DAT");
  ASSERT_NE(annotated, read_file(dir / "RIVER.DAT")) << "the annotated deck holds its remarks";

  ProcessResult a = run_ruven(dir.path(), "", {"ANNOT"});
  ProcessResult r = run_ruven(dir.path(), "", {"RIVER"});
  EXPECT_EQ(a.exit_status, 0) << a.out;
  ASSERT_EQ(r.exit_status, 0) << r.out;
  EXPECT_EQ(as_river(a.out), r.out) << diff(r.out, as_river(a.out));
  for (const char* ext : {".OUT", ".SUM", ".SCR"}) {
    const std::string plain = read_file(dir / ("RIVER" + std::string(ext)));
    const std::string with_remarks = as_river(read_file(dir / ("ANNOT" + std::string(ext))));
    EXPECT_EQ(with_remarks, plain) << ext << "\n" << diff(plain, with_remarks);
  }
}

}  // namespace
}  // namespace ruven::testing

// The example deck, which uses every distribution word and every method, cut
// at every record and in the middle of every record, and with every number
// replaced in turn by hostile values: negative, zero, huge, malformed. Every
// variant must end either normally or with a message and the stop line; a
// deck cut just before a method keyword (or at its end) ends normally, as the
// end of the deck in place of a keyword ends the deck like STOP.
//
// The variants run in this process through run(), as the fuzzer runs its
// inputs; in the sanitizer build any fault aborts the test at once.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "robust_support.h"
#include "test_support.h"

namespace ruven::robust {
namespace {

// A failing variant is kept in a folder of its own with the command that
// reproduces it.
std::string keep_for_reproduction(const std::string& deck) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "ruven-failed-XXXXXX").string();
  if (mkdtemp(tmpl.data()) == nullptr) return "(could not keep the deck)";
  testing::write_file(std::filesystem::path(tmpl) / "HOST.DAT", deck);
  return "reproduce: (cd " + tmpl + " && printf 'HOST\\nY\\n\\n' | " + RUVEN_EXE + ")";
}

// Runs one variant and reports a failure naming it.
void expect_sound(const testing::TempDir& dir, const std::string& deck, const std::string& variant) {
  Outcome o = run_in_process(dir.path(), deck);
  std::string fault = judge(o);
  if (!fault.empty()) {
    ADD_FAILURE() << variant << ": " << fault << "\nconsole tail:\n"
                  << o.console.substr(o.console.size() > 600 ? o.console.size() - 600 : 0) << "\n"
                  << keep_for_reproduction(deck);
  }
}

// A line where the deck's grammar expects a method keyword (the example's
// given unit hydrograph is named UH01).
bool is_method_line(const std::string& record) {
  static const std::array<std::string_view, 13> kWords = {"MUSK", "RATI", "SCSU", "RRL ", "KAJI", "NAKA", "CLAR",
                                                          "IHP ", "MOC ", "KICT", "NEXT", "STOP", "UH01"};
  std::string word = record.substr(0, record.find_first_of("\r\n"));
  word.resize(4, ' ');
  for (std::string_view w : kWords)
    if (word == w) return true;
  return false;
}

TEST(MutatedDecks, CutAtEveryRecordEndsNormallyOnlyBeforeAKeyword) {
  testing::TempDir dir;
  const std::vector<std::string> records = records_of(example_deck());
  ASSERT_GT(records.size(), 50u);
  std::string deck;
  for (std::size_t kept = 0; kept <= records.size(); ++kept) {
    const bool at_keyword = kept == records.size() || is_method_line(records[kept]);
    Outcome o = run_in_process(dir.path(), deck);
    const std::string variant = "the deck cut after " + std::to_string(kept) + " records";
    std::string fault = judge(o);
    EXPECT_EQ(fault, "") << variant << "\n" << keep_for_reproduction(deck);
    EXPECT_EQ(ended_normally(o), at_keyword)
        << variant << (at_keyword ? " (before a keyword) did not end normally" : " ended normally") << "\n"
        << o.console.substr(o.console.size() > 400 ? o.console.size() - 400 : 0);
    if (kept < records.size()) deck += records[kept];
  }
}

TEST(MutatedDecks, CutInTheMiddleOfEveryRecord) {
  testing::TempDir dir;
  const std::vector<std::string> records = records_of(example_deck());
  std::string before;
  for (std::size_t k = 0; k < records.size(); ++k) {
    const std::string& r = records[k];
    for (std::size_t cut : {std::size_t{1}, r.size() / 2, r.size() - 1}) {
      if (cut == 0 || cut >= r.size()) continue;
      expect_sound(dir, before + r.substr(0, cut),
                   "record " + std::to_string(k + 1) + " cut after " + std::to_string(cut) + " bytes");
    }
    before += r;
  }
}

// The positions of the blank-separated words of a line.
std::vector<std::pair<std::size_t, std::size_t>> words_of(const std::string& line) {
  std::vector<std::pair<std::size_t, std::size_t>> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\r' || line[i] == '\n')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\r' && line[i] != '\n') ++i;
    if (i > start) words.emplace_back(start, i - start);
  }
  return words;
}

bool is_number(std::string_view w) {
  return !w.empty() && w.find_first_not_of("0123456789.+-") == std::string_view::npos;
}

// Every number of the deck, replaced in turn by each hostile value: counts
// and indexes below, at and far beyond their limits, reals at the ends of the
// single-precision range, and numbers with letters. The records are shared
// out over four tests so that they can run side by side.
class EveryNumberReplaced : public ::testing::TestWithParam<int> {};

constexpr int kShares = 4;

TEST_P(EveryNumberReplaced, ByHostileValues) {
  static const std::vector<std::string> kValues = {"-1", "0",   "11",   "241",   "2147483647", "-2147483648",
                                                   "1x", "1.5", "1e38", "-1e38", "1e-38",      "3*"};
  testing::TempDir dir;
  const std::vector<std::string> records = records_of(example_deck());
  int variants = 0;
  for (std::size_t k = static_cast<std::size_t>(GetParam()); k < records.size(); k += kShares) {
    for (const auto& [start, length] : words_of(records[k])) {
      if (!is_number(std::string_view(records[k]).substr(start, length))) continue;
      for (const std::string& value : kValues) {
        std::string deck;
        for (std::size_t j = 0; j < records.size(); ++j) {
          if (j == k) {
            deck += records[j].substr(0, start) + value + records[j].substr(start + length);
          } else {
            deck += records[j];
          }
        }
        expect_sound(dir, deck,
                     "record " + std::to_string(k + 1) + ", word at column " + std::to_string(start + 1) +
                         " replaced by " + value);
        ++variants;
      }
    }
  }
  EXPECT_GT(variants, 400);
}

INSTANTIATE_TEST_SUITE_P(MutatedDecks, EveryNumberReplaced, ::testing::Range(0, kShares));

}  // namespace
}  // namespace ruven::robust

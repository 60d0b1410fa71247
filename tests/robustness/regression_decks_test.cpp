// Decks that once made the program crash, hang, write garbage or stop with an
// unclear message, kept in tests/data/hostile. The title line of each deck
// says what it holds; NAME.expect beside it holds the lines that must end
// the console (the message and the stop line), or "ends normally".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "robust_support.h"
#include "test_support.h"

namespace ruven::robust {
namespace {

std::filesystem::path hostile_folder() { return std::filesystem::path(RUVEN_TEST_DATA) / "hostile"; }

TEST(RegressionDecks, EachEndsAsItsExpectationSays) {
  std::vector<std::filesystem::path> decks;
  for (const auto& e : std::filesystem::directory_iterator(hostile_folder())) {
    if (e.path().extension() == ".DAT") decks.push_back(e.path());
  }
  std::sort(decks.begin(), decks.end());
  ASSERT_FALSE(decks.empty());
  for (const std::filesystem::path& file : decks) {
    const std::string name = file.stem().string();
    const std::string deck = testing::read_file(file);
    const std::string why = name + " (" + deck.substr(0, deck.find('\n')) + ")";
    const std::filesystem::path expect_file = hostile_folder() / (name + ".expect");
    ASSERT_TRUE(std::filesystem::exists(expect_file)) << why << ": no " << expect_file;
    const std::vector<std::string> expected = lines_of(testing::read_file(expect_file));

    testing::TempDir dir;
    Outcome o = run_process(dir.path(), deck, 60.0, name);
    EXPECT_EQ(judge(o), "") << why;
    if (expected == std::vector<std::string>{"ends normally"}) {
      EXPECT_TRUE(ended_normally(o)) << why << "\n" << o.console;
      continue;
    }
    std::vector<std::string> shown = lines_of(o.console);
    ASSERT_GE(shown.size(), expected.size()) << why;
    std::vector<std::string> tail(shown.end() - static_cast<std::ptrdiff_t>(expected.size()), shown.end());
    EXPECT_EQ(tail, expected) << why << "\nreproduce: cp " << file.string() << " /tmp && (cd /tmp && printf '" << name
                              << "\\nY\\n\\n' | " << RUVEN_EXE << ")";
  }
}

}  // namespace
}  // namespace ruven::robust

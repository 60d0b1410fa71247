// The duration lists of --durations and the depths table of --depths: text
// in, durations or table out, with what is refused and why.
#include "sweep/duration_list.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "core/stop.h"
#include "sweep/depth_table.h"
#include "test_support.h"

#if defined(__SANITIZE_ADDRESS__)
#define RUVEN_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RUVEN_TEST_ASAN 1
#endif
#endif

namespace ruven {
namespace {

TEST(DurationList, GoodListsGiveAscendingDurationsOnce) {
  struct Case {
    const char* text;
    std::vector<int> hours;
    const char* why;
  };
  const Case cases[] = {
      {"6", {6}, "one duration"},
      {"1-4", {1, 2, 3, 4}, "a range of every hour"},
      {"1-10:3", {1, 4, 7, 10}, "a step that lands on the end"},
      {"1-11:3", {1, 4, 7, 10}, "a step that stops before the end"},
      {"1,2,3,6,12,18,24,48", {1, 2, 3, 6, 12, 18, 24, 48}, "the durations of the rainfall tables"},
      {"24,6,1-3,6", {1, 2, 3, 6, 24}, "any order, repeats kept once"},
      {"5-5", {5}, "a range of one"},
      {"9999", {9999}, "the longest"},
  };
  for (const Case& c : cases) {
    const DurationList list = parse_duration_list(c.text);
    EXPECT_EQ(list.hours, c.hours) << c.text << ": " << c.why;
    EXPECT_TRUE(list.fault.empty()) << c.text;
  }
}

TEST(DurationList, AnythingButWholeHoursIsRefusedNamingTheItem) {
  struct Case {
    const char* text;
    const char* fault;
  };
  const Case cases[] = {
      {"", "an empty item"},  {"1,,2", "an empty item"}, {"1,", "an empty item"}, {"1.5", "\"1.5\""},
      {"0", "\"0\""},         {"-3", "\"-3\""},          {"3-1", "\"3-1\""},      {"1-", "\"1-\""},
      {"1-6:0", "\"1-6:0\""}, {"1-6:", "\"1-6:\""},      {"10000", "\"10000\""},  {"+6", "\"+6\""},
      {"6h", "\"6h\""},       {"1-2-3", "\"1-2-3\""},    {" 6", "\" 6\""},        {"1:2", "\"1:2\""},
  };
  for (const Case& c : cases) {
    const DurationList list = parse_duration_list(c.text);
    EXPECT_TRUE(list.hours.empty()) << c.text;
    EXPECT_EQ(list.fault, c.fault) << c.text;
  }
  // A text pasted by mistake is quoted by its start and its length.
  const DurationList pasted = parse_duration_list("1,2," + std::string(100000, 'x'));
  EXPECT_EQ(pasted.fault, "\"" + std::string(40, 'x') + "...\" (100000 characters)");
}

// Every range of a long list is taken without keeping an hour twice: 14,000
// ranges (112 kB, near the longest argument the system passes) give each hour once,
// and the program takes such a list within 128 MiB of address space (a list
// that kept every hour of every range would need 420 MB).
TEST(DurationList, ALongListOfOverlappingRangesGivesEachHourOnceInBoundedMemory) {
  std::string text = "9999";
  for (int i = 0; i < 14000; ++i) text += i % 2 == 0 ? ",1-9999" : ",2-9998:2";
  const DurationList list = parse_duration_list(text);
  ASSERT_EQ(list.hours.size(), 9999u) << list.fault;
  EXPECT_EQ(list.hours.front(), 1);
  EXPECT_EQ(list.hours.back(), 9999);

#ifdef RUVEN_TEST_ASAN
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit this test sets";
#endif
  testing::TempDir dir;
  const std::string command = "cd '" + dir.path().string() +
                              "' && ulimit -v 131072 && '" RUVEN_EXE "' '--durations=" + text +
                              "' --version >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(DurationList, WrittenBackJoiningRunsOfEveryHour) {
  EXPECT_EQ(duration_list_text({1, 2, 3, 4, 6, 12, 13, 24}), "1-4,6,12,13,24");
  EXPECT_EQ(duration_list_text({241}), "241");
  EXPECT_EQ(duration_list_text({}), "");
}

TEST(DepthTable, ReadsTheColumnsByTheirNames) {
  // A spreadsheet's export: byte-order mark, CR LF, quoted fields, blank
  // lines, the columns in another order.
  const DepthTable t =
      parse_depth_table("site.csv",
                        "\xEF\xBB\xBF"
                        "return_period_yr,depth_mm,duration_h\r\n\r\n100,\"68.5\",1\r\n 100 , 320 , 24 \r\n");
  EXPECT_EQ(t.depth(1, 100), 68.5f);
  EXPECT_EQ(t.depth(24, 100), 320.0f);
  EXPECT_FALSE(t.depth(1, 50).has_value());
  EXPECT_EQ(t.file, "site.csv");
}

TEST(DepthTable, EveryBadLineIsNamedWithItsItemAndWhatWasFound) {
  const std::string text =
      "duration_h,return_period_yr,depth_mm\n"
      "1,50\n"       // line 2
      "1.5,50,60\n"  // line 3
      "2,yr,60\n"    // line 4
      "3,50,0\n"     // line 5
      "4,50,70\n"
      "4,50,71\n";  // line 7
  try {
    parse_depth_table("site.csv", text);
    FAIL() << "a table with bad lines was taken";
  } catch (const RunStop& stop) {
    const std::vector<std::string> expected = {
        "INPUT ERROR : site.csv, line 2: expected three fields: duration_h,return_period_yr,depth_mm, found 2 fields",
        "INPUT ERROR : site.csv, line 3: expected duration_h, the duration in whole hours (1 to 9999), found \"1.5\"",
        "INPUT ERROR : site.csv, line 4: expected return_period_yr, the return period in whole years (1 to 9999), "
        "found \"yr\"",
        "INPUT ERROR : site.csv, line 5: expected depth_mm, a depth in mm above 0, found \"0\"",
        "INPUT ERROR : site.csv, line 7: expected one depth per duration and return period, found a second depth "
        "for 4 h and 50 yr",
    };
    EXPECT_EQ(stop.console_lines, expected);
  }
}

TEST(DepthTable, AFileWithoutItsHeaderIsRefused) {
  for (const char* text : {"1,50,60\n", "duration_h,return_period_yr\n", "duration_h,depth_mm,depth_mm\n", ""}) {
    EXPECT_THROW(parse_depth_table("site.csv", text), RunStop) << text;
  }
}

}  // namespace
}  // namespace ruven

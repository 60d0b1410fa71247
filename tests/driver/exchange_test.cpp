// The exchange files of a point: names, creation in the current folder, the
// read-back of the entries that the synthesis wrote, and the deletion.
#include "driver/exchange.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "synthesis/synthesis.h"
#include "test_support.h"

namespace ruven {
namespace {

using testing::crlf;
using testing::read_file;

void synthesize_step(RunContext& ctx, std::string_view name, std::int32_t line_code, std::int32_t colour,
                     float storage_constant, float runoff_coeff) {
  synthesize_flood(ctx, UnitStep{ctx.unit, std::nullopt, FixedText<11>(name), line_code, colour, storage_constant,
                                 runoff_coeff});
}

// Runs a test inside a temporary folder, as the exchange files live in the
// current folder.
struct InTempDir {
  testing::TempDir dir;
  std::filesystem::path before = std::filesystem::current_path();
  Console console{nullptr, nullptr};
  RunContext ctx{console};

  InTempDir() { std::filesystem::current_path(dir.path()); }
  ~InTempDir() { std::filesystem::current_path(before); }

  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST(ExchangeFiles, NamesCarryTheRainfallIndexWithoutBlanks) {
  EXPECT_EQ(exchange_file_name(1), "TMP-RUVE.T1");
  EXPECT_EQ(exchange_file_name(9), "TMP-RUVE.T9");
  EXPECT_EQ(exchange_file_name(10), "TMP-RUVE.T10");
}

TEST(ExchangeFiles, OneFilePerRainfallIsCreatedAndEachIsDeleted) {
  InTempDir t;
  t.ctx.rain.rain_count = 10;
  open_exchange_files(t.ctx);
  std::vector<std::string> expected;
  for (int i = 1; i <= 10; ++i) expected.push_back("TMP-RUVE.T" + std::to_string(i));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(t.files(), expected);
  for (int i = 1; i <= 10; ++i) delete_exchange_file(t.ctx, i);
  EXPECT_TRUE(t.files().empty());
}

TEST(ExchangeFiles, ReadBackGivesTheThreeDecimalValuesOfTheFile) {
  InTempDir t;
  t.ctx.report.open("T.OUT");
  t.ctx.summary.open("T.SUM");
  t.ctx.rain.rain_count = 2;
  t.ctx.rain.unit_time = 1.0f;
  t.ctx.rain.return_period = {10, 100};
  t.ctx.rain.step_count = {2, 1};
  t.ctx.rain.effective_rain[0][0] = 1.0f;
  t.ctx.rain.effective_rain[0][1] = 3.0f;
  t.ctx.rain.effective_rain[1][0] = 2.0f;
  open_exchange_files(t.ctx);

  // Method 1: u = 0.12345, 1.00049 (11 ordinates so that the values run over
  // two lines of ten).
  std::vector<float> u = {0.12345f, 1.00049f, 0.5f,    0.25f,   0.125f,  0.0625f,
                          0.03125f, 0.0156f,  0.0078f, 0.0039f, 0.00195f};
  t.ctx.unit.ordinate_count = static_cast<std::int32_t>(u.size());
  for (std::size_t k = 0; k < u.size(); ++k) t.ctx.unit.ordinates[k] = u[k];
  synthesize_step(t.ctx, "CLARK      ", 4, 6, 1.0f, 0.0f);
  // Method 2: an empty unit hydrograph (rainfall 2 then has no ordinate).
  t.ctx.unit.ordinate_count = 0;
  synthesize_step(t.ctx, "INPUT      ", 7, 3, 1.0f, 0.0f);

  // Rainfall 1 of method 1: Q(1) = 0.12345, Q(2) = 0.3704 + 1.00049 = 1.37084,
  // Q(3) = 3.00147 + 0.5 = 3.50147, ...
  read_back_exchange_file(t.ctx, 1);
  const HydrographSet& set = t.ctx.set;
  ASSERT_EQ(set.count, 2);
  EXPECT_EQ(set.ordinate_count[0], 12);
  EXPECT_EQ(set.peak_ordinate[0], 3);
  EXPECT_EQ(set.peak_flow[0], 3.501f);
  EXPECT_EQ(set.method_name[0].view(), "CLARK      ");
  EXPECT_EQ(set.ordinates[0][0], 0.123f);
  EXPECT_EQ(set.ordinates[0][1], 1.371f);
  EXPECT_EQ(set.ordinates[0][2], 3.501f);
  EXPECT_EQ(set.ordinates[0][11], 0.006f);  // 3 * 0.00195 = 0.00585, on the second line
  EXPECT_EQ(set.line_code[0], 4) << "line codes are not in the file: the methods' values stay";
  EXPECT_EQ(set.colour[0], 6);
  EXPECT_EQ(set.ordinate_count[1], 1);
  EXPECT_EQ(set.method_name[1].view(), "INPUT      ");
  EXPECT_EQ(set.peak_ordinate[1], 0);
  EXPECT_EQ(set.ordinates[1][0], 0.0f);
  EXPECT_EQ(set.line_code[1], 7);

  // Rainfall 2: the empty hydrograph has 0 ordinates (one empty record) and
  // the entry after it is still found.
  read_back_exchange_file(t.ctx, 2);
  ASSERT_EQ(set.count, 2);
  EXPECT_EQ(set.ordinate_count[0], 11);
  EXPECT_EQ(set.ordinates[0][0], 0.247f);  // 2 * 0.12345 = 0.2469
  EXPECT_EQ(set.ordinate_count[1], 0);
  EXPECT_EQ(set.peak_flow[1], 0.0f);

  // Reading back does not spoil the file: a second pass gives the same.
  read_back_exchange_file(t.ctx, 1);
  EXPECT_EQ(set.count, 2);
  EXPECT_EQ(set.ordinates[0][1], 1.371f);

  delete_exchange_file(t.ctx, 1);
  delete_exchange_file(t.ctx, 2);
  EXPECT_FALSE(std::filesystem::exists(t.dir / "TMP-RUVE.T1"));
  EXPECT_FALSE(std::filesystem::exists(t.dir / "TMP-RUVE.T2"));
}

TEST(ExchangeFiles, AnEmptyFileGivesNoHydrograph) {
  InTempDir t;
  t.ctx.rain.rain_count = 1;
  open_exchange_files(t.ctx);
  t.ctx.set.count = 5;
  read_back_exchange_file(t.ctx, 1);
  EXPECT_EQ(t.ctx.set.count, 0);
  delete_exchange_file(t.ctx, 1);
}

TEST(ExchangeFiles, FileHoldsTheDocumentedRecords) {
  InTempDir t;
  t.ctx.report.open("T.OUT");
  t.ctx.summary.open("T.SUM");
  t.ctx.rain.rain_count = 1;
  t.ctx.rain.unit_time = 1.0f;
  t.ctx.rain.step_count[0] = 1;
  t.ctx.rain.effective_rain[0][0] = 1.0f;
  open_exchange_files(t.ctx);
  t.ctx.unit.ordinate_count = 2;
  t.ctx.unit.ordinates[0] = 12345.678f;
  t.ctx.unit.ordinates[1] = 0.0005f;
  synthesize_step(t.ctx,
                   "KICT/"
                   "\xB1\xDD  \xB0\xAD",
                   0, 0, 1.0f, 0.0f);
  t.ctx.exchange[0].flush();
  // (2I5,F10.3,5X,A11), then (10F10.3): F10.3 keeps seven significant digits.
  EXPECT_EQ(read_file(t.dir / "TMP-RUVE.T1"),
            crlf({"    2    1 12345.680     KICT/\xB1\xDD  \xB0\xAD", " 12345.680      .001"}));
  read_back_exchange_file(t.ctx, 1);
  EXPECT_EQ(t.ctx.set.method_name[0].view(), "KICT/\xB1\xDD  \xB0\xAD");
  EXPECT_EQ(t.ctx.set.ordinates[0][0], 12345.68f);
  EXPECT_EQ(t.ctx.set.ordinates[0][1], 0.001f);
  delete_exchange_file(t.ctx, 1);
}

}  // namespace
}  // namespace ruven

// The exchange files of a point: their names, the values the drawings take
// from them (three decimals, as the files hold them), the files written at a
// stop and removed at the end of a point, and their records.
#include "driver/exchange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/decimal.h"
#include "core/format.h"
#include "core/stop.h"
#include "synthesis/synthesis.h"
#include "test_support.h"

namespace ruven {
namespace {

using testing::crlf;
using testing::read_file;

// Runs a test inside a temporary folder, as the exchange files live in the
// current folder.
struct InTempDir {
  testing::TempDir dir;
  std::filesystem::path before = std::filesystem::current_path();
  Console console{nullptr, nullptr};
  std::string shown;
  platform::FolderLock lock;

  InTempDir() {
    std::filesystem::current_path(dir.path());
    console.capture(&shown);
  }
  ~InTempDir() { std::filesystem::current_path(before); }

  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

UnitStep step_of(std::string_view name, std::int32_t line_code, std::int32_t colour, std::vector<float> u) {
  UnitStep s;
  s.name.assign(name);
  s.line_code = line_code;
  s.colour = colour;
  s.unit.ordinate_count = static_cast<std::int32_t>(u.size());
  std::copy(u.begin(), u.end(), s.unit.ordinates.begin());
  return s;
}

// Two rainfalls: effective rainfall 1, 3 mm and 2 mm in unit times of 1 h.
DesignRain two_rainfalls() {
  DesignRain rain;
  rain.rain_count = 2;
  rain.unit_time = 1.0f;
  rain.return_period = {10, 100};
  rain.step_count = {2, 1};
  rain.effective_rain[0][0] = 1.0f;
  rain.effective_rain[0][1] = 3.0f;
  rain.effective_rain[1][0] = 2.0f;
  return rain;
}

TEST(ExchangeFiles, NamesCarryTheRainfallIndexWithoutBlanks) {
  EXPECT_EQ(exchange_file_name(1), "TMP-RUVE.T1");
  EXPECT_EQ(exchange_file_name(9), "TMP-RUVE.T9");
  EXPECT_EQ(exchange_file_name(10), "TMP-RUVE.T10");
}

TEST(ExchangeFiles, DrawingsTakeTheThreeDecimalValuesOfTheFiles) {
  const DesignRain rain = two_rainfalls();
  HydrographSet units;
  PointExchange x;
  begin_exchange(x, 2);
  // Method 1: 11 ordinates, so that the values run over two lines of ten.
  const UnitStep clark =
      step_of("CLARK      ", 4, 6,
              {0.12345f, 1.00049f, 0.5f, 0.25f, 0.125f, 0.0625f, 0.03125f, 0.0156f, 0.0078f, 0.0039f, 0.00195f});
  // Method 2: an empty unit hydrograph (rainfall 2 then has no ordinate).
  const UnitStep given = step_of("INPUT      ", 7, 3, {});
  for (const UnitStep* s : {&clark, &given}) {
    register_unit(units, *s);
    add_exchange_entries(x, s->name, synthesize_floods(*s, rain, nullptr, "P"));
  }

  // Rainfall 1 of method 1: Q(1) = 0.12345, Q(2) = 0.3704 + 1.00049 = 1.37084,
  // Q(3) = 3.00147 + 0.5 = 3.50147, ...
  HydrographSet set;
  ASSERT_FALSE(handed_over_floods(x, 1, units, "P", set));
  ASSERT_EQ(set.count, 2);
  EXPECT_EQ(set.ordinate_count[0], 12);
  EXPECT_EQ(set.peak_ordinate[0], 3);
  EXPECT_EQ(set.peak_flow[0], 3.501f);
  EXPECT_EQ(set.method_name[0].view(), "CLARK      ");
  EXPECT_EQ(set.ordinates[0][0], 0.123f);
  EXPECT_EQ(set.ordinates[0][1], 1.371f);
  EXPECT_EQ(set.ordinates[0][2], 3.501f);
  EXPECT_EQ(set.ordinates[0][11], 0.006f);  // 3 * 0.00195 = 0.00585
  EXPECT_EQ(set.line_code[0], 4) << "line codes are not in the file: the methods' values stay";
  EXPECT_EQ(set.colour[0], 6);
  EXPECT_EQ(set.ordinate_count[1], 1);
  EXPECT_EQ(set.method_name[1].view(), "INPUT      ");
  EXPECT_EQ(set.peak_ordinate[1], 0);
  EXPECT_EQ(set.ordinates[1][0], 0.0f);
  EXPECT_EQ(set.line_code[1], 7);

  // Rainfall 2: the empty hydrograph has no ordinate and the entry after it is
  // still there.
  ASSERT_FALSE(handed_over_floods(x, 2, units, "P", set));
  ASSERT_EQ(set.count, 2);
  EXPECT_EQ(set.ordinate_count[0], 11);
  EXPECT_EQ(set.ordinates[0][0], 0.247f);  // 2 * 0.12345 = 0.2469
  EXPECT_EQ(set.ordinate_count[1], 0);
  EXPECT_EQ(set.peak_flow[1], 0.0f);
}

TEST(ExchangeFiles, ThreeDecimalValuesAndTheFieldsLimits) {
  struct Case {
    float value;
    std::optional<float> read;
  };
  const Case cases[] = {
      {12345.678f, 12345.68f},  // F10.3 keeps seven significant digits
      {0.0005f, 0.001f},
      {-0.0004f, 0.0f},  // a value that rounds to zero is written without its sign
      {999999.9f, 999999.9f},
      {1.0e6f, std::nullopt},
      {-99999.99f, -99999.99f},
      {-100000.0f, std::nullopt},  // eleven places
      {std::numeric_limits<float>::quiet_NaN(), std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<float> read = exchange_value(c.value);
    ASSERT_EQ(read.has_value(), c.read.has_value()) << c.value;
    if (read) {
      EXPECT_EQ(*read, *c.read) << c.value;
      EXPECT_EQ(std::signbit(*read), std::signbit(*c.read)) << c.value;
    }
  }
}

// The values the drawings take are those of the F10.3 fields written and read
// back as text, for values across the whole range of floats and for the
// halves of the last decimal.
TEST(ExchangeFiles, ValuesAreThoseOfTheWrittenFieldsReadBack) {
  static const Layout kField("(F10.3)");
  auto through_text = [](float v) -> std::optional<float> {
    const std::string text = format_records(kField, {v}).at(0);
    if (text.find('*') != std::string::npos) return std::nullopt;
    float read = 0.0f;
    if (!decimal::parse_fixed(text, read)) read = std::strtof(text.c_str(), nullptr);
    return read;
  };
  std::vector<float> values;
  for (std::uint32_t bits = 0; bits < 0x7f800000u; bits += 1237u) {
    values.push_back(std::bit_cast<float>(bits));
    values.push_back(-std::bit_cast<float>(bits));
  }
  for (int k = 0; k < 20000; ++k) {
    const float half = (static_cast<float>(k) + 0.5f) / 1000.0f;
    values.insert(values.end(), {half, -half, std::nextafter(half, 0.0f), std::nextafter(half, 1.0f)});
  }
  for (float v : values) {
    const std::optional<float> expected = through_text(v);
    const std::optional<float> read = exchange_value(v);
    ASSERT_EQ(read.has_value(), expected.has_value()) << v;
    if (read) {
      ASSERT_EQ(std::bit_cast<std::uint32_t>(*read), std::bit_cast<std::uint32_t>(*expected)) << v;
    }
  }
}

TEST(ExchangeFiles, ADischargeOutsideTheFieldStopsTheDrawings) {
  DesignRain rain = two_rainfalls();
  HydrographSet units;
  PointExchange x;
  begin_exchange(x, 2);
  const UnitStep big = step_of("SCS-UNIT   ", 0, 0, {400000.0f});
  register_unit(units, big);
  add_exchange_entries(x, big.name, synthesize_floods(big, rain, nullptr, "P"));
  HydrographSet set;
  EXPECT_FALSE(handed_over_floods(x, 2, units, "PNT", set));  // 2 * 400000 = 800000: fits
  const std::optional<RunStop> stop = handed_over_floods(x, 1, units, "PNT", set);  // 3 * 400000: does not
  ASSERT_TRUE(stop);
  ASSERT_EQ(stop->console_lines.size(), 1u);
  EXPECT_EQ(stop->console_lines[0],
            "RESULT ERROR : POINT PNT : A FLOOD DISCHARGE OF RAINFALL 1 IS OUTSIDE -99999.999 TO 999999.999 M3/S "
            "AND DOES NOT FIT THE EXCHANGE FILE TMP-RUVE.T1, NO DRAWING CAN BE MADE");
}

TEST(ExchangeFiles, FileHoldsTheDocumentedRecords) {
  InTempDir t;
  std::vector<ExchangeEntry> entries(2);
  entries[0].name.assign("KICT/\xB1\xDD  \xB0\xAD");
  entries[0].q = {12345.678f, 0.0005f};
  entries[0].peak_ordinate = 1;
  entries[0].peak_flow = 12345.678f;
  entries[1].name.assign("INPUT");
  {
    FileSink file;
    ASSERT_TRUE(file.open("T1"));
    write_exchange_entries(file, entries);
  }
  // (2I5,F10.3,5X,A11), then (10F10.3); an entry without ordinates has one
  // empty line of them.
  EXPECT_EQ(read_file(t.dir / "T1"), crlf({"    2    1 12345.680     KICT/\xB1\xDD  \xB0\xAD", " 12345.680      .001",
                                           "    0    0      .000     INPUT      ", ""}));
}

// No file is written while a point runs; at its end none of its names is
// left (an earlier run's file included); a stop leaves the files of the
// rainfalls not yet drawn, as they stand.
TEST(ExchangeFiles, PresentExactlyAfterAStop) {
  InTempDir t;
  const DesignRain rain = two_rainfalls();
  HydrographSet units;
  const UnitStep s = step_of("CLARK      ", 4, 6, {1.0f});
  register_unit(units, s);

  testing::write_file(t.dir / "TMP-RUVE.T2", "left by an earlier run");
  PointExchange x;
  begin_exchange(x, 2);
  add_exchange_entries(x, s.name, synthesize_floods(s, rain, nullptr, "P"));
  EXPECT_EQ(t.files(), std::vector<std::string>{"TMP-RUVE.T2"});
  end_exchange(x, t.lock, t.console);
  EXPECT_TRUE(t.files().empty());

  // A stop while rainfall 2 is drawn: file 1 is gone, file 2 stays.
  testing::write_file(t.dir / "TMP-RUVE.T1", "left by an earlier run");
  begin_exchange(x, 2);
  add_exchange_entries(x, s.name, synthesize_floods(s, rain, nullptr, "P"));
  rainfall_drawn(x, 1);
  EXPECT_TRUE(leave_exchange_files(x, t.lock, t.console).empty());
  EXPECT_EQ(t.files(), std::vector<std::string>{"TMP-RUVE.T2"});
  EXPECT_EQ(read_file(t.dir / "TMP-RUVE.T2"), crlf({"    1    1     2.000     CLARK      ", "     2.000"}));
  // A second stop in the same run writes nothing more.
  EXPECT_TRUE(leave_exchange_files(x, t.lock, t.console).empty());
  EXPECT_EQ(t.shown, "");
}

}  // namespace
}  // namespace ruven

// The frame every unit-hydrograph method shares: the ordinate factor, the
// volume check value and the listing of the report.
#include "methods/uh_frame.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/output.h"
#include "report/unit_listing.h"
#include "test_support.h"

namespace ruven {
namespace {

using testing::crlf;
using testing::diff;
using testing::read_file;

const std::string kTitle = "       [ UNIT HYDROGRAPH(C.M.S)  ORDINATE(RAINFALL=1.0mm) ]";
const std::string kDashes = "       " + std::string(52, '-');

UnitHydrograph unit(std::vector<float> ordinates) {
  UnitHydrograph uh;
  uh.ordinate_count = static_cast<std::int32_t>(ordinates.size());
  for (std::size_t k = 0; k < ordinates.size(); ++k) uh.ordinates[k] = ordinates[k];
  return uh;
}

// A report file and the unit hydrograph whose listing goes into it.
struct Listing {
  testing::TempDir dir;
  FileSink file;
  UnitHydrograph uh;

  Listing() { file.open((dir / "T.OUT").string()); }
  UnitStep step(std::optional<float> check) {
    UnitStep s;
    s.unit = uh;
    s.check = check;
    return s;
  }
  std::string report() {
    file.flush();
    return read_file(dir / "T.OUT");
  }
};

TEST(UnitFrame, FactorTouchesOnlyTheGivenSlots) {
  UnitHydrograph uh = unit({1.0f, 2.0f, 3.0f});
  uh.ordinates[3] = 4.0f;  // left over from an earlier method
  apply_factor(uh, 3, 0.5f);
  EXPECT_EQ(uh.ordinates[0], 0.5f);
  EXPECT_EQ(uh.ordinates[2], 1.5f);
  EXPECT_EQ(uh.ordinates[3], 4.0f);
  apply_factor(uh, kMaxUnitOrdinates, 2.0f);
  EXPECT_EQ(uh.ordinates[3], 8.0f);
}

TEST(UnitFrame, CountsOutsideTheTableAreKeptInside) {
  UnitHydrograph uh = unit({1.0f});
  apply_factor(uh, -3, 5.0f);
  EXPECT_EQ(uh.ordinates[0], 1.0f);
  apply_factor(uh, 1000, 1.0f);  // must not run past slot 100
  EXPECT_EQ(check_value(uh, -1, 1.0f), 0.0f);
  EXPECT_FLOAT_EQ(check_value(uh, 1000, 1.0f), 3.6f);
}

TEST(UnitFrame, CheckValueIsTheBasinAreaOfOneMillimetre) {
  struct Case {
    std::vector<float> ordinates;
    float dt;
    float expected;
    const char* why;
  };
  const std::vector<Case> cases = {
      {{1.0f, 2.0f, 1.0f}, 1.0f, 3.6f + 7.2f + 3.6f, "term by term: 1*1*3.6 + 2*1*3.6 + 1*1*3.6"},
      {{2.5f}, 2.0f, 18.0f, "2.5 m3/s over 2 h"},
      {{}, 1.0f, 0.0f, "no ordinates"},
      // 1 mm on 36 km2 in 1 h runs off at 10 m3/s; spread over 4 h as 2.5 m3/s.
      {{2.5f, 2.5f, 2.5f, 2.5f}, 1.0f, 36.0f, "the area of the basin"},
  };
  for (const Case& c : cases) {
    UnitHydrograph uh = unit(c.ordinates);
    EXPECT_FLOAT_EQ(check_value(uh, uh.ordinate_count, c.dt), c.expected) << c.why;
  }
}

TEST(UnitFrame, ListingWithCheckValueRunsTwelveToALine) {
  Listing l;
  std::vector<float> u;
  for (int k = 1; k <= 13; ++k) u.push_back(0.25f * static_cast<float>(k));
  l.uh = unit(u);
  write_unit_listing(l.file, l.step(81.9f));
  std::string expected = crlf({
      "",
      "",
      kTitle + "    81.90",
      kDashes,
      "     .25     .50     .75    1.00    1.25    1.50    1.75    2.00    2.25    2.50    2.75    3.00",
      "    3.25",
  });
  EXPECT_EQ(l.report(), expected) << diff(expected, l.report());
}

TEST(UnitFrame, ListingOfTwelveOrdinatesHasNoEmptyLineAfterIt) {
  // The items run out exactly at the end of the layout: no further record is
  // begun (the group does not end with a slash).
  Listing l;
  l.uh = unit(std::vector<float>(12, 1.0f));
  write_unit_listing(l.file, l.step(43.2f));
  std::string ones;
  for (int k = 0; k < 12; ++k) ones += "    1.00";
  EXPECT_EQ(l.report(), crlf({"", "", kTitle + "    43.20", kDashes, ones}));
}

TEST(UnitFrame, EmptyListingsEndWithAnEmptyLine) {
  Listing with_check;
  with_check.uh = unit({});
  write_unit_listing(with_check.file, with_check.step(0.0f));
  EXPECT_EQ(with_check.report(), crlf({"", "", kTitle + "      .00", kDashes, ""}));

  Listing without;
  without.uh = unit({});
  write_unit_listing(without.file, without.step(std::nullopt));
  EXPECT_EQ(without.report(), crlf({"", "", kTitle, kDashes, ""}));
}

TEST(UnitFrame, ListingWithoutCheckValue) {
  Listing l;
  l.uh = unit({1.5f, 12.25f, 0.0f});
  write_unit_listing(l.file, l.step(std::nullopt));
  EXPECT_EQ(l.report(), crlf({"", "", kTitle, kDashes, "    1.50   12.25     .00"}));
}

TEST(UnitFrame, ListingStopsAtTheTableEnd) {
  Listing l;
  l.uh = unit(std::vector<float>(100, 2.0f));
  l.uh.ordinate_count = 150;  // a count the table cannot hold
  write_unit_listing(l.file, l.step(std::nullopt));
  std::string report = l.report();
  // 100 values: 8 full lines and one of 4.
  std::string last = "    2.00    2.00    2.00    2.00\r\n";
  ASSERT_GE(report.size(), last.size());
  EXPECT_EQ(report.substr(report.size() - last.size()), last);
  EXPECT_EQ(report.size(), 2u + 2u + (kTitle.size() + 2u) + (kDashes.size() + 2u) + 8u * (96u + 2u) + last.size());
}

}  // namespace
}  // namespace ruven

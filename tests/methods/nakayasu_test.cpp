// The Nakayasu unit hydrograph: the record, the two lag formulas, the minimum
// count, the cut below 0.005 m3/s with the repeated rejected value, the factor
// and the check value over all 100 slots, the report section with its
// listing, and the unit step handed to the synthesis.
#include "methods/nakayasu.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "report/unit_listing.h"
#include "unit_method_point.h"

namespace ruven {
namespace {

using testing::crlf;
using testing::diff;
using testing::euc;

// The record read from a deck, and the unit hydrograph computed from it.
struct Nakayasu {
  testing::PointValues v;
  NakayasuRecord rec;
  NakayasuResult r;

  Nakayasu(float area, float length, float dt, const std::string& record = "1 2 1.0\n") {
    v.point.basin_area = area;
    v.point.channel_length = length;
    v.rain.unit_time = dt;
    v.rain.curve_number = 75.0f;
    LineSource deck("T.DAT", record + "NEXT\n");
    rec = read_nakayasu_record(deck);
    r = compute_nakayasu(rec, v.method_point());
  }

  // The section and the unit listing, as the report holds them.
  std::string report() const {
    return testing::written([&](Sink& sink) {
      write_nakayasu_section(sink, rec, r, v.method_point());
      write_unit_listing(sink, r.step);
    });
  }
  int count() const { return r.step.unit.ordinate_count; }
  float at(int k) const { return r.step.unit.ordinates[static_cast<std::size_t>(k - 1)]; }
};

TEST(Nakayasu, ReportSectionOfAHundredSquareKilometreBasin) {
  // A = 100 km2, L = 10 km, dt = 1 h:
  //   Tg = 0.21 * 10^0.7 = 1.0525, T0.3 = 0.47 * 1000^0.25 = 2.6430,
  //   Tp = 1.0525 + 0.8 = 1.8525, Qp = 0.2778 * 100 / (0.5557 + 2.6430) = 8.6846,
  //   m = trunc(7.41) = 7.
  // Ordinates at t = 1, 2, ...: 1.978, 8.120 (t = 2 is past the peak), ...;
  // the 31st (t = 31 h) is 0.00461 < 0.005, so the count is 30. S includes the
  // 70 repeated values of the 31st: 101.54 instead of 100.38.
  Nakayasu n(100.0f, 10.0f, 1.0f);
  std::string expected = crlf({
      "",
      "",
      "",
      "   " + euc("◈") + " COMPUTATION OF FLOOD RUNOFF BY SYNTHETIC HYDROGRAPH METHOD(NAKAYASU) " + euc("◈"),
      "",
      "      CAL. POINT : SITE-1              ",
      "",
      "      AREA OF BASIN   =  100.00 (Km2)             TG =   1.05     TP =   1.85",
      "      CHANNEL LENGTH  =   10.00 (Km )             QP =    8.68",
      "      UNIT TIME       =    1.00 (HOUR)            CURVE NUMBER (CN)  =   75.00",
      "",
      "",
      "       [ UNIT HYDROGRAPH(C.M.S)  ORDINATE(RAINFALL=1.0mm) ]   101.54",
      "       " + std::string(52, '-'),
      "    1.98    8.12    5.15    3.27    2.24    1.65    1.22     .90     .69     .55     .44     .35",
      "     .28     .22     .18     .14     .11     .09     .07     .06     .04     .04     .03     .02",
      "     .02     .01     .01     .01     .01     .01",
  });
  EXPECT_EQ(n.report(), expected) << diff(expected, n.report());

  EXPECT_EQ(n.count(), 30);
  EXPECT_LT(n.at(31), 0.005f);
  EXPECT_GE(n.at(30), 0.005f);
  for (int k = 32; k <= kMaxUnitOrdinates; ++k) EXPECT_EQ(n.at(k), n.at(31)) << k;

  // Handed over as "NAKAYASU   " with the record's line type and colour, the
  // peak at ordinate 2, and the time to peak as the default storage constant.
  EXPECT_EQ(n.r.step.name.view(), "NAKAYASU   ");
  EXPECT_EQ(n.r.step.line_code, 1);
  EXPECT_EQ(n.r.step.colour, 2);
  for (int k = 1; k <= n.count(); ++k) EXPECT_LE(n.at(k), n.at(2)) << k;
  EXPECT_EQ(n.r.step.storage_constant, n.r.curve.tp);
  EXPECT_NEAR(n.r.step.storage_constant, 1.8525f, 1e-4f);
  EXPECT_EQ(n.r.step.runoff_coeff, 0.0f);
}

TEST(Nakayasu, FifteenKilometresUsesThePowerLawAndLongerChannelsTheLinearLag) {
  struct Case {
    float length;
    const char* tg;
    const char* why;
  };
  const Case cases[] = {
      {15.0f, "TG =   1.40", "0.21 * 15^0.7 = 1.398"},
      {15.01f, "TG =   1.27", "0.4 + 0.058 * 15.01 = 1.271"},
  };
  for (const Case& c : cases) {
    Nakayasu n(200.0f, c.length, 1.0f);
    EXPECT_NE(n.report().find(c.tg), std::string::npos) << c.why << "\n" << n.report();
  }
}

TEST(Nakayasu, LargeUnitTimeStillAcceptsAtLeastThreeOrdinates) {
  // A = 10 km2, L = 2 km, dt = 6 h: Tp = 0.341 + 4.8 = 5.141, m = trunc(3.43) = 3.
  // The ordinates at 6, 12 and 18 h are 0.387, 0.0070 and 0.00018: the third
  // is below 0.005 but within the minimum count; the fourth is rejected.
  Nakayasu n(10.0f, 2.0f, 6.0f);
  EXPECT_EQ(n.count(), 3);
  EXPECT_NEAR(n.at(1), 0.387f, 0.001f);
  EXPECT_LT(n.at(3), 0.005f);
  EXPECT_LT(n.at(4), n.at(3));
  for (int k = 5; k <= kMaxUnitOrdinates; ++k) EXPECT_EQ(n.at(k), n.at(4)) << k;
}

TEST(Nakayasu, SlowRecessionFillsAllHundredSlotsWithoutRepeating) {
  // A = 5000 km2, L = 150 km, dt = 1 h: Tp = 9.9 h, T0.3 = 13.8 h; at t = 100 h
  // the curve is still at 0.66 m3/s.
  Nakayasu n(5000.0f, 150.0f, 1.0f);
  EXPECT_EQ(n.count(), 100);
  for (int k = 1; k <= kMaxUnitOrdinates; ++k) EXPECT_GE(n.at(k), 0.005f) << k;
  for (int k = 11; k <= kMaxUnitOrdinates; ++k) EXPECT_LT(n.at(k), n.at(k - 1)) << "receding at " << k;
}

TEST(Nakayasu, FactorScalesTheListingButNeverThePrintedPeak) {
  Nakayasu one(100.0f, 10.0f, 1.0f, "1 2 1.0\n");
  Nakayasu two(100.0f, 10.0f, 1.0f, "1 2 2.0\n");
  Nakayasu zero(100.0f, 10.0f, 1.0f, "1 2 0\n");
  for (int k = 1; k <= kMaxUnitOrdinates; ++k) {
    EXPECT_EQ(two.at(k), one.at(k) * 2.0f) << k;
    EXPECT_EQ(zero.at(k), 0.0f) << k;
  }
  // The count is decided before the factor.
  EXPECT_EQ(two.count(), 30);
  EXPECT_EQ(zero.count(), 30);
  for (const Nakayasu* n : {&one, &two, &zero})
    EXPECT_NE(n->report().find("QP =    8.68"), std::string::npos) << "the printed peak is before the factor";
  EXPECT_NE(two.report().find("]   203.09"), std::string::npos) << two.report();
  EXPECT_NE(zero.report().find(crlf({"       [ UNIT HYDROGRAPH(C.M.S)  ORDINATE(RAINFALL=1.0mm) ]      .00"})),
            std::string::npos);
  EXPECT_NE(zero.report().find(crlf({"     .00     .00     .00     .00     .00     .00"})), std::string::npos);
}

TEST(Nakayasu, ZeroChannelLengthEndsTheCurveAtThePeak) {
  // L = 0: Tg = 0 and T0.3 = 0, so every time after the peak falls into the
  // last recession piece with an infinite exponent: 0.3^inf = 0.
  Nakayasu n(10.0f, 0.0f, 1.0f);
  EXPECT_EQ(n.count(), 3);  // Tp = 0.8 h, m = trunc(3.2) = 3
  EXPECT_EQ(n.at(1), 0.0f);
  EXPECT_EQ(n.at(4), 0.0f);
}

// A negative main channel (up to 15 km the lag is a power of the length) or
// one beyond the float range gives no finite time to peak, and no minimum
// count can be derived from it: the run stops, naming the point, the time
// and the length, after the record is read and before the section is written.
TEST(Nakayasu, AChannelThatGivesNoFiniteTimeToPeakStops) {
  struct Case {
    float length;
    const char* message;
    const char* why;
  };
  const Case cases[] = {
      {-20.0f,
       "INPUT ERROR : POINT SITE-1 : NAKAYASU TIME TO PEAK IS NOT A NUMBER (THE MAIN CHANNEL LENGTH IS -20.00 KM), "
       "EXPECTED A FINITE TIME",
       "0.21 * (-20)^0.7 is not a number"},
      {std::numeric_limits<float>::infinity(),
       "INPUT ERROR : POINT SITE-1 : NAKAYASU TIME TO PEAK IS INFINITE (THE MAIN CHANNEL LENGTH IS INFINITE), "
       "EXPECTED A FINITE TIME",
       "0.4 + 0.058 * infinity"},
  };
  for (const Case& c : cases) {
    testing::PointValues v;
    v.point.basin_area = 100.0f;
    v.point.channel_length = c.length;
    v.rain.unit_time = 1.0f;
    LineSource deck("T.DAT", "1 2 1.0\nNEXT\n");
    const NakayasuRecord rec = read_nakayasu_record(deck);
    testing::StopWriting stop = testing::stop_of([&] { compute_nakayasu(rec, v.method_point()); });
    EXPECT_TRUE(stop.stopped) << c.why;
    EXPECT_EQ(stop.lines, std::vector<std::string>{c.message}) << c.why;
    EXPECT_EQ(stop.report, "") << c.why;
    EXPECT_EQ(stop.console, "") << c.why;
    EXPECT_EQ(testing::next_line(deck), "NEXT") << c.why;
  }
}

}  // namespace
}  // namespace ruven

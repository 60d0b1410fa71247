// The M.O.C unit hydrograph: the river check and its message, the 2-hour
// guard, the regression formulas of the three rivers, the six-point shape
// and its sampling, the method name and the parameter block.
#include "methods/moc.h"

#include <gtest/gtest.h>

#include "method_harness.h"

namespace ruven {
namespace {

using method_testing::blanks;
using method_testing::deck_of;
using method_testing::expect_sampled_step;
using method_testing::joined;
using method_testing::lines;
using method_testing::PointValues;
using method_testing::section_title;
using method_testing::stop_of;
using method_testing::written;
using testing::euc;

// The margin scales with the expected value, so one helper serves both a W75 near 0.95 h and a
// QP10 of 303: about 0.00002 and 0.006.
void expect_close(float actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, 2e-5 * std::abs(expected) + 1e-6) << what;
}

TEST(MocRead, RecordOfFiveValues) {
  LineSource deck = deck_of("71 3 2 1.5 0.8\nNEXT\n");
  const MocRecord r = read_moc_record(deck);
  EXPECT_EQ(r.line_code, 71);
  EXPECT_EQ(r.colour, 3);
  EXPECT_EQ(r.river, 2);
  EXPECT_EQ(r.length_factor, 1.5f);
  EXPECT_EQ(r.ordinate_factor, 0.8f);
  EXPECT_EQ(deck.take_line().value_or("<end>"), "NEXT");
}

// The river is checked as the record is read, whatever the unit time: the
// message (/,3X,"INPUT ERROR : RIVER NO. IS 1 TO 3 !",/,3X,"BUT INPUT DATA
// IS ",I3) goes to the report and then to the console.
TEST(MocRead, UnknownRiverIsRefusedInTheReportAndOnTheConsole) {
  struct Case {
    const char* river;
    const char* i3;
  };
  // The number prints right-aligned in three columns. 0 and 4 are the nearest values outside the
  // range, and 1000, one digit too wide, comes out as three asterisks.
  for (const Case c : {Case{"0", "  0"}, Case{"4", "  4"}, Case{"-1", " -1"}, Case{"1000", "***"}}) {
    LineSource deck = deck_of(std::string("1 2 ") + c.river + " 1.0 1.0\nNEXT\n");
    // The read throws by itself, with no point or rainfall at hand, so the refusal cannot depend
    // on the unit time.
    const std::optional<RunStop> stop = stop_of([&] { read_moc_record(deck); });
    ASSERT_TRUE(stop) << c.river;
    const std::vector<std::string> message = {"", "   INPUT ERROR : RIVER NO. IS 1 TO 3 !",
                                              std::string("   BUT INPUT DATA IS ") + c.i3};
    EXPECT_EQ(lines(stop->report_records), message) << c.river;
    EXPECT_EQ(lines(stop->console_records), message) << c.river;
    EXPECT_TRUE(stop->console_lines.empty()) << "no line naming the deck: " << c.river;
  }
}

TEST(MocCompute, OtherUnitTimeComputesNothing) {
  PointValues v;
  // The unit-time guard comes before the check of X: a length that is not positive throws at 2 h,
  // but at 1 h the call returns with nothing computed.
  v.rain.unit_time = 1.0f;
  v.point.channel_length = -1.0f;  // not checked either
  v.previous_unit.ordinate_count = 5;
  MocRecord rec;
  rec.river = 3;
  const MocResult r = compute_moc(rec, v.view());
  EXPECT_FALSE(r.computed);
}

TEST(MocCompute, NegativeLengthIsRefused) {
  PointValues v;
  v.rain.unit_time = 2.0f;
  v.point.channel_length = 15.0f;
  v.point.basin_area = 200.0f;
  MocRecord rec;
  rec.river = 3;
  // X = 15 * -2 = -30 km: the product is checked, so a positive channel length can still be
  // refused because of the record's factor.
  rec.length_factor = -2.0f;
  rec.ordinate_factor = 1.0f;
  const std::optional<RunStop> stop = stop_of([&] { compute_moc(rec, v.view()); });
  ASSERT_TRUE(stop);
  const std::vector<std::string> message = {"",
                                            "   INPUT ERROR : POINT SITE-1 : M.O.C METHOD NEEDS A POSITIVE BASIN "
                                            "LENGTH X AND AREA, BUT X = -30.00 KM AND AREA = 200.00 KM2 !"};
  EXPECT_EQ(lines(stop->report_records), message);
  EXPECT_EQ(lines(stop->console_records), message);
}

TEST(MocCompute, UnitStepAfterTheOrdinateFactor) {
  // River 2, X = 30 km, A = 200 km2 at 2 h; the ordinates are those of
  // moc_ordinates times 0.5, the check value their sum times 2 h * 3.6.
  PointValues v;
  v.rain.unit_time = 2.0f;
  v.point.channel_length = 15.0f;
  v.point.basin_area = 200.0f;
  v.previous_unit.ordinates.fill(7.0f);
  // The old count of 100 has to be replaced: TB = 19.69 h sampled every 2 h gives 9 ordinates, at
  // t = 2 ... 18 h. The slot after them must still hold 7.0, which expect_sampled_step checks.
  v.previous_unit.ordinate_count = 100;
  MocRecord rec{71, 3, 2, 2.0f, 0.5f};
  const MocResult r = compute_moc(rec, v.view());
  ASSERT_TRUE(r.computed);
  const MocParameters p = moc_parameters(2, 15.0f, 2.0f, 200.0f);
  EXPECT_EQ(r.parameters.tp, p.tp);
  EXPECT_EQ(r.parameters.qp10, p.qp10);
  UnitHydrograph sampled;
  moc_ordinates(p, 2.0f, sampled);
  expect_sampled_step(r.step, sampled, 0.5f, 2.0f, "MOC /" + euc("낙동강"), 71, 3, p.tp);
}

TEST(MocRiver, KnownRivers) {
  EXPECT_FALSE(moc_river_known(0));
  EXPECT_TRUE(moc_river_known(1));
  EXPECT_TRUE(moc_river_known(3));
  EXPECT_FALSE(moc_river_known(4));
  EXPECT_FALSE(moc_river_known(-1));
  EXPECT_TRUE(moc_unit_time_fits(2.005f));
  EXPECT_FALSE(moc_unit_time_fits(2.02f));
}

TEST(MocParameters, ThreeRivers) {
  // X = 30 km, A = 200 km2; reference values worked out in double precision.
  struct Case {
    std::int32_t river;
    double tp, qp10, tb, w50, w75;
  };
  const Case cases[] = {
      {1, 4.0608042, 52.429000, 91.762001, 8.0289668, 3.8838440},
      {2, 1.0449129, 57.783467, 19.686104, 9.0935919, 5.9294388},
      {3, 0.65878189, 303.01673, 14.952446, 1.4817664, 0.94556601},
  };
  for (const Case& c : cases) {
    MocParameters p = moc_parameters(c.river, 15.0f, 2.0f, 200.0f);
    // The labels of expect_close name only the quantity; the trace adds the river to a failure.
    SCOPED_TRACE(c.river);
    EXPECT_EQ(p.x, 30.0f);
    expect_close(p.tp, c.tp, "TP = a X^b");
    expect_close(p.qp10, c.qp10, "QP10");
    expect_close(p.tb, c.tb, "TB = (e TP / 24 + f) * 24");
    // T50 and T75 are fixed fractions of TP and compare exactly, because the test repeats the same
    // float product. The regression values need the margin.
    EXPECT_EQ(p.t50, 0.5f * p.tp);
    EXPECT_EQ(p.t75, 0.75f * p.tp);
    expect_close(p.w50, c.w50, "W50 = g / q^h");
    expect_close(p.w75, c.w75, "W75 = i / q^j");
  }
}

// Area enters QP10 as a plain factor for this river. TP and W75 must match to the bit between 10
// and 1000 km2, so neither may vary with area; QP10 per area is allowed a few units in the last
// place for the rounding of the division.
TEST(MocParameters, NakdongPeakPerAreaDependsOnTpAlone) {
  MocParameters small = moc_parameters(2, 30.0f, 1.0f, 10.0f);
  MocParameters large = moc_parameters(2, 30.0f, 1.0f, 1000.0f);
  EXPECT_EQ(small.tp, large.tp);
  EXPECT_FLOAT_EQ(small.qp10 / 10.0f, large.qp10 / 1000.0f);
  EXPECT_EQ(small.w75, large.w75);
}

TEST(MocShape, SixPoints) {
  MocParameters p;
  p.tp = 4.0f;
  p.qp10 = 10.0f;
  p.tb = 20.0f;
  p.t50 = 2.0f;
  p.t75 = 3.0f;
  p.w50 = 4.0f;
  p.w75 = 3.0f;
  // The flows are 1, 0.75, 0.5 and 0.25 of QP10, still undivided; the tenth is taken in
  // moc_ordinates, where a qp10 of 10 gives a peak of 1. Times stay as computed, unsorted: point 3
  // at 5.25 h comes after point 4 at 5 h, so code reading the shape cannot rely on ascending
  // times.
  Shape s = moc_shape(p);
  ASSERT_EQ(s.count, 6);
  // 0.75 T75 + W75 = 5.25; 0.5 T50 + W50 = 5; + 0.7 TP = 7.8.
  const float times[] = {0.0f, 4.0f, 5.25f, 5.0f, 7.8f, 20.0f};
  const float flows[] = {0.0f, 10.0f, 7.5f, 5.0f, 2.5f, 0.0f};
  for (int j = 0; j < 6; ++j) {
    EXPECT_FLOAT_EQ(s.time[j], times[j]) << "point " << j + 1;
    EXPECT_EQ(s.flow[j], flows[j]) << "point " << j + 1;
  }
}

TEST(MocOrdinates, NarrowW75PutsPointThreeBeforeThePeak) {
  // W75 = 1 < 0.4375 TP = 1.75: point 3 at 0.5625 * 4 + 1 = 3.25 h, before
  // the peak at 4 h. After the peak the sampling goes on on the segment from
  // point 3 to point 4 (5 h).
  MocParameters p;
  p.tp = 4.0f;
  p.qp10 = 10.0f;
  p.tb = 10.0f;
  p.t50 = 2.0f;
  p.t75 = 3.0f;
  p.w50 = 4.0f;
  // Point 3 lies at 0.75 T75 + W75, and with T75 = 0.75 TP that is 0.5625 TP + W75. It falls
  // before the peak once W75 is below 0.4375 TP.
  p.w75 = 1.0f;
  UnitHydrograph uh;
  moc_ordinates(p, 0.5f, uh);
  // TB itself gets no sample: t = 10 h would be the twentieth and is left out. ordinates[k]
  // belongs to t = 0.5 (k + 1) h.
  ASSERT_EQ(uh.ordinate_count, 19) << "t = 0.5 ... 9.5 h";
  EXPECT_FLOAT_EQ(uh.ordinates[5], 0.75f) << "t = 3 h on the rising limb";
  EXPECT_FLOAT_EQ(uh.ordinates[7], 1.0f) << "t = 4 h: the peak";
  // 7.5 + (5 - 7.5) * (4.5 - 3.25) / (5 - 3.25) = 5.7142857
  EXPECT_NEAR(uh.ordinates[8], 0.57142857f, 1e-6f) << "t = 4.5 h";
  EXPECT_FLOAT_EQ(uh.ordinates[9], 0.5f) << "t = 5 h: point 4";
}

TEST(MocOrdinates, BaseTimeAtTheUnitTimeGivesNoOrdinate) {
  MocParameters p;
  p.tp = 1.0f;
  p.qp10 = 10.0f;
  // The first sample would fall at t = 2 h, exactly on TB, and a sample has to lie before TB. The
  // old count of 4 shows that 0 is written, not left over.
  p.tb = 2.0f;
  UnitHydrograph uh;
  uh.ordinate_count = 4;
  moc_ordinates(p, 2.0f, uh);
  EXPECT_EQ(uh.ordinate_count, 0);
}

TEST(MocName, RiverNames) {
  EXPECT_EQ(moc_method_name(1).view(), "MOC /" + euc("한  강"));
  EXPECT_EQ(moc_method_name(2).view(), "MOC /" + euc("낙동강"));
  EXPECT_EQ(moc_method_name(3).view(), "MOC /" + euc("금  강"));
}

TEST(MocSection, TitleAndParameterBlock) {
  PointValues v;
  v.point.basin_area = 200.0f;
  v.point.channel_length = 15.0f;
  v.rain.unit_time = 2.0f;
  v.rain.curve_number = 70.0f;
  MocResult r;
  MocParameters& p = r.parameters;
  p.qp10 = 524.5f;  // QP = 52.45
  p.tp = 4.06f;
  p.tb = 91.76f;
  p.t50 = 2.03f;
  p.t75 = 3.05f;
  p.w50 = 8.03f;
  p.w75 = 3.88f;
  // QP is a tenth of qp10 and TT is tb. The gap before CHANNEL LENGTH is 13 blanks, where the
  // K.I.C.T block has 6; the records are compared as whole strings, so each block keeps its own
  // spacing.
  const std::vector<std::string> expected =
      joined(section_title("M.O.C UNIT-HYDROGRAPH METHOD", "SITE-1"),
             {"", "      AREA OF BASIN   =  200.00 (Km2)" + blanks(13) + "CHANNEL LENGTH  =   15.00 (Km )",
              "      UNIT TIME       =    2.00 (HOUR)" + blanks(12) + "CURVE NUMBER (CN)  =   70.00",
              "      QP  =   52.45     TP  =    4.06     TT  =   91.76", "      T50 =    2.03     T75 =    3.05",
              "      W50 =    8.03     W75 =    3.88"});
  EXPECT_EQ(written([&](Sink& out) { write_moc_section(out, MocRecord{}, r, v.view()); }), expected);
}

}  // namespace
}  // namespace ruven

#include "deck/point_block.h"

#include <string>
#include <vector>

#include "core/fmath.h"
#include "core/number_text.h"
#include "core/reader.h"
#include "core/stop.h"
#include "core/texts.h"
#include "rain/rainfall.h"
#include "rain/storms.h"
#include "model/hydrograph.h"

namespace ruven {

namespace {

// Messages of the rank checks: to the report file, then the same to the console.
const Layout kRankCountMessage = Layout("(/,3X,\"{RANK_COUNT_1}\",I3,\"{RANK_COUNT_2}\",I4,\"{RANK_COUNT_3}\")");
const Layout kRankSameMessage = Layout("(/,3X,I3,\"{RANK_SAME_1}\",I3,\"{RANK_SAME_2}\",I3,\"{RANK_SAME_3}\")");
const Layout kRankBigMessage = Layout("(/,3X,I3,\"{RANK_BIG_1}\",I3,\"{RANK_BIG_2}\",I3,\"{RANK_BIG_3}\")");
const Layout kRankTotalMessage = Layout("(/,3X,\"{RANK_TOTAL}\",I3)");

std::size_t at(int k) { return static_cast<std::size_t>(k - 1); }

// The deck word compared in upper case and then in lower case; mixed case is
// not a distribution word.
Distribution recognise(std::string_view word) {
  if (word == "REAL" || word == "real") return Distribution::Real;
  if (word == "MONO" || word == "mono") return Distribution::Mono;
  if (word == "HUFF" || word == "huff") return Distribution::Huff;
  if (word == "DENS" || word == "dens") return Distribution::Dens;
  return Distribution::Other;
}

// "INPUT ERROR : POINT <name> : <what>", the style of the deck messages.
std::string point_error(const RunContext& ctx, const std::string& what) {
  return point_error_prefix(ctx.point.point_name.trimmed()) + what;
}

// A count that sizes a table is refused as soon as it is read, before any
// value is stored beyond the table.
[[noreturn]] void refuse_count(const RunContext& ctx, const std::string& what, std::int32_t given, int limit) {
  stop_run({point_error(
      ctx, what + " IS " + integer_string(given) + ", AT MOST " + integer_string(limit) + " ARE ALLOWED")});
}

std::string unit_time_fault(const RunContext& ctx) {
  return point_error(ctx, "UNIT TIME IS " + number_string(ctx.rain.unit_time, 3) + " HOURS, EXPECTED MORE THAN 0");
}

// Number of unit-time steps of one synthetic storm: the storm duration over
// the unit time, rounded to the nearest whole step. The unit time must be
// positive. A count beyond the integers saturates, and every count beyond
// the tables gets the count-limit message before it is used.
std::int32_t storm_steps(const DesignRain& rain) {
  return fm::trunc_int(static_cast<float>(rain.storm_duration) / rain.unit_time + 0.5f);
}

// The step count of a synthetic storm as its first record is read. The unit
// time it comes from is checked first: a unit time of 0 would make the count
// infinite and stand behind the count-limit message.
std::int32_t checked_storm_steps(const RunContext& ctx) {
  if (!(ctx.rain.unit_time > 0.0f)) stop_run({unit_time_fault(ctx)});
  return storm_steps(ctx.rain);
}

// Record 3: rainfall count, unit time, curve number, the drawing settings and
// the rainfall index of each flood drawing asked for.
void read_point_record(RunContext& ctx) {
  DesignRain& rain = ctx.rain;
  CalcPoint& point = ctx.point;
  FreeRead r(*ctx.deck);
  r.get(rain.rain_count, "the number of design rainfalls of the point (an integer)");
  if (rain.rain_count > kMaxRainfalls) {
    check_count_limit(ctx.console, 1, kMaxRainfalls, rain.rain_count);
    stop_run();
  }
  r.get(rain.unit_time, "the unit time of the point in hours")
      .get(rain.curve_number, "the SCS curve number of the point")
      .get(point.uh_graph_steps, "the number of steps of the unit hydrograph drawing (an integer)")
      .get(point.uh_graph_qmax, "the top discharge of the unit hydrograph drawing")
      .get(point.flood_graph_steps, "the number of steps of the flood hydrograph drawings (an integer)")
      .get(point.flood_graph_qmax, "the top discharge of the flood hydrograph drawings")
      .get(point.flood_graph_count, "the number of flood hydrograph drawings (an integer)");
  if (point.flood_graph_count > kMaxFloodDrawings) {
    refuse_count(ctx, "NUMBER OF FLOOD HYDROGRAPH DRAWINGS", point.flood_graph_count, kMaxFloodDrawings);
  }
  for (int m = 1; m <= point.flood_graph_count; ++m) {
    r.get(point.flood_graph_rain[at(m)],
          "the rainfall number of flood hydrograph drawing " + integer_string(m) + " (an integer)");
  }
  r.end();
}

// "REAL": per rainfall a label line and a record of the step count followed
// by the depth of every step (mm).
void read_measured_storms(RunContext& ctx) {
  DesignRain& rain = ctx.rain;
  for (int i = 1; i <= rain.rain_count; ++i) {
    rain.rain_label[at(i)].assign(read_text(*ctx.deck, 15, "the label of measured rainfall " + integer_string(i)));
    std::int32_t& steps = rain.step_count[at(i)];
    FreeRead r(*ctx.deck);
    r.get(steps, "the number of steps of measured rainfall " + integer_string(i) + " (an integer)");
    if (steps > kMaxSteps) {
      refuse_count(ctx, "NUMBER OF STEPS OF MEASURED RAINFALL " + integer_string(i), steps, kMaxSteps);
    }
    for (int k = 1; k <= steps; ++k) {
      r.get(rain.rain[at(i)][at(k)],
            "the depth of step " + integer_string(k) + " of measured rainfall " + integer_string(i) + " in mm");
    }
    r.end();
  }
  rain.distribution_label.assign(text::kLabelReal);
}

// The first record of "MONO" and "DENS" ends with the ranks, if any: for each
// time step in order, which increment of the storm falls there.
void read_ranks(RunContext& ctx, FreeRead& r) {
  DesignRain& rain = ctx.rain;
  if (rain.rank_count > kMaxSteps) refuse_count(ctx, "NUMBER OF RAINFALL RANKS", rain.rank_count, kMaxSteps);
  // peak_time stands between the rank count and the ranks.
  r.get(rain.peak_time, "the peak time of the storm in hours from its start");
  for (int k = 1; k <= rain.rank_count; ++k) {
    r.get(rain.rank[at(k)], "the rank of step " + integer_string(k) + " (an integer)");
  }
  r.end();
}

// Writes one message of the rank checks to the report and then the console.
void rank_message(RunContext& ctx, const Layout& layout, std::initializer_list<Item> items) {
  write_record(ctx.report, layout, items);
  write_record(ctx.console, layout, items);
}

// The ranks must be as many as the storm's steps, all different and none
// larger than their number.
void check_ranks(RunContext& ctx, std::int32_t steps) {
  const DesignRain& rain = ctx.rain;
  if (rain.rank_count > 0 && rain.rank_count != steps) {
    rank_message(ctx, kRankCountMessage, {rain.rank_count, steps});
    stop_run();
  }
  std::int32_t errors = 0;
  for (int i = 1; i <= rain.rank_count; ++i) {
    for (int j = i + 1; j <= rain.rank_count; ++j) {
      if (rain.rank[at(i)] == rain.rank[at(j)]) {
        errors += 1;
        rank_message(ctx, kRankSameMessage, {i, j, rain.rank[at(i)]});
      }
    }
    if (rain.rank[at(i)] > rain.rank_count) {
      errors += 1;
      rank_message(ctx, kRankBigMessage, {i, rain.rank[at(i)], rain.rank_count});
    }
  }
  if (errors != 0) {
    rank_message(ctx, kRankTotalMessage, {errors});
    stop_run();
  }
}

// The peak block stands at the given peak time, kept inside the storm so that
// its step lies in 1..N; given ranks place every block themselves.
void place_peak(DesignRain& rain) {
  if (rain.rank_count != 0) rain.peak_time = 0.0f;
  if (rain.peak_time < 0.0f) rain.peak_time = 0.0f;
  const float latest = static_cast<float>(rain.storm_duration) - rain.unit_time;
  if (rain.peak_time > latest) rain.peak_time = latest;
  rain.peak_step = fm::trunc_int(rain.peak_time / rain.unit_time + 1.5f);
}

void read_return_periods(RunContext& ctx) {
  DesignRain& rain = ctx.rain;
  FreeRead r(*ctx.deck);
  for (int i = 1; i <= rain.rain_count; ++i) {
    r.get(rain.return_period[at(i)], "the return period in years of rainfall " + integer_string(i) + " (an integer)");
  }
  r.end();
}

void read_depths(RunContext& ctx) {
  DesignRain& rain = ctx.rain;
  FreeRead r(*ctx.deck);
  for (int i = 1; i <= rain.rain_count; ++i) {
    r.get(rain.rain_depth[at(i)], "the design depth in mm of rainfall " + integer_string(i));
  }
  r.end();
}

// Every rainfall of a synthetic storm has the storm's step count; the tables
// hold 240 steps.
void set_storm_steps(RunContext& ctx, std::int32_t steps) {
  DesignRain& rain = ctx.rain;
  for (int i = 1; i <= rain.rain_count; ++i) rain.step_count[at(i)] = steps;
}

void check_step_limit(RunContext& ctx) {
  if (ctx.rain.step_count[0] > kMaxSteps) {
    check_count_limit(ctx.console, 3, kMaxSteps, ctx.rain.step_count[0]);
    stop_run();
  }
}

// "MONO": duration, exponent, ranks and peak time; return periods; depths.
void read_mononobe(RunContext& ctx) {
  DesignRain& rain = ctx.rain;
  FreeRead r(*ctx.deck);
  r.get(rain.storm_duration, "the storm duration in whole hours (an integer)")
      .get(rain.mononobe_exponent, "the Mononobe exponent")
      .get(rain.rank_count, "the number of rainfall ranks (an integer)");
  read_ranks(ctx, r);
  rain.distribution_label.assign(rain.rank_count == 0 ? text::kLabelMono : text::kLabelMonoRank);
  const std::int32_t steps = checked_storm_steps(ctx);
  check_ranks(ctx, steps);
  place_peak(rain);
  read_return_periods(ctx);
  read_depths(ctx);
  set_storm_steps(ctx, steps);
  check_step_limit(ctx);
}

// "HUFF": duration; the distribution, one ordinate per step; return periods;
// depths. No ranks and no peak time.
void read_huff(RunContext& ctx) {
  DesignRain& rain = ctx.rain;
  rain.distribution_label.assign(text::kLabelHuff);
  FreeRead(*ctx.deck).get(rain.storm_duration, "the storm duration in whole hours (an integer)").end();
  set_storm_steps(ctx, checked_storm_steps(ctx));
  check_step_limit(ctx);
  FreeRead r(*ctx.deck);
  for (int k = 1; k <= rain.step_count[0]; ++k) {
    r.get(rain.huff_curve[at(k)], "the distribution ordinate of step " + integer_string(k));
  }
  r.end();
  read_return_periods(ctx);
  read_depths(ctx);
}

// "DENS": duration, ranks and peak time; then per rainfall its return period,
// formula type and the coefficients a, b, c of that formula. The depths follow
// from the formulas.
void read_intensity_formulas(RunContext& ctx) {
  DesignRain& rain = ctx.rain;
  FreeRead r(*ctx.deck);
  r.get(rain.storm_duration, "the storm duration in whole hours (an integer)")
      .get(rain.rank_count, "the number of rainfall ranks (an integer)");
  read_ranks(ctx, r);
  rain.distribution_label.assign(rain.rank_count == 0 ? text::kLabelDens : text::kLabelDensRank);
  const std::int32_t steps = checked_storm_steps(ctx);
  check_ranks(ctx, steps);
  place_peak(rain);
  for (int i = 1; i <= rain.rain_count; ++i) {
    const std::size_t c = at(i);
    for (int j = 0; j < kFormulaTypes; ++j) {
      rain.coef_a[static_cast<std::size_t>(j)][c] = 0.0f;
      rain.coef_b[static_cast<std::size_t>(j)][c] = 0.0f;
      rain.coef_c[static_cast<std::size_t>(j)][c] = 0.0f;
    }
    // The coefficients go to the row of the formula type; a type outside 1..4
    // has no row, so they are read aside and the type is refused afterwards.
    float a = 0.0f;
    float b = 0.0f;
    float cc = 0.0f;
    const std::string of = " of rainfall " + integer_string(i);
    FreeRead(*ctx.deck)
        .get(rain.return_period[c], "the return period in years" + of + " (an integer)")
        .get(rain.formula_type[c], "the intensity formula type" + of + " (an integer, 1 to 4)")
        .get(a, "the coefficient a" + of)
        .get(b, "the coefficient b" + of)
        .get(cc, "the coefficient c" + of)
        .end();
    const std::int32_t type = rain.formula_type[c];
    if (type >= 1 && type <= kFormulaTypes) {
      rain.coef_a[at(type)][c] = a;
      rain.coef_b[at(type)][c] = b;
      rain.coef_c[at(type)][c] = cc;
    }
  }
  set_storm_steps(ctx, steps);
  check_step_limit(ctx);
}

// Values the documented checks leave open, refused after them with every
// fault found in the point listed at once.
void check_values(RunContext& ctx, Distribution word) {
  const DesignRain& rain = ctx.rain;
  const CalcPoint& point = ctx.point;
  std::vector<std::string> faults;
  auto fault = [&](const std::string& what) { faults.push_back(point_error(ctx, what)); };

  if (rain.rain_count < 0) {
    fault("NUMBER OF DESIGN RAINFALLS IS " + integer_string(rain.rain_count) + ", EXPECTED 0 TO " +
          integer_string(kMaxRainfalls));
  }
  if (!(rain.unit_time > 0.0f)) faults.push_back(unit_time_fault(ctx));
  // The retention S = 25400/CN - 254 of the effective rainfall turns negative
  // beyond 0 to 100 (CN 0 makes it infinite: no rain is effective).
  if (!(rain.curve_number >= 0.0f && rain.curve_number <= 100.0f)) {
    fault("CURVE NUMBER IS " + number_string(rain.curve_number, 3) + ", EXPECTED 0 TO 100");
  }
  // No hydrograph of a drawing is longer than a flood hydrograph, so a longer
  // time axis would only add empty steps (millions of them, a label for every
  // few, would take hours to write and could not be drawn).
  const std::string most_steps = ", EXPECTED 0 TO " + integer_string(kMaxFloodOrdinates);
  if (point.uh_graph_steps < 0 || point.uh_graph_steps > kMaxFloodOrdinates) {
    fault("NUMBER OF STEPS OF THE UNIT HYDROGRAPH DRAWING IS " + integer_string(point.uh_graph_steps) + most_steps);
  }
  if (point.flood_graph_steps < 0 || point.flood_graph_steps > kMaxFloodOrdinates) {
    fault("NUMBER OF STEPS OF THE FLOOD HYDROGRAPH DRAWINGS IS " + integer_string(point.flood_graph_steps) +
          most_steps);
  }
  if (point.flood_graph_count < 0) {
    fault("NUMBER OF FLOOD HYDROGRAPH DRAWINGS IS " + integer_string(point.flood_graph_count) + ", EXPECTED 0 TO " +
          integer_string(kMaxFloodDrawings));
  }
  for (int m = 1; m <= point.flood_graph_count; ++m) {
    const std::int32_t asked = point.flood_graph_rain[at(m)];
    if (asked < 1 || asked > rain.rain_count) {
      fault("FLOOD HYDROGRAPH DRAWING " + integer_string(m) + " IS OF RAINFALL " + integer_string(asked) +
            ", EXPECTED 1 TO " + integer_string(rain.rain_count));
    }
  }
  if (word == Distribution::Real) {
    for (int i = 1; i <= rain.rain_count; ++i) {
      if (rain.step_count[at(i)] < 0) {
        fault("NUMBER OF STEPS OF MEASURED RAINFALL " + integer_string(i) + " IS " +
              integer_string(rain.step_count[at(i)]) + ", EXPECTED 0 TO " + integer_string(kMaxSteps));
      }
    }
  }
  if (word == Distribution::Mono || word == Distribution::Huff || word == Distribution::Dens) {
    if (rain.storm_duration <= 0) {
      fault("STORM DURATION IS " + integer_string(rain.storm_duration) + " HOURS, EXPECTED MORE THAN 0");
    } else if (rain.unit_time > 0.0f && storm_steps(rain) < 1) {
      // A storm shorter than half a unit time has no step to fall in.
      fault("STORM DURATION OF " + integer_string(rain.storm_duration) + " HOURS HOLDS NO STEP OF " +
            number_string(rain.unit_time, 3) + " HOURS, EXPECTED AT LEAST 1 STEP");
    }
  }
  if (word == Distribution::Mono || word == Distribution::Dens) {
    if (rain.rank_count < 0) {
      fault("NUMBER OF RAINFALL RANKS IS " + integer_string(rain.rank_count) + ", EXPECTED 0 TO " +
            integer_string(kMaxSteps));
    }
    for (int k = 1; k <= rain.rank_count; ++k) {
      if (rain.rank[at(k)] < 1) {
        fault("RANK OF STEP " + integer_string(k) + " IS " + integer_string(rain.rank[at(k)]) + ", EXPECTED 1 TO " +
              integer_string(rain.rank_count));
      }
    }
  }
  if (word == Distribution::Dens) {
    for (int i = 1; i <= rain.rain_count; ++i) {
      const std::int32_t type = rain.formula_type[at(i)];
      if (type < 1 || type > kFormulaTypes) {
        fault("FORMULA TYPE OF RAINFALL " + integer_string(i) + " IS " + integer_string(type) + ", EXPECTED 1 TO " +
              integer_string(kFormulaTypes));
      }
    }
  }
  if (word == Distribution::Huff && rain.rain_count > 0) {
    float sum = 0.0f;
    for (int k = 1; k <= rain.step_count[0]; ++k) sum += rain.huff_curve[at(k)];
    if (sum == 0.0f) fault("THE HUFF DISTRIBUTION SUMS TO 0 AND CANNOT BE SCALED TO THE RAINFALL DEPTHS");
  }
  if (!faults.empty()) stop_run(std::move(faults));
}

}  // namespace

void read_title(RunContext& ctx) { ctx.state.project_title.assign(read_text(*ctx.deck, 60, "the project title")); }

void read_point_block(RunContext& ctx) {
  DesignRain& rain = ctx.rain;
  ctx.point.point_name.assign(read_text(*ctx.deck, 20, "the name of the calculation point"));
  read_point_record(ctx);

  const std::string word = read_text(*ctx.deck, 4, "the rainfall distribution word (REAL, MONO, HUFF or DENS)");
  const Distribution kind = recognise(word);
  // After an unrecognised word every other rainfall field keeps the previous
  // point's value.
  rain.distribution = kind;
  switch (kind) {
    case Distribution::Real:
      read_measured_storms(ctx);
      break;
    case Distribution::Mono:
      read_mononobe(ctx);
      break;
    case Distribution::Huff:
      read_huff(ctx);
      break;
    case Distribution::Dens:
      read_intensity_formulas(ctx);
      break;
    case Distribution::Other:
      break;
  }
  check_values(ctx, kind);

  switch (kind) {
    case Distribution::Mono:
      mononobe_storm(rain);
      break;
    case Distribution::Huff:
      huff_storm(rain);
      break;
    case Distribution::Dens:
      formula_storm(rain);
      break;
    case Distribution::Real:
    case Distribution::Other:
      break;
  }
}

namespace {

// The rainfall section of the report.
const Layout kSectionTitle = Layout("(2X,\"{DIAMOND} CAL. POINT : \",A20,2X,\"{ARROW} \",A15,/)");
const Layout kMeasuredLabel = Layout("(12X,\"(RAIN-\",I2,\") \",A15)");
const Layout kMeasuredDepths = Layout("(14X,10F7.2)");
const Layout kReturnPeriods = Layout("(9X,\"{FREQ}\",10I9)");
const Layout kDesignDepths = Layout("(9X,\"{DEPTH}  \",10F9.2)");
const Layout kFormulaNames = Layout("(9X,\"{FORMULA}  \",10(2X,A7))");
const Layout kHuffOrdinates = Layout("(9X,\"{DISTR}\",24(10F9.2,/))");

// Names of the intensity formulas as printed, types 1 to 4.
constexpr std::string_view kFormulaName[kFormulaTypes] = {" TALBOT", "SHERMAN", "   GUNO", "SEMILOG"};

int bounded(int count, int limit) { return count < 0 ? 0 : (count > limit ? limit : count); }

std::span<const float> first(const std::array<float, kMaxSteps>& row, int n) {
  return std::span<const float>(row.data(), static_cast<std::size_t>(bounded(n, kMaxSteps)));
}

void write_periods_and_depths(RunContext& ctx, int count) {
  const DesignRain& rain = ctx.rain;
  const auto n = static_cast<std::size_t>(count);
  write_record(ctx.report, kReturnPeriods, ItemList().add_ints(std::span(rain.return_period.data(), n)));
  write_record(ctx.report, kDesignDepths, ItemList().add_reals(std::span(rain.rain_depth.data(), n)));
}

}  // namespace

void write_rain_section(RunContext& ctx) {
  const DesignRain& rain = ctx.rain;
  const int count = rain.rows();
  write_record(ctx.report, kSectionTitle, {ctx.point.point_name.view(), rain.distribution_label.view()});

  if (rain.distribution == Distribution::Real) {
    for (int i = 1; i <= count; ++i) {
      write_record(ctx.report, kMeasuredLabel, {static_cast<std::int32_t>(i), rain.rain_label[at(i)].view()});
      write_record(ctx.report, kMeasuredDepths, ItemList().add_reals(first(rain.rain[at(i)], rain.step_count[at(i)])));
    }
  } else if (rain.distribution == Distribution::Mono || rain.distribution == Distribution::Dens) {
    write_periods_and_depths(ctx, count);
    if (rain.distribution == Distribution::Dens) {
      ItemList names;
      for (int i = 1; i <= count; ++i) {
        const std::int32_t type = rain.formula_type[at(i)];
        names.add(type >= 1 && type <= kFormulaTypes ? kFormulaName[at(type)] : std::string_view("       "));
      }
      write_record(ctx.report, kFormulaNames, names);
    }
  } else if (rain.distribution == Distribution::Huff) {
    write_record(ctx.report, kHuffOrdinates, ItemList().add_reals(first(rain.huff_curve, rain.step_count[0])));
    write_periods_and_depths(ctx, count);
  }
}

}  // namespace ruven

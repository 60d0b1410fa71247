#include "deck/point_block.h"

#include <array>
#include <string>
#include <vector>

#include "core/fmath.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/reader.h"
#include "core/texts.h"
#include "model/hydrograph.h"
#include "rain/rainfall.h"
#include "rain/storms.h"

namespace ruven {

namespace {

std::size_t at(int k) { return static_cast<std::size_t>(k - 1); }

// The deck lines that held the values checked after the block is read, so
// a refusal names the line of its value (0: not read in this block).
struct ValueLines {
  int rain_count = 0;
  int unit_time = 0;
  int curve_number = 0;
  int uh_graph_steps = 0;
  int flood_graph_steps = 0;
  int flood_graph_count = 0;
  std::array<int, kMaxFloodDrawings> flood_graph_rain{};
  std::array<int, kMaxRainfalls> step_count{};
  int storm_duration = 0;
  int rank_count = 0;
  std::array<int, kMaxSteps> rank{};
  std::array<int, kMaxRainfalls> formula_type{};
};

// The deck and the records of the point being read.
struct Block {
  LineSource& deck;
  CalcPoint& point;
  DesignRain& rain;
  ValueLines lines;
};

// The deck word compared in upper case and then in lower case; mixed case is
// not a distribution word.
Distribution recognise(std::string_view word) {
  if (word == "REAL" || word == "real") return Distribution::Real;
  if (word == "MONO" || word == "mono") return Distribution::Mono;
  if (word == "HUFF" || word == "huff") return Distribution::Huff;
  if (word == "DENS" || word == "dens") return Distribution::Dens;
  return Distribution::Other;
}

// The point name as the messages show it.
std::string_view shown_name(const Block& block) { return block.point.point_name.trimmed(); }

// The step count of a synthetic storm as its first record is read. The unit
// time it comes from is checked first: a unit time of 0 would make the count
// infinite and stand behind the count-limit message.
std::int32_t checked_storm_steps(const Block& block) {
  if (!(block.rain.unit_time > 0.0f)) {
    refuse_at(block.lines.unit_time, Msg::UnitTimeNotPositive,
              {shown_name(block), number_string(block.rain.unit_time, 3)});
  }
  return storm_steps(block.rain);
}

// Record 3: rainfall count, unit time, curve number, the drawing settings and
// the rainfall index of each flood drawing asked for.
void read_point_record(Block& block) {
  DesignRain& rain = block.rain;
  CalcPoint& point = block.point;
  ValueLines& lines = block.lines;
  FreeRead r(block.deck);
  r.get(rain.rain_count, "the number of design rainfalls of the point (an integer)").note_line(lines.rain_count);
  if (rain.rain_count > kMaxRainfalls) refuse_count_limit(1, kMaxRainfalls, rain.rain_count);
  r.get(rain.unit_time, "the unit time of the point in hours")
      .note_line(lines.unit_time)
      .get(rain.curve_number, "the SCS curve number of the point")
      .note_line(lines.curve_number)
      .get(point.uh_graph_steps, "the number of steps of the unit hydrograph drawing (an integer)")
      .note_line(lines.uh_graph_steps)
      .get(point.uh_graph_qmax, "the top discharge of the unit hydrograph drawing")
      .get(point.flood_graph_steps, "the number of steps of the flood hydrograph drawings (an integer)")
      .note_line(lines.flood_graph_steps)
      .get(point.flood_graph_qmax, "the top discharge of the flood hydrograph drawings")
      .get(point.flood_graph_count, "the number of flood hydrograph drawings (an integer)")
      .note_line(lines.flood_graph_count);
  // A count that sizes a table is refused as soon as it is read, before any
  // value is stored beyond the table.
  if (point.flood_graph_count > kMaxFloodDrawings) {
    refuse_at(lines.flood_graph_count, Msg::FloodDrawingsBeyondTable,
              {shown_name(block), integer_string(point.flood_graph_count), integer_string(kMaxFloodDrawings)});
  }
  for (int m = 1; m <= point.flood_graph_count; ++m) {
    r.get(point.flood_graph_rain[at(m)],
          "the rainfall number of flood hydrograph drawing " + integer_string(m) + " (an integer)")
        .note_line(lines.flood_graph_rain[at(m)]);
  }
  r.end();
}

// "REAL": per rainfall a label line and a record of the step count followed
// by the depth of every step (mm). A depth left out is marked: the step may
// hold a depth the previous point's storm computed.
void read_measured_storms(Block& block) {
  DesignRain& rain = block.rain;
  for (int i = 1; i <= rain.rain_count; ++i) {
    rain.rain_label[at(i)].assign(read_text(block.deck, 15, "the label of measured rainfall " + integer_string(i)));
    std::int32_t& steps = rain.step_count[at(i)];
    FreeRead r(block.deck);
    r.get(steps, "the number of steps of measured rainfall " + integer_string(i) + " (an integer)")
        .note_line(block.lines.step_count[at(i)]);
    if (steps > kMaxSteps) {
      refuse_at(block.lines.step_count[at(i)], Msg::MeasuredStepsBeyondTable,
                {shown_name(block), integer_string(i), integer_string(steps), integer_string(kMaxSteps)});
    }
    for (int k = 1; k <= steps; ++k) {
      float depth = kNotGiven;
      r.get(depth, "the depth of step " + integer_string(k) + " of measured rainfall " + integer_string(i) + " in mm");
      rain.rain[at(i)][at(k)] = depth;
    }
    r.end();
  }
  rain.distribution_label.assign(text::kLabelReal);
}

// The first record of "MONO" and "DENS" ends with the ranks, if any: for each
// time step in order, which increment of the storm falls there. The peak
// time is marked when it is left out: the previous point's was placed inside
// its storm.
void read_ranks(Block& block, FreeRead& r) {
  DesignRain& rain = block.rain;
  if (rain.rank_count > kMaxSteps) {
    refuse_at(block.lines.rank_count, Msg::RanksBeyondTable,
              {shown_name(block), integer_string(rain.rank_count), integer_string(kMaxSteps)});
  }
  // peak_time stands between the rank count and the ranks.
  float peak_time = kNotGiven;
  r.get(peak_time, "the peak time of the storm in hours from its start");
  rain.peak_time = peak_time;
  for (int k = 1; k <= rain.rank_count; ++k) {
    r.get(rain.rank[at(k)], "the rank of step " + integer_string(k) + " (an integer)")
        .note_line(block.lines.rank[at(k)]);
  }
  r.end();
}

// The ranks must be as many as the storm's steps, all different and none
// larger than their number. Every fault found has its message, for the
// report and then the same for the console; the stop carries them all.
void check_ranks(const Block& block, std::int32_t steps) {
  const DesignRain& rain = block.rain;
  if (rain.rank_count > 0 && rain.rank_count != steps) refuse(Msg::RankCountDiffers, {rain.rank_count, steps});
  StopMessages messages;
  std::int32_t errors = 0;
  for (int i = 1; i <= rain.rank_count; ++i) {
    for (int j = i + 1; j <= rain.rank_count; ++j) {
      if (rain.rank[at(i)] == rain.rank[at(j)]) {
        errors += 1;
        messages.add(Msg::RankRepeated, {i, j, rain.rank[at(i)]});
      }
    }
    if (rain.rank[at(i)] > rain.rank_count) {
      errors += 1;
      messages.add(Msg::RankBeyondCount, {i, rain.rank[at(i)], rain.rank_count});
    }
  }
  if (errors != 0) {
    messages.add(Msg::RankFaultTotal, {errors});
    messages.raise();
  }
}

void read_return_periods(Block& block) {
  DesignRain& rain = block.rain;
  FreeRead r(block.deck);
  for (int i = 1; i <= rain.rain_count; ++i) {
    r.get(rain.return_period[at(i)], "the return period in years of rainfall " + integer_string(i) + " (an integer)");
  }
  r.end();
}

// A depth left out is marked: the previous point's may have come from its
// intensity formulas.
void read_depths(Block& block) {
  DesignRain& rain = block.rain;
  FreeRead r(block.deck);
  for (int i = 1; i <= rain.rain_count; ++i) {
    float depth = kNotGiven;
    r.get(depth, "the design depth in mm of rainfall " + integer_string(i));
    rain.rain_depth[at(i)] = depth;
  }
  r.end();
}

void check_step_limit(const DesignRain& rain) {
  if (rain.step_count[0] > kMaxSteps) refuse_count_limit(3, kMaxSteps, rain.step_count[0]);
}

// "MONO": duration, exponent, ranks and peak time; return periods; depths.
void read_mononobe(Block& block) {
  DesignRain& rain = block.rain;
  FreeRead r(block.deck);
  r.get(rain.storm_duration, "the storm duration in whole hours (an integer)")
      .note_line(block.lines.storm_duration)
      .get(rain.mononobe_exponent, "the Mononobe exponent")
      .get(rain.rank_count, "the number of rainfall ranks (an integer)")
      .note_line(block.lines.rank_count);
  read_ranks(block, r);
  rain.distribution_label.assign(rain.rank_count == 0 ? text::kLabelMono : text::kLabelMonoRank);
  const std::int32_t steps = checked_storm_steps(block);
  check_ranks(block, steps);
  read_return_periods(block);
  read_depths(block);
  set_storm_steps(rain, steps);
  check_step_limit(rain);
}

// "HUFF": duration; the distribution, one ordinate per step; return periods;
// depths. No ranks and no peak time.
void read_huff(Block& block) {
  DesignRain& rain = block.rain;
  rain.distribution_label.assign(text::kLabelHuff);
  FreeRead(block.deck)
      .get(rain.storm_duration, "the storm duration in whole hours (an integer)")
      .note_line(block.lines.storm_duration)
      .end();
  set_storm_steps(rain, checked_storm_steps(block));
  check_step_limit(rain);
  FreeRead r(block.deck);
  for (int k = 1; k <= rain.step_count[0]; ++k) {
    r.get(rain.huff_curve[at(k)], "the distribution ordinate of step " + integer_string(k));
  }
  r.end();
  read_return_periods(block);
  read_depths(block);
}

// "DENS": duration, ranks and peak time; then per rainfall its return period,
// formula type and the coefficients a, b, c of that formula. The depths follow
// from the formulas.
void read_intensity_formulas(Block& block) {
  DesignRain& rain = block.rain;
  FreeRead r(block.deck);
  r.get(rain.storm_duration, "the storm duration in whole hours (an integer)")
      .note_line(block.lines.storm_duration)
      .get(rain.rank_count, "the number of rainfall ranks (an integer)")
      .note_line(block.lines.rank_count);
  read_ranks(block, r);
  rain.distribution_label.assign(rain.rank_count == 0 ? text::kLabelDens : text::kLabelDensRank);
  const std::int32_t steps = checked_storm_steps(block);
  check_ranks(block, steps);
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
    FreeRead(block.deck)
        .get(rain.return_period[c], "the return period in years" + of + " (an integer)")
        .get(rain.formula_type[c], "the intensity formula type" + of + " (an integer, 1 to 4)")
        .note_line(block.lines.formula_type[c])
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
  set_storm_steps(rain, steps);
  check_step_limit(rain);
}

// Values the documented checks leave open, refused after them with every
// fault found in the point listed at once.
void check_values(const Block& block, Distribution word) {
  const DesignRain& rain = block.rain;
  const CalcPoint& point = block.point;
  const ValueLines& lines = block.lines;
  const std::string_view name = shown_name(block);
  StopMessages faults;

  if (rain.rain_count < 0) {
    faults.add_at(lines.rain_count, Msg::RainfallCountNegative,
                  {name, integer_string(rain.rain_count), integer_string(kMaxRainfalls)});
  }
  if (!(rain.unit_time > 0.0f))
    faults.add_at(lines.unit_time, Msg::UnitTimeNotPositive, {name, number_string(rain.unit_time, 3)});
  // The retention S = 25400/CN - 254 of the effective rainfall turns negative
  // beyond 0 to 100 (CN 0 makes it infinite: no rain is effective).
  if (!(rain.curve_number >= 0.0f && rain.curve_number <= 100.0f)) {
    faults.add_at(lines.curve_number, Msg::CurveNumberOutOfRange, {name, number_string(rain.curve_number, 3)});
  }
  // No hydrograph of a drawing is longer than a flood hydrograph, so a longer
  // time axis would only add empty steps (millions of them, a label for every
  // few, would take hours to write and could not be drawn).
  const std::string most_steps = integer_string(kMaxFloodOrdinates);
  if (point.uh_graph_steps < 0 || point.uh_graph_steps > kMaxFloodOrdinates) {
    faults.add_at(lines.uh_graph_steps, Msg::UnitDrawingStepsOutOfRange,
                  {name, integer_string(point.uh_graph_steps), most_steps});
  }
  if (point.flood_graph_steps < 0 || point.flood_graph_steps > kMaxFloodOrdinates) {
    faults.add_at(lines.flood_graph_steps, Msg::FloodDrawingStepsOutOfRange,
                  {name, integer_string(point.flood_graph_steps), most_steps});
  }
  if (point.flood_graph_count < 0) {
    faults.add_at(lines.flood_graph_count, Msg::FloodDrawingCountNegative,
                  {name, integer_string(point.flood_graph_count), integer_string(kMaxFloodDrawings)});
  }
  for (int m = 1; m <= point.flood_graph_count; ++m) {
    const std::int32_t asked = point.flood_graph_rain[at(m)];
    if (asked < 1 || asked > rain.rain_count) {
      faults.add_at(lines.flood_graph_rain[at(m)], Msg::FloodDrawingRainfallUnknown,
                    {name, integer_string(m), integer_string(asked), integer_string(rain.rain_count)});
    }
  }
  if (word == Distribution::Real) {
    for (int i = 1; i <= rain.rain_count; ++i) {
      if (rain.step_count[at(i)] < 0) {
        faults.add_at(lines.step_count[at(i)], Msg::MeasuredStepsNegative,
                      {name, integer_string(i), integer_string(rain.step_count[at(i)]), integer_string(kMaxSteps)});
      }
    }
  }
  if (word == Distribution::Mono || word == Distribution::Huff || word == Distribution::Dens) {
    if (rain.storm_duration <= 0) {
      faults.add_at(lines.storm_duration, Msg::StormDurationNotPositive, {name, integer_string(rain.storm_duration)});
    } else if (rain.unit_time > 0.0f && storm_steps(rain) < 1) {
      // A storm shorter than half a unit time has no step to fall in.
      faults.add_at(lines.storm_duration, Msg::StormWithoutStep,
                    {name, integer_string(rain.storm_duration), number_string(rain.unit_time, 3)});
    }
  }
  if (word == Distribution::Mono || word == Distribution::Dens) {
    if (rain.rank_count < 0) {
      faults.add_at(lines.rank_count, Msg::RankCountNegative,
                    {name, integer_string(rain.rank_count), integer_string(kMaxSteps)});
    }
    for (int k = 1; k <= rain.rank_count; ++k) {
      if (rain.rank[at(k)] < 1) {
        faults.add_at(lines.rank[at(k)], Msg::RankNotPositive,
                      {name, integer_string(k), integer_string(rain.rank[at(k)]), integer_string(rain.rank_count)});
      }
    }
  }
  if (word == Distribution::Dens) {
    for (int i = 1; i <= rain.rain_count; ++i) {
      const std::int32_t type = rain.formula_type[at(i)];
      if (type < 1 || type > kFormulaTypes) {
        faults.add_at(lines.formula_type[at(i)], Msg::FormulaTypeUnknown,
                      {name, integer_string(i), integer_string(type), integer_string(kFormulaTypes)});
      }
    }
  }
  if (word == Distribution::Huff && rain.rain_count > 0) {
    float sum = 0.0f;
    for (int k = 1; k <= rain.step_count[0]; ++k) sum += rain.huff_curve[at(k)];
    if (sum == 0.0f) faults.add(Msg::HuffSumZero, {name});
  }
  if (!faults.empty()) faults.raise();
}

}  // namespace

std::int32_t storm_steps(const DesignRain& rain) {
  return fm::trunc_int(static_cast<float>(rain.storm_duration) / rain.unit_time + 0.5f);
}

void set_storm_steps(DesignRain& rain, std::int32_t steps) {
  for (int i = 1; i <= rain.rain_count; ++i) rain.step_count[at(i)] = steps;
}

std::string read_title(LineSource& deck) { return read_text(deck, 60, "the project title"); }

void read_point_block(LineSource& deck, CalcPoint& point, DesignRain& rain) {
  Block block{deck, point, rain, {}};
  point.point_name.assign(read_text(deck, 20, "the name of the calculation point"));
  read_point_record(block);

  const std::string word = read_text(deck, 4, "the rainfall distribution word (REAL, MONO, HUFF or DENS)");
  const Distribution kind = recognise(word);
  // After an unrecognised word every other rainfall field keeps the previous
  // point's value.
  rain.distribution = kind;
  rain.distribution_word.assign(word);
  switch (kind) {
    case Distribution::Real:
      read_measured_storms(block);
      break;
    case Distribution::Mono:
      read_mononobe(block);
      break;
    case Distribution::Huff:
      read_huff(block);
      break;
    case Distribution::Dens:
      read_intensity_formulas(block);
      break;
    case Distribution::Other:
      break;
  }
  check_values(block, kind);
}

}  // namespace ruven

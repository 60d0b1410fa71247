#include "core/stop.h"
#include "methods/given.h"

#include <cstdint>
#include <string>

#include "core/number_text.h"
#include "driver/method_steps.h"
#include "methods/uh_frame.h"
#include "synthesis/synthesis.h"

namespace ruven {

float time_of_largest_ordinate(const UnitHydrograph& uh, int count, float unit_time) {
  float largest = 0.0f;
  float time = 0.0f;
  for (int k = 1; k <= count && k <= kMaxUnitOrdinates; ++k) {
    float q = uh.ordinates[static_cast<std::size_t>(k) - 1];
    if (q > largest) {
      largest = q;
      time = unit_time * static_cast<float>(k);
    }
  }
  return time;
}

void write_given_section(RunContext& ctx) {
  static const Layout kTitle(
      "(/,/,/,3X,\"{DIAMOND} COMPUTATION OF FLOOD RUNOFF BY UNIT-HYDROGRAPH METHOD(\",A4,\") {DIAMOND}\",/,/,"
      "6X,\"CAL. POINT : \",A20)");
  static const Layout kParameters(
      "(/,6X,\"AREA OF BASIN   = \",F7.2,\" (Km2)\",14X,\"UNIT TIME       = \",F7.2,\" (HOUR)\",/,"
      "6X,\"CHANNEL LENGTH  = \",F7.2,\" (Km )\",14X,\"CURVE NUMBER (CN)  = \",F7.2)");
  const CalcPoint& p = ctx.point;
  write_record(ctx.report, kTitle, {ctx.state.method_word.view(), p.point_name.view()});
  write_record(ctx.report, kParameters, {p.basin_area, ctx.rain.unit_time, p.channel_length, ctx.rain.curve_number});
}

GivenRecord read_given_unit_hydrograph(RunContext& ctx) {
  GivenRecord rec;
  // A null count keeps the count the unit hydrograph had.
  std::int32_t count = ctx.unit.ordinate_count;
  const std::string word(ctx.state.method_word.view());
  FreeRead(*ctx.deck)
      .get(rec.line_code, "the line type of the unit hydrograph " + word)
      .get(rec.colour, "the colour of the unit hydrograph " + word)
      .get(count, "the number of ordinates of the unit hydrograph " + word)
      .end();
  if (count < 0 || count > kMaxUnitOrdinates) {
    static const Layout kMessage("(/,3X,A)");
    const std::string message = point_error_prefix(ctx.point.point_name.trimmed()) + "UNIT HYDROGRAPH " + word +
                                " HAS " + integer_string(count) + " ORDINATES, EXPECTED 0 TO " +
                                integer_string(kMaxUnitOrdinates) + " !";
    stop_refused(kMessage, {message});
  }
  ctx.unit.ordinate_count = count;

  // The ordinates (m3/s for 1 mm in one unit time, ordinate k at k * dt) may
  // run over several lines; a null ordinate keeps the value of its slot.
  FreeRead ordinates(*ctx.deck);
  const std::string what = "an ordinate of the unit hydrograph " + word;
  for (int k = 0; k < count; ++k) ordinates.get(ctx.unit.ordinates[static_cast<std::size_t>(k)], what);
  ordinates.end();
  return rec;
}

void given_unit_hydrograph(RunContext& ctx) {
  const GivenRecord rec = read_given_unit_hydrograph(ctx);
  const float storage = time_of_largest_ordinate(ctx.unit, ctx.unit.ordinate_count, ctx.rain.unit_time);
  write_given_section(ctx);
  write_unit_listing_without_check(ctx);
  synthesize_flood(ctx, UnitStep{ctx.unit, std::nullopt, FixedText<11>("INPUT      "), rec.line_code, rec.colour, storage, 0.0f});
}

}  // namespace ruven

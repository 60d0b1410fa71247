#include "methods/given.h"

#include <functional>
#include <string>

#include "core/messages.h"
#include "core/number_text.h"
#include "model/point.h"

namespace ruven {

namespace {

// Reads one statement of the record with `read`. Any word that is not a
// method keyword names a unit hydrograph, so a mistyped keyword ("NAKY") or
// one in mixed case ("Naka") lands here, and its own record (line type,
// colour, a real factor) fails as this one's: the reader's message is
// followed by a line saying how the word was taken.
template <class F>
void read_statement(const std::string& name, F read) {
  try {
    read();
  } catch (RunStop& stop) {
    stop.console_lines.push_back(message_line(Msg::GivenWordNotKeyword, {"\"" + name + "\""}));
    throw;
  }
}

}  // namespace

GivenRecord read_given_record(LineSource& deck, const FixedText<4>& word, std::string_view point_name,
                              const std::function<std::int32_t()>& count_when_null) {
  const std::string name(word.view());
  GivenRecord rec;
  rec.word = word;
  read_statement(name, [&] {
    FreeRead(deck)
        .get(rec.line_code, "the line type of the unit hydrograph " + name)
        .get(rec.colour, "the colour of the unit hydrograph " + name)
        .get(rec.count, "the number of ordinates of the unit hydrograph " + name)
        .end();
  });
  const std::int32_t count = rec.count ? *rec.count : count_when_null();
  if (count < 0 || count > kMaxUnitOrdinates) {
    refuse(Msg::UnitOrdinateCountOutOfRange,
           {point_name, name, integer_string(count), integer_string(kMaxUnitOrdinates)});
  }

  // The ordinates (m3/s for 1 mm in one unit time, ordinate k at k * dt) may
  // run over several lines.
  read_statement(name, [&] {
    FreeRead ordinates(deck);
    const std::string what = "an ordinate of the unit hydrograph " + name;
    for (int k = 0; k < count; ++k) ordinates.get(rec.ordinates[static_cast<std::size_t>(k)], what);
    ordinates.end();
  });
  return rec;
}

GivenResult compute_given(const GivenRecord& rec, const MethodPoint& mp) {
  GivenResult r;
  UnitHydrograph& uh = r.step.unit;
  uh = mp.previous_unit;
  uh.ordinate_count = rec.count.value_or(mp.previous_unit.ordinate_count);
  for (std::size_t k = 0; k < rec.ordinates.size(); ++k) {
    if (rec.ordinates[k]) uh.ordinates[k] = *rec.ordinates[k];
  }
  r.step.name = FixedText<11>("INPUT      ");
  r.step.line_code = rec.line_code;
  r.step.colour = rec.colour;
  r.step.storage_constant = time_of_largest_ordinate(uh, uh.ordinate_count, mp.rain.unit_time);
  return r;
}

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

void write_given_section(Sink& report, const GivenRecord& rec, const GivenResult&, const MethodPoint& mp) {
  static const Layout kTitle(
      "(/,/,/,3X,\"{DIAMOND} COMPUTATION OF FLOOD RUNOFF BY UNIT-HYDROGRAPH METHOD(\",A4,\") {DIAMOND}\",/,/,"
      "6X,\"CAL. POINT : \",A20)");
  static const Layout kParameters(
      "(/,6X,\"AREA OF BASIN   = \",F7.2,\" (Km2)\",14X,\"UNIT TIME       = \",F7.2,\" (HOUR)\",/,"
      "6X,\"CHANNEL LENGTH  = \",F7.2,\" (Km )\",14X,\"CURVE NUMBER (CN)  = \",F7.2)");
  const CalcPoint& p = mp.point;
  write_record(report, kTitle, {rec.word.view(), p.point_name.view()});
  write_record(report, kParameters, {p.basin_area, mp.rain.unit_time, p.channel_length, mp.rain.curve_number});
}

}  // namespace ruven

#include "deck/point_reader.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "basin/river_network.h"
#include "core/stop.h"
#include "deck/point_block.h"
#include "methods/methods.h"
#include "point/point.h"

namespace ruven {

PointReading read_point(LineSource& deck, const CarriedRecords& carried) {
  PointReading reading;
  reading.end_word.assign("    ");
  PointInput& in = reading.input;
  in.point = carried.point;
  in.rain = carried.rain;
  in.earlier_rain = carried.rain;
  in.previous_unit = carried.unit;

  PointPart part = PointPart::Rainfall;
  try {
    read_point_block(deck, in.point, in.rain);
    in.rainfall_line = deck.line_number();

    part = PointPart::Network;
    const std::string_view name = in.point.point_name.trimmed();
    in.network = read_river_network(deck, name, {in.point.velocity_given, in.point.travel_formula});
    in.network_line = deck.line_number();

    part = PointPart::Methods;
    // A "MUSK" block keeps, where it leaves an item out, what the block read
    // before it held.
    std::optional<std::size_t> last_block;
    while (true) {
      std::optional<std::string> word = try_read_text(deck, 4);
      if (!word) break;
      FixedText<4> w(*word);
      const WordRole role = word_role(w.view());
      if (role != WordRole::Method) {
        reading.end_word.assign(role == WordRole::Next ? "NEXT" : "STOP");
        break;
      }
      const MuskingumBlock& earlier =
          last_block ? std::get<MuskingumBlock>(in.methods[*last_block].record) : carried.inflow;
      // A given unit hydrograph without its count takes the count the methods
      // before it left: they are computed to find it (a stop among them comes
      // first in the report anyway).
      const std::function<std::int32_t()> previous_unit_count = [&in] {
        return compute_point(in).last_unit.ordinate_count;
      };
      MethodRecord record =
          read_method_record(w, deck, MethodReading{name, in.rain.rows(), earlier, previous_unit_count});
      if (std::holds_alternative<MuskingumBlock>(record)) last_block = in.methods.size();
      in.methods.push_back(MethodCall{w, std::move(record), deck.line_number()});
    }
  } catch (RunStop& stop) {
    in.read_stop = std::move(stop);
    in.read_stop_part = part;
  }
  return reading;
}

}  // namespace ruven

#include "driver/point_steps.h"

#include <string_view>

#include "basin/river_network.h"
#include "deck/point_block.h"
#include "rain/storms.h"
#include "report/rain_section.h"

namespace ruven {

void read_title(RunContext& ctx) { ctx.state.project_title.assign(read_title(*ctx.deck)); }

void read_point_block(RunContext& ctx) {
  // What the previous point's rainfall holds, as computed: the storms take
  // it over where the deck leaves an item out that the reader marks.
  const DesignRain earlier = ctx.rain;
  read_point_block(*ctx.deck, ctx.point, ctx.rain);
  build_design_storms(ctx.rain, earlier);
}

void write_rain_section(RunContext& ctx) { write_rain_section(ctx.report, ctx.point, ctx.rain); }

void river_network(RunContext& ctx, float unit_time, std::int32_t& travel_formula) {
  CalcPoint& point = ctx.point;
  const std::string_view point_name = point.point_name.trimmed();
  const RiverNetwork net = read_river_network(*ctx.deck, point_name, {point.velocity_given, travel_formula});
  const TravelTimes times = compute_travel_times(net, point_name);
  const TimeAreaDiagram diagram = compute_time_area(net, times, unit_time, point_name);
  const BasinValues basin = basin_values(net, times, diagram);

  point.basin_area = basin.basin_area;
  point.channel_length = basin.channel_length;
  point.travel_time = basin.travel_time;
  point.stream_velocity = basin.stream_velocity;
  point.velocity_given = basin.velocity_given;
  travel_formula = basin.travel_formula;  // the point's own field: the run passes ctx.point.travel_formula
  point.time_area_count = basin.time_area_count;
  point.time_area = basin.time_area;

  write_basin_section(ctx.report, net, times, diagram, unit_time);
}

}  // namespace ruven

#include "driver/point_pass.h"

#include <algorithm>
#include <string>

#include "core/messages.h"
#include "core/stop.h"
#include "deck/point_reader.h"
#include "driver/exchange.h"
#include "point/point.h"
#include "report/flood_sections.h"
#include "report/rain_section.h"
#include "report/run_results.h"
#include "report/unit_listing.h"
#include "script/drawings.h"

namespace ruven {

namespace {

const Layout kReportHeader = Layout(
    "(/,/,\"V.A.R.D  Presentation\",38X,\"RUN DATE : \",I4,\"/\",I2,\"/\",I2,/,/,"
    "1X,\"{PROJECT} NAME OF PROJECT : \",A60,/)");
const Layout kSummaryPoint = Layout(
    "(/,2X,\"{DIAMOND} CAL. POINT : \",A20,/,5X,\"AREA OF BASIN  = \",F7.2,\" (Km2),\",2X,"
    "\"CHANNEL LENGTH  = \",F7.2,\" (Km )\")");
const Layout kSummaryRealLabels = Layout("(4X,\"<REAL-RAIN> \",12(1X,A9))");
const Layout kSummaryPeriods = Layout("(4X,\"<R.PERIOD>  \",12(I7,\" YR\"))");
const Layout kSiteLine = Layout("(I4,\" SITE\",7(I3,2X,A5),/,9X,5(I3,2X,A5))");
const Layout kConsoleLine = Layout("(1X,A)");

// The drawings are named after the deck path as the run has rewritten it:
// its first base_end bytes (at most 50) are the base, drive and folders
// included.
DrawingNames drawing_names(const RunState& st) {
  DrawingNames names;
  names.base = std::string(st.deck_path.view().substr(0, static_cast<std::size_t>(std::clamp(st.base_end, 0, 50))));
  names.site_number = st.site_number;
  names.cad_new_version = st.cad_new_version;
  return names;
}

// The summary's head of a point: its name, area and length, and the
// rainfalls' labels or return periods.
void write_summary_point(Sink& summary, const CalcPoint& point, const DesignRain& rain) {
  write_record(summary, kSummaryPoint, {point.point_name.view(), point.basin_area, point.channel_length});
  ItemList heads;
  int count = rain.rows();
  if (rain.distribution == Distribution::Real) {
    for (int i = 0; i < count; ++i) heads.add(rain.rain_label[static_cast<std::size_t>(i)].view());
    write_record(summary, kSummaryRealLabels, heads);
  } else {
    for (int i = 0; i < count; ++i) heads.add(rain.return_period[static_cast<std::size_t>(i)]);
    write_record(summary, kSummaryPeriods, heads);
  }
}

// The warnings of one part of the point (of method `method` in the method
// part), each a console line; under --strict the first one stops the run.
void warn(RunContext& ctx, const PointResult& r, PointPart part, std::size_t method = 0) {
  for (const Warning& w : r.warnings) {
    if (w.part != part || (part == PointPart::Methods && w.method != method)) continue;
    const std::string line = w.line();
    write_record(ctx.console, kConsoleLine, {line});
    ctx.state.warning_count += 1;
    if (ctx.results != nullptr) record_warning(*ctx.results, warning_name(w.id), line);
    if (ctx.strict) {
      RunStop stop = message_stop(Msg::StrictStop, {});
      stop.exit_status = kStrictExitStatus;
      throw stop;
    }
  }
}

// The sections of a point up to its end, or up to its stop, which is raised.
// The warnings of a part follow its sections, so those of the parts before a
// stop come before its message.
void write_point(RunContext& ctx, const PointInput& in, const PointResult& r) {
  if (r.stop && r.stop_part == PointPart::Rainfall) throw *r.stop;
  begin_exchange(ctx.exchange, r.rain.rows());
  write_rain_section(ctx.report, r.point, r.rain);
  if (ctx.results != nullptr) record_point(*ctx.results, r.point, r.rain);
  warn(ctx, r, PointPart::Rainfall);
  if (!r.basin_done) throw *r.stop;
  write_basin_section(ctx.report, in.network, r.travel, r.diagram, r.rain.unit_time);
  write_summary_point(ctx.summary, r.point, r.rain);
  if (ctx.results != nullptr) record_basin(*ctx.results, r.point, r.diagram);
  warn(ctx, r, PointPart::Network);

  for (std::size_t i = 0; i < r.methods.size(); ++i) {
    const MethodOutcome& m = r.methods[i];
    if (produced_nothing(m.result)) {
      warn(ctx, r, PointPart::Methods, i);
      continue;
    }
    const MethodPoint mp = method_point(r, in, i);
    write_method_section(ctx.report, in.methods[i].record, m.result, mp);
    if (const PeakLine* line = peak_line_of(m.result)) {
      write_method_summary(ctx.summary, m.result, mp);
      if (ctx.results != nullptr) record_formula(*ctx.results, *line);
    }
    const UnitStep* step = unit_step_of(m.result);
    if (step == nullptr) {
      warn(ctx, r, PointPart::Methods, i);
      continue;
    }
    write_unit_listing(ctx.report, *step);
    if (!m.floods) {  // a ninth unit hydrograph
      warn(ctx, r, PointPart::Methods, i);
      throw *m.stop;
    }
    write_flood_sections(ctx.report, ctx.report_tables, r.rain, mp.inflow, *m.floods);
    add_exchange_entries(ctx.exchange, step->name, *m.floods);
    if (ctx.results != nullptr) record_floods(*ctx.results, *step, r.rain, mp.inflow, *m.floods, m.stop.has_value());
    warn(ctx, r, PointPart::Methods, i);
    if (m.stop) throw *m.stop;  // the routing refused
    write_flood_summary_line(ctx.summary, step->name, *m.floods);
  }
  if (r.stop) throw *r.stop;
}

// The end of a point: the progress line, the drawings of the unit
// hydrographs and of the floods of each rainfall the point asks for, and the
// exchange files.
void end_of_point(RunContext& ctx, const PointResult& r) {
  RunState& st = ctx.state;
  st.site_number += 1;
  ItemList items;
  items.add(st.site_number);
  for (int k = 0; k < r.units.count; ++k) {
    items.add(k + 1).add(r.units.method_name[static_cast<std::size_t>(k)].view());
  }
  write_record(ctx.console, kSiteLine, items);

  const DrawingNames names = drawing_names(st);
  draw_unit_hydrographs(ctx.script, r.point, r.rain.unit_time, r.units, names);
  int count = r.rain.rows();
  for (int i = 1; i <= count; ++i) {
    const HydrographSet floods = handed_over_floods(ctx.exchange, i, r.units, r.point.point_name.trimmed());
    int drawings = r.point.flood_graph_count;
    if (drawings > kMaxFloodDrawings) drawings = kMaxFloodDrawings;
    for (int m = 0; m < drawings; ++m) {
      if (r.point.flood_graph_rain[static_cast<std::size_t>(m)] == i)
        draw_flood_hydrographs(ctx.script, r.point, r.rain, i, floods, names);
    }
    rainfall_drawn(ctx.exchange, i);
  }
  end_exchange(ctx.exchange, ctx.folder_lock, ctx.console);
  if (ctx.results != nullptr) record_point_end(*ctx.results);
}

}  // namespace

void point_pass(RunContext& ctx) {
  RunState& st = ctx.state;
  write_record(ctx.report, kReportHeader, {st.date.year, st.date.month, st.date.day, st.project_title.view()});
  PointReading reading = read_point(*ctx.deck, ctx.carried);
  st.method_word = reading.end_word;
  const PointInput& in = reading.input;
  PointResult r = compute_point(in);

  // What the next point keeps where its records leave an item out.
  ctx.carried.point = r.point;
  ctx.carried.rain = r.rain;
  ctx.carried.unit = r.last_unit;
  for (const MethodCall& call : in.methods) {
    if (const auto* block = std::get_if<MuskingumBlock>(&call.record)) ctx.carried.inflow = *block;
  }

  write_point(ctx, in, r);
  end_of_point(ctx, r);
}

}  // namespace ruven

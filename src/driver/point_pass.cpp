#include "driver/point_pass.h"

#include <algorithm>
#include <string>

#include "core/messages.h"
#include "core/stop.h"
#include "deck/point_reader.h"
#include "driver/exchange.h"
#include "point/point.h"
#include "report/dialogue.h"
#include "report/flood_sections.h"
#include "report/rain_section.h"
#include "report/run_results.h"
#include "report/summary.h"
#include "report/sweep_table.h"
#include "report/unit_listing.h"
#include "script/drawings.h"
#include "sweep/sweep.h"

namespace ruven {

namespace {


// The warnings of one part of the point (of method `method` in the method
// part), each a console line; under --strict the first one stops the run.
void warn(PointWriting& out, const PointResult& r, PointPart part, std::size_t method = 0) {
  for (const Warning& w : r.warnings) {
    if (w.part != part || (part == PointPart::Methods && w.method != method)) continue;
    const std::string line = w.line();
    write_console_text(out.console, line);
    out.warning_count += 1;
    if (out.results != nullptr) record_warning(*out.results, warning_name(w.id), line);
    if (out.strict) {
      RunStop stop = message_stop(Msg::StrictStop, {});
      stop.exit_status = kStrictExitStatus;
      throw stop;
    }
  }
}

}  // namespace

void write_point_header(PointWriting& out, const RunDate& date, const FixedText<60>& title) {
  write_point_header(out.report, date.year, date.month, date.day, title.view());
}

// The sections of a point up to its end, or up to its stop, which is raised.
// The warnings of a part follow its sections, so those of the parts before a
// stop come before its message.
void write_point(PointWriting& out, const PointInput& in, const PointResult& r) {
  if (r.stop && r.stop_part == PointPart::Rainfall) throw *r.stop;
  begin_exchange(out.exchange, r.rain.rows());
  write_rain_section(out.report, r.point, r.rain);
  if (out.results != nullptr) record_point(*out.results, r.point, r.rain);
  warn(out, r, PointPart::Rainfall);
  if (!r.basin_done) throw *r.stop;
  write_basin_section(out.report, in.network, r.travel, r.diagram, r.rain.unit_time);
  write_summary_point(out.summary, r.point, r.rain);
  if (out.results != nullptr) record_basin(*out.results, r.point, r.diagram);
  warn(out, r, PointPart::Network);

  for (std::size_t i = 0; i < r.methods.size(); ++i) {
    const MethodOutcome& m = r.methods[i];
    if (produced_nothing(m.result)) {
      warn(out, r, PointPart::Methods, i);
      continue;
    }
    const MethodPoint mp = method_point(r, in, i);
    write_method_section(out.report, in.methods[i].record, m.result, mp);
    if (const PeakLine* line = peak_line_of(m.result)) {
      write_formula_summary(out.summary, m.result);
      if (out.results != nullptr) record_formula(*out.results, *line);
    }
    const UnitStep* step = unit_step_of(m.result);
    if (step == nullptr) {
      warn(out, r, PointPart::Methods, i);
      continue;
    }
    write_unit_listing(out.report, *step);
    if (!m.floods) {  // a ninth unit hydrograph
      warn(out, r, PointPart::Methods, i);
      throw *m.stop;
    }
    write_flood_sections(out.report, out.tables, r.rain, mp.inflow, *m.floods);
    add_exchange_entries(out.exchange, step->name, *m.floods);
    if (out.results != nullptr) record_floods(*out.results, *step, r.rain, mp.inflow, *m.floods, m.stop.has_value());
    warn(out, r, PointPart::Methods, i);
    if (m.stop) throw *m.stop;  // the routing refused
    write_flood_summary_line(out.summary, step->name, *m.floods);
  }
  if (r.stop) throw *r.stop;
}

// The end of a point's writing: the progress line and the drawings of the
// unit hydrographs and of the floods of each rainfall the point asks for.
void draw_point(PointWriting& out, const PointResult& r, const DrawingNames& names) {
  write_site_line(out.console, names.site_number, r.units);

  draw_unit_hydrographs(out.script, r.point, r.rain.unit_time, r.units, names);
  int count = r.rain.rows();
  for (int i = 1; i <= count; ++i) {
    const HydrographSet floods = handed_over_floods(out.exchange, i, r.units, r.point.point_name.trimmed());
    int drawings = r.point.flood_graph_count;
    if (drawings > kMaxFloodDrawings) drawings = kMaxFloodDrawings;
    for (int m = 0; m < drawings; ++m) {
      if (r.point.flood_graph_rain[static_cast<std::size_t>(m)] == i)
        draw_flood_hydrographs(out.script, r.point, r.rain, i, floods, names);
    }
    rainfall_drawn(out.exchange, i);
  }
}

// The sweep of storm durations of a point that ended (--durations): its
// console lines after the point's SITE line (why it is not swept, durations
// left out, warnings), its table, and its peaks kept for the tables beside
// the report. The documented files do not show it.
void show_sweep(PointWriting& out, const CalcPoint& point, const PointSweep& sweep) {
  if (out.results != nullptr) record_sweep(*out.results, sweep.sweeps);
  for (const SweepNote& note : sweep.notes) {
    if (!note.warning()) {
      write_record(out.console, message_layout(note.id), note.item_list());
      continue;
    }
    const std::string line = note.line();
    write_console_text(out.console, line);
    out.warning_count += 1;
    if (out.results != nullptr) record_warning(*out.results, "sweep-depth-differs", line);
    if (out.strict) {
      RunStop stop = message_stop(Msg::StrictStop, {});
      stop.exit_status = kStrictExitStatus;
      throw stop;
    }
  }
  if (sweep.swept) {
    write_sweep_table(out.console, point.point_name.trimmed(), sweep.durations, sweep.deck_duration, sweep.sweeps);
  }
}

DrawingNames drawing_names(const RunState& st, int site_number) {
  DrawingNames names;
  names.base = std::string(st.deck_path.view().substr(0, static_cast<std::size_t>(std::clamp(st.base_end, 0, 50))));
  names.site_number = site_number;
  names.cad_new_version = st.cad_new_version;
  return names;
}

void carry_over(CarriedRecords& carried, const PointInput& in, const PointResult& r) {
  carried.point = r.point;
  carried.rain = r.rain;
  carried.unit = r.last_unit;
  for (const MethodCall& call : in.methods) {
    if (const auto* block = std::get_if<MuskingumBlock>(&call.record)) carried.inflow = *block;
  }
}

void point_pass(RunContext& ctx) {
  RunState& st = ctx.state;
  PointWriting out{ctx.report, ctx.summary, ctx.script, ctx.console, ctx.report_tables, ctx.exchange,
                   ctx.results, ctx.strict, st.warning_count};
  write_point_header(out, st.date, st.project_title);
  PointReading reading = read_point(*ctx.deck, ctx.carried);
  st.method_word = reading.end_word;
  const PointInput& in = reading.input;
  PointResult r = compute_point(in);
  carry_over(ctx.carried, in, r);

  write_point(out, in, r);
  st.site_number += 1;
  draw_point(out, r, drawing_names(st, st.site_number));
  end_exchange(ctx.exchange, ctx.folder_lock, ctx.console, ctx.interrupt);
  if (ctx.results != nullptr) record_point_end(*ctx.results);
  if (ctx.sweep != nullptr) show_sweep(out, r.point, sweep_point(in, r, *ctx.sweep));
}

}  // namespace ruven

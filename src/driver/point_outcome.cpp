#include "driver/point_outcome.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/messages.h"
#include "driver/interrupt.h"
#include "point/point.h"
#include "report/dialogue.h"
#include "report/flood_sections.h"
#include "report/rain_section.h"
#include "report/summary.h"
#include "report/sweep_table.h"
#include "report/unit_listing.h"

namespace ruven {

namespace {

using Stop = std::optional<RunStop>;

// Where a point's records go while it is formatted.
struct PointWriting {
  Sink& report;
  Sink& summary;
  Sink& script;
  Sink& console;
  StatementMemo& tables;
  PointExchange& exchange;
  bool strict;
  std::int32_t& warning_count;
};

// The stop of --strict at the first warning.
RunStop strict_stop() {
  RunStop stop = message_stop(Msg::StrictStop, {});
  stop.exit_status = kStrictExitStatus;
  return stop;
}

// The warnings of one part of the point (of method `method` in the method
// part), each a console line, noted in `extent` as shown; under --strict the
// first one is the point's stop.
Stop warn(PointWriting& out, const PointResult& r, ReportExtent& extent, PointPart part, std::size_t method = 0) {
  for (std::size_t k = 0; k < r.warnings.size(); ++k) {
    const Warning& w = r.warnings[k];
    if (w.part != part || (part == PointPart::Methods && w.method != method)) continue;
    write_console_text(out.console, w.line());
    out.warning_count += 1;
    extent.warnings.push_back(k);
    if (out.strict) return strict_stop();
  }
  return std::nullopt;
}

// The sections of a point up to its end, or up to its stop, which is
// returned; `extent` says how far they got. The warnings of a part follow its
// sections, so those of the parts before a stop come before its message.
Stop write_point(PointWriting& out, const PointInput& in, const PointResult& r, ReportExtent& extent) {
  if (r.stop && r.stop_part == PointPart::Rainfall) return r.stop;
  begin_exchange(out.exchange, r.rain.rows());
  write_rain_section(out.report, r.point, r.rain);
  extent.rainfall = true;
  if (Stop s = warn(out, r, extent, PointPart::Rainfall)) return s;
  if (!r.basin_done) return r.stop;
  write_basin_section(out.report, in.network, r.travel, r.diagram, r.rain.unit_time);
  write_summary_point(out.summary, r.point, r.rain);
  extent.basin = true;
  if (Stop s = warn(out, r, extent, PointPart::Network)) return s;

  for (std::size_t i = 0; i < r.methods.size(); ++i) {
    const MethodOutcome& m = r.methods[i];
    extent.methods = i + 1;
    if (produced_nothing(m.result)) {
      if (Stop s = warn(out, r, extent, PointPart::Methods, i)) return s;
      continue;
    }
    const MethodPoint mp = method_point(r, in, i);
    write_method_section(out.report, in.methods[i].record, m.result, mp);
    if (peak_line_of(m.result) != nullptr) write_formula_summary(out.summary, m.result);
    const UnitStep* step = unit_step_of(m.result);
    if (step == nullptr) {
      if (Stop s = warn(out, r, extent, PointPart::Methods, i)) return s;
      continue;
    }
    write_unit_listing(out.report, *step);
    if (!m.floods) {  // a ninth unit hydrograph
      if (Stop s = warn(out, r, extent, PointPart::Methods, i)) return s;
      return m.stop;
    }
    write_flood_sections(out.report, out.tables, r.rain, mp.inflow, *m.floods);
    add_exchange_entries(out.exchange, step->name, *m.floods);
    if (Stop s = warn(out, r, extent, PointPart::Methods, i)) return s;
    if (m.stop) return m.stop;  // the routing refused
    write_flood_summary_line(out.summary, step->name, *m.floods);
  }
  return r.stop;
}

// The end of a point's writing: the progress line and the drawings of the
// unit hydrographs and of the floods of each rainfall the point asks for.
// The drawings refuse a value their axes cannot hold with a stop of their
// own.
Stop draw_point(PointWriting& out, const PointResult& r, const DrawingNames& names) {
  write_site_line(out.console, names.site_number, r.units);
  try {
    draw_unit_hydrographs(out.script, r.point, r.rain.unit_time, r.units, names);
    const int count = r.rain.rows();
    for (int i = 1; i <= count; ++i) {
      HydrographSet floods;
      if (Stop s = handed_over_floods(out.exchange, i, r.units, r.point.point_name.trimmed(), floods)) return s;
      const int drawings = std::min(r.point.flood_graph_count, kMaxFloodDrawings);
      for (int m = 0; m < drawings; ++m) {
        if (r.point.flood_graph_rain[static_cast<std::size_t>(m)] == i)
          draw_flood_hydrographs(out.script, r.point, r.rain, i, floods, names);
      }
      rainfall_drawn(out.exchange, i);
    }
  } catch (RunStop& refused) {
    return std::move(refused);
  }
  return std::nullopt;
}

}  // namespace

PointSettings point_settings(const RunContext& ctx) {
  PointSettings s;
  s.date = ctx.state.date;
  s.project_title = ctx.state.project_title;
  s.names.base = std::string(
      ctx.state.deck_path.view().substr(0, static_cast<std::size_t>(std::clamp(ctx.state.base_end, 0, 50))));
  s.names.cad_new_version = ctx.state.cad_new_version;
  s.keep_results = ctx.results != nullptr;
  s.strict = ctx.strict;
  s.sweep = ctx.sweep;
  return s;
}

void PointOutcome::clear() {
  report.clear();
  summary.clear();
  script.clear();
  console.take();
  results.reset();
  warnings = 0;
  end_word.assign("");
  read = false;
  site_number = 0;
  deck_line = 0;
  sweep.reset();
  stop.reset();
  stop_place = StopPlace::InRecords;
}

void carry_over(CarriedRecords& carried, const PointInput& in, const PointResult& r) {
  carried.point = r.point;
  carried.rain = r.rain;
  carried.unit = r.last_unit;
  for (const MethodCall& call : in.methods) {
    if (const auto* block = std::get_if<MuskingumBlock>(&call.record)) carried.inflow = *block;
  }
}

void format_point(const PointSettings& settings, const PointRead& read, StatementMemo& tables, PointOutcome& out,
                  CarriedRecords* carried) {
  out.clear();
  out.site_number = read.site_number;
  out.deck_line = read.deck_line;
  PointWriting w{out.report, out.summary, out.script, out.console, tables, out.exchange, settings.strict, out.warnings};
  write_point_header(out.report, settings.date.year, settings.date.month, settings.date.day,
                     settings.project_title.view());
  // A stop that does not say how far the deck was read came when the deck
  // stood after the point's records.
  const auto stop_here = [&](RunStop stop, StopPlace place) {
    if (stop.deck_line < 0) stop.deck_line = read.deck_line;
    out.stop = std::move(stop);
    out.stop_place = place;
  };
  if (!read.reading) {
    stop_here(*read.refused, StopPlace::InRecords);
    return;
  }
  out.read = true;
  out.end_word = read.reading->end_word;
  const PointInput& in = read.reading->input;
  out.point = in.point;
  const PointResult r = compute_point(in);
  if (carried != nullptr) carry_over(*carried, in, r);
  ReportExtent extent;
  Stop written = write_point(w, in, r, extent);
  // The numbers of the tables, as far as the report got.
  if (settings.keep_results) out.results = point_results(in, r, extent);
  if (written) return stop_here(std::move(*written), StopPlace::InRecords);
  DrawingNames names = settings.names;
  names.site_number = read.site_number;
  if (Stop s = draw_point(w, r, names)) return stop_here(std::move(*s), StopPlace::InRecords);
  if (settings.sweep != nullptr) {
    try {
      out.sweep = sweep_point(in, r, *settings.sweep);
    } catch (RunStop& refused) {
      stop_here(std::move(refused), StopPlace::AfterPoint);
    }
  }
}

void put_in_place(RunContext& ctx, PointOutcome& o) {
  RunState& st = ctx.state;
  ctx.report.put_bytes(o.report.text());
  ctx.summary.put_bytes(o.summary.text());
  ctx.script.put_bytes(o.script.text());
  replay(ctx.console, o.console.records());
  st.warning_count += o.warnings;
  // The point's numbers; its end and its sweep are added once they come.
  PointResults* kept = nullptr;
  if (ctx.results != nullptr && o.results) kept = &ctx.results->points.emplace_back(std::move(*o.results));
  if (o.read) st.method_word = o.end_word;
  if (o.stop && o.stop_place == StopPlace::InRecords) {
    // The exchange files of the rainfalls not drawn are left as the stop
    // finds them.
    std::swap(ctx.exchange, o.exchange);
    throw std::move(*o.stop);
  }
  st.site_number = o.site_number;
  std::swap(ctx.exchange, o.exchange);
  end_exchange(ctx.exchange, ctx.folder_lock, ctx.console, ctx.interrupt);
  if (kept != nullptr) kept->complete = true;
  if (o.stop) throw std::move(*o.stop);
  if (!o.sweep) return;
  // The sweep of storm durations: its console lines after the point's SITE
  // line (why it is not swept, durations left out, warnings), its table, and
  // its peaks kept for the tables beside the report. The documented files do
  // not show it.
  const PointSweep& sweep = *o.sweep;
  if (kept != nullptr) kept->sweeps = sweep_results(sweep.sweeps);
  for (const SweepNote& note : sweep.notes) {
    if (!note.warning()) {
      write_record(ctx.console, message_layout(note.id), note.item_list());
      continue;
    }
    const std::string line = note.line();
    write_console_text(ctx.console, line);
    st.warning_count += 1;
    if (kept != nullptr) kept->warnings.push_back(table_warning("sweep-depth-differs", line));
    if (ctx.strict) throw strict_stop();
  }
  if (sweep.swept) {
    write_sweep_table(ctx.console, o.point.point_name.trimmed(), sweep.durations, sweep.deck_duration, sweep.sweeps);
  }
}

}  // namespace ruven

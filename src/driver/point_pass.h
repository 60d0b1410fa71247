// One calculation point in a run: its records read from the deck, the point
// computed, and its sections written to the run's files in the order of the
// report, then the end of the point (the progress line, the drawings and the
// exchange files). A stop found in reading or computing is raised where it
// falls in that order, after everything before it is written.
//
// The writing of a point is split from the run so that it can go to the
// run's files or to a point's own records in memory, which are put into the
// files later in deck order (points computed on several cores).
#pragma once

#include "driver/context.h"
#include "script/drawings.h"

namespace ruven {

// Where a point's records go and how its warnings are taken.
struct PointWriting {
  FileSink& report;
  FileSink& summary;
  FileSink& script;
  Sink& console;
  StatementMemo& tables;
  PointExchange& exchange;
  RunResults* results;  // null: the numbers are not kept
  bool strict;          // --strict: the first warning stops the run
  std::int32_t& warning_count;
};

// The report's header that starts every point.
void write_point_header(PointWriting& out, const RunDate& date, const FixedText<60>& title);
// The sections of the point and its warnings, up to its stop, which is raised.
void write_point(PointWriting& out, const PointInput& in, const PointResult& r);
// The progress line and the drawings of a point that ended; the drawings take
// the point's flood hydrographs from its exchange files (in memory).
void draw_point(PointWriting& out, const PointResult& r, const DrawingNames& names);
// The sweep of storm durations of a point that ended: console lines and the
// numbers kept.
void show_sweep(PointWriting& out, const CalcPoint& point, const PointSweep& sweep);

// The drawings of the `site_number`th point of the deck.
DrawingNames drawing_names(const RunState& st, int site_number);

// What a point leaves the next where its records leave an item out.
void carry_over(CarriedRecords& carried, const PointInput& in, const PointResult& r);

// Runs the next point of the deck; the run state's method word says what
// ended it ("NEXT", "STOP", or blanks at the end of the file).
void point_pass(RunContext& ctx);

}  // namespace ruven

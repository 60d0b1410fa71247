// One calculation point of a deck as a value: what it gives the run's files,
// the console, the folder and the tables, computed and formatted from the
// point's records and what the point before hands on, without touching any
// file of the run. The run puts outcomes in place one after the other in deck
// order (point_pipeline.h), so a point can be formatted on any thread.
//
// A point ends at most once early: its stop, a value that says where the
// point's records end. The records before it are in the outcome and go into
// the files; nothing after it does, and the deck ends there.
#pragma once

#include <cstdint>
#include <optional>

#include "core/fixed_text.h"
#include "core/memo.h"
#include "core/output.h"
#include "core/stop.h"
#include "deck/point_reader.h"
#include "driver/context.h"
#include "driver/exchange.h"
#include "report/run_results.h"
#include "script/drawings.h"
#include "sweep/sweep.h"

namespace ruven {

// What every point of a deck is formatted with.
struct PointSettings {
  RunDate date;
  FixedText<60> project_title;
  DrawingNames names;      // site_number is the point's own
  bool keep_results = false;  // the numbers of the tables are wanted
  bool strict = false;        // --strict: the first warning stops the run
  const SweepSettings* sweep = nullptr;
};

PointSettings point_settings(const RunContext& ctx);

// A point as the reader hands it over: its records, or the refusal of one.
struct PointRead {
  std::optional<PointReading> reading;
  std::optional<RunStop> refused;  // the deck reader refused a record
  int deck_line = 0;    // where the deck stood once the point was read
  int site_number = 0;  // the point's number in its deck, 1-based
};

// Where a point's stop falls.
enum class StopPlace : std::uint8_t {
  InRecords,   // within its sections or drawings: the point does not end
  AfterPoint,  // in the sweep of its storm durations, once the point has ended
};

struct PointOutcome {
  // The records of the documented files, each with its CR LF.
  RecordText report;
  RecordText summary;
  RecordText script;
  // Its console lines, in order, to be shown once its records are in place.
  RecordBuffer console;
  // The exchange files the point leaves: written for inspection at a stop,
  // else removed from the folder at the point's end.
  PointExchange exchange;
  // The numbers of the tables (when kept), as far as its report got; none
  // when the report shows nothing of the point.
  std::optional<PointResults> results;
  std::int32_t warnings = 0;
  FixedText<4> end_word;  // the word that ended the point; blanks when its records were refused
  bool read = false;      // its records were read (end_word holds)
  int site_number = 0;
  int deck_line = 0;
  std::optional<PointSweep> sweep;  // with --durations, a point that ended
  CalcPoint point;                  // the point as computed, for the sweep's lines
  std::optional<RunStop> stop;
  StopPlace stop_place = StopPlace::InRecords;

  // Empty for the next point, keeping the room of the records.
  void clear();
};

// Computes and formats the point `read`: the report's point header, then its
// sections, warnings and drawings up to its end or its stop, and its sweep.
// `tables` formats the report's tables that repeat under every method once
// per thread. With `carried`, what the point hands on to the next is taken
// from this computation into it.
void format_point(const PointSettings& settings, const PointRead& read, StatementMemo& tables, PointOutcome& out,
                  CarriedRecords* carried = nullptr);

// What a point leaves the next where its records leave an item out.
void carry_over(CarriedRecords& carried, const PointInput& in, const PointResult& r);

// Whether a point stops the deck once it is formatted: the deck has no point
// after it.
inline bool ends_deck(const PointOutcome& o) { return o.stop.has_value() || o.end_word != "NEXT"; }

// The run's part of a point, in deck order: its records into the run's files
// (a write that fails stops the run), its console lines, its warnings and
// numbers, then, where it stops, its stop raised; else its end: the exchange
// files settled in the folder, the sweep's lines, and `point_done`.
void put_in_place(RunContext& ctx, PointOutcome& o);

}  // namespace ruven

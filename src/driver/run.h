// The run: banner, one pass per deck until an empty deck name, closing line.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "driver/side_files.h"

#include "driver/context.h"
#include "driver/interrupt.h"

namespace ruven {

struct RunOptions {
  std::optional<RunDate> date;  // the run date; today's when absent
  // Batch work: each deck name answers one deck-name prompt, in order, and
  // the run ends after the last one. The prompts and the CAD-version question
  // are not shown; `cad_answer` is the answer to the latter.
  bool batch = false;
  std::vector<std::string> decks;
  char cad_answer = 'Y';
  // The files beside the documented ones: the CSV tables, the report page,
  // the workbook.
  SideFileOptions side;
  // Every warning stops the run once it is printed (exit status 3).
  bool strict = false;
  // The sweep of storm durations (h, ascending; empty: no sweep) and the
  // file of the site's probability rainfall for it (empty: none).
  std::vector<int> durations;
  std::optional<std::string> depths_file;
  // The dialogue's answers come from a keyboard (standard input is a
  // terminal): a deck that is not found is asked for again instead of
  // stopping the run.
  bool keyboard = false;
  // Threads computing the points (0: one per core available). With more
  // than one, the points of a deck are computed side by side and written in
  // deck order. `jobs_given`: the number was asked for on the command line;
  // then a batch of several decks also runs its decks side by side, each as
  // the first deck of a run of its own.
  int jobs = 0;
  bool jobs_given = false;
  // Called with each deck's results when the deck ends or stops (with
  // `complete` false), before its files are put in place; with it, every
  // point's numbers are kept whatever the files beside ask for.
  std::function<void(const RunResults&)> deck_results;
  // A library's request to end the run at once (driver/interrupt.h; null:
  // none, the command line's signals end the process). An interrupted run
  // returns kInterruptedStatus.
  const std::atomic<bool>* interrupt = nullptr;
};

// Runs the dialogue on `console` and returns the exit status: 0 after the
// closing line, 1 after a stop, 3 after a warning under `strict`,
// kInterruptedStatus when `interrupt` was set.
int run(Console& console, const RunOptions& options);

// The date from RUVEN_RUN_DATE (YYYY-MM-DD) when set and valid, else today's.
RunDate run_date_from_environment();

}  // namespace ruven

// One deck run for a program that uses RUVEN as a library (the Python module):
// the run's console kept in memory, the deck's results taken as numbers, and
// the folder the run works in chosen without changing the current folder of
// the process, so several threads can run decks at once.
//
// A run works in a folder: the deck's files are named after the typed deck
// name (at most 50 bytes, as the dialogue takes it) and the exchange files of
// a point live in the current folder. Where that does not fit the caller's
// wish, the run goes to a thread of its own whose current folder is its own
// (Linux: unshare(CLONE_FS) gives a thread its own current folder):
//
//   - write_files, a path of at most 50 bytes: run as `ruven PATH` run in the
//     caller's current folder (the same files, the same drawing names);
//   - write_files, a longer path: run in the deck's folder as `ruven NAME`
//     would be (the drawing script names the drawings after NAME);
//   - no files: the deck is copied into a new private folder under TMPDIR,
//     run there, and the folder is removed with everything in it; nothing is
//     written anywhere else (the exchange files a stop leaves for inspection
//     go with the folder).
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "driver/run.h"

namespace ruven::python {

struct DeckRequest {
  std::string path;       // the deck as `ruven` takes its name: "examples/RIVER", "/data/RIVER.DAT"
  char cad_answer = 'Y';  // 'Y': CAD version 14 or later
  bool write_files = true;
  RunDate date;
  bool strict = false;
  std::vector<int> durations;              // the sweep of storm durations (h), ascending; empty: none
  std::optional<std::string> depths_file;  // the site's probability rainfall for the sweep
  SideFileOptions side;                    // the files beside (only with write_files)
  // Set by the caller to end the run at once (driver/interrupt.h): the
  // outcome's exit status is then kInterruptedStatus and no file is put in
  // place.
  const std::atomic<bool>* interrupt = nullptr;
};

struct DeckOutcome {
  // As the program's: 0 the deck ended, 1 a stop, 3 a warning under strict;
  // kInterruptedStatus at the caller's request.
  int exit_status = 0;
  // The deck's results, complete or as far as a stop let them go; absent
  // when the run stopped before the deck's files were created.
  std::optional<RunResults> results;
  std::string console;                  // as the program shows it, EUC-KR
  std::vector<std::string> stop_lines;  // the console's lines of a stop, EUC-KR
};

// Runs the deck. A failure to find a folder to work in is returned as a stop
// with its message, as the run's own faults are.
DeckOutcome run_deck(const DeckRequest& request);

// Whether the run of `typed` as a deck name stays within the dialogue's
// limits (50 bytes with the four of the extension), so it can be run as typed.
bool fits_typed_name(const std::string& typed);

}  // namespace ruven::python

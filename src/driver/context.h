// What a run holds while it works through its decks: the run state, the
// deck being read, the files being written, the records one point hands to
// the next, and the point's exchange files. Only the driver sees it; the
// stages take the values they need. A fresh context is a fresh run, so many
// decks can be run in one process.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "core/fixed_text.h"
#include "core/memo.h"
#include "core/output.h"
#include "core/platform.h"
#include "core/reader.h"
#include "deck/point_reader.h"
#include "driver/exchange.h"
#include "report/run_results.h"
#include "sweep/sweep.h"

namespace ruven {

struct RunDate {
  std::int16_t year = 0;
  std::int16_t month = 0;
  std::int16_t day = 0;
};

// The exit status of a run that --strict stops at a warning.
inline constexpr int kStrictExitStatus = 3;

struct RunState {
  RunDate date;                  // read once at program start
  std::int32_t deck_count = 0;   // deck-name prompts shown so far
  FixedText<50> deck_path;       // the typed name, rewritten to the derived names
  std::int32_t base_end = 0;     // 1-based position of the last byte of the base name
  char cad_new_version = 'Y';    // "Y": CAD version 14 or later
  FixedText<60> project_title;
  std::int32_t site_number = 0;  // points finished in the current deck
  FixedText<4> method_word;      // the word that ended the last point: "NEXT", "STOP" or blanks
  std::int32_t warning_count = 0;  // warnings printed in the current deck
};

struct RunContext {
  explicit RunContext(Console& c) : console(c) {}
  RunContext(const RunContext&) = delete;
  RunContext& operator=(const RunContext&) = delete;

  Console& console;
  RunState state;
  // What the points before give the next one where its records leave an
  // item out; it lives for the whole run, across decks.
  CarriedRecords carried;

  std::unique_ptr<LineSource> deck;
  FileSink report;
  // The report's tables that repeat under every method of a point.
  StatementMemo report_tables;
  FileSink summary;
  FileSink script;
  // An advisory lock on the current folder, where the exchange files of a
  // point live under fixed names. A run holds it while it removes or writes
  // those files, so two runs in one folder never mix them. The lock is taken
  // on the folder itself: a lock on the exchange files would race with their
  // removal. It is released as soon as the files are settled, and when the
  // context goes away.
  platform::FolderLock folder_lock;
  PointExchange exchange;

  // Where the results are kept for the files beside the documented ones
  // (null: nowhere).
  RunResults* results = nullptr;
  // --strict: a warning stops the run once it is printed, with exit status
  // kStrictExitStatus.
  bool strict = false;
  // --durations: every point with a synthetic storm is swept over these
  // durations after its end (null: no sweep).
  const SweepSettings* sweep = nullptr;
  // The caller's request to end the run at once (driver/interrupt.h; null:
  // none).
  const std::atomic<bool>* interrupt = nullptr;
};

}  // namespace ruven

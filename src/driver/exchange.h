// The exchange files of the current point, kept in memory. Each unit-hydrograph
// method appends its flood hydrograph of every rainfall; at the end of the
// point the drawings take them with the values the files hold (three
// decimals). No file is written while a point runs: at its end none of its
// files stays in the folder (a file an earlier run left at one of the names
// is removed, as a new file would have replaced it and been deleted), and a
// stop within the point writes the files of the rainfalls not yet drawn, as
// they stand, for inspection.
#pragma once

#include <array>
#include <optional>
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "core/output.h"
#include "core/platform.h"
#include "core/stop.h"
#include "model/hydrograph.h"
#include "report/exchange_file.h"
#include "synthesis/synthesis.h"

namespace ruven {

struct PointExchange {
  int rainfalls = 0;      // files of the current point; 0 when no point has them
  int first_present = 1;  // the files before this one are gone: their rainfall is drawn
  std::array<std::vector<ExchangeEntry>, kMaxRainfalls> entries;
};

// The point's files are begun: one per rainfall, empty.
void begin_exchange(PointExchange& x, int rainfalls);

// Appends the method's own flood hydrograph of every rainfall in `floods`.
void add_exchange_entries(PointExchange& x, const FixedText<11>& name, const MethodFloods& floods);

// The flood hydrographs of rainfall i (1-based) as the drawings take them,
// with the line codes and colours of `units`, into `floods`. A discharge that
// does not fit its field is the point's stop, returned.
std::optional<RunStop> handed_over_floods(const PointExchange& x, int i, const HydrographSet& units,
                                          std::string_view point_name, HydrographSet& floods);

// Rainfall i is drawn: its file goes.
void rainfall_drawn(PointExchange& x, int i);

// The end of a point: no file of it stays. Takes the lock on the current
// folder (waiting while another run holds it) for as long as it touches the
// names. With `interrupt` (a library's run, driver/interrupt.h) the wait
// leaves the process's signals alone and ends with RunInterrupted at the
// caller's request; without it an interrupt ends the wait with a stop.
void end_exchange(PointExchange& x, platform::FolderLock& lock, Console& console,
                  const std::atomic<bool>* interrupt = nullptr);

// A stop: the files of the rainfalls not yet drawn are written as they stand.
// Returns console lines for files that could not be written (and for a wait
// for the lock that an interrupt ended).
std::vector<std::string> leave_exchange_files(PointExchange& x, platform::FolderLock& lock, Console& console,
                                              const std::atomic<bool>* interrupt = nullptr);

}  // namespace ruven

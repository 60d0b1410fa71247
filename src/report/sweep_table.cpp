/*
 * Prints a point's sweep as a title, a two-line heading and one row per method and rainfall that
 * has a critical peak. After a 3-column indent kHeading and kRow share the widths 11, 10, 10, 11,
 * 10 and 11, so they must change together.
 */
#include "report/sweep_table.h"

#include <string>

#include "core/layout.h"
#include "core/number_text.h"

namespace ruven {

namespace {

const Layout kTitle =
    Layout("(1X,\"CRITICAL STORM DURATION, POINT \",A,\" (SWEPT \",A,\" HR, THE DECK'S \",A,\" HR)\")");
const Layout kHeading = Layout(
    "(3X,\"METHOD     \",\"  R.PERIOD\",\"  CRITICAL\",\"       PEAK\",\"      DECK\",\"       PEAK\",/,"
    "3X,11X,10X,\"      (HR)\",\"     (M3/S)\",\"      (HR)\",\"     (M3/S)\")");
const Layout kRow = Layout("(3X,A11,I7,\" YR\",I10,F11.2,I10,F11.2)");

// The column of the labels holds 11 bytes, as the summary's; the name starts
// at its left.
std::string label_of(const std::string& method) {
  // NAKAYASU gets three blanks after it; left short, a Fortran A11 field would set it to the
  // right.
  std::string label = method.substr(0, 11);
  label.resize(11, ' ');
  return label;
}

}  // namespace

void write_sweep_table(Sink& console, std::string_view point, const std::vector<int>& durations, int deck_duration,
                       const std::vector<DurationSweep>& sweeps) {
  if (durations.empty()) return;
  std::string swept;
  if (durations.size() == 1) {
    swept = integer_string(durations.front());
  } else {
    // The ends give the range only because the durations ascend: 6, 12, 24 reads "3 DURATIONS, 6
    // TO 24", and kTitle adds the HR.
    swept = integer_string(static_cast<int>(durations.size())) + " DURATIONS, " + integer_string(durations.front()) +
            " TO " + integer_string(durations.back());
  }
  write_record(console, kTitle, {point, swept, integer_string(deck_duration)});
  write_record(console, kHeading, {});
  for (const DurationSweep& s : sweeps) {
    const SweptPeak* critical = s.critical();
    if (critical == nullptr) continue;
    write_record(
        console, kRow,
        {label_of(s.method), s.return_period, critical->duration, critical->peak, s.deck_duration, s.deck_peak});
  }
}

}  // namespace ruven

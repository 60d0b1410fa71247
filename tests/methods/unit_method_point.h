// The point a unit-hydrograph method computes with, built in code, and the
// report a section writes, as the report file holds it (each record followed
// by CR LF).
#pragma once

#include <string>
#include <vector>

#include "core/reader.h"
#include "core/stop.h"
#include "methods/method.h"
#include "section_lines.h"
#include "test_support.h"

namespace ruven::testing {

// A point named SITE-1 without an upstream inflow block; `previous` is the
// unit hydrograph the method before left.
struct PointValues {
  CalcPoint point;
  DesignRain rain;
  UnitHydrograph previous;

  PointValues() { point.point_name.assign("SITE-1"); }
  MethodPoint method_point() const { return MethodPoint{point, rain, nullptr, previous}; }
};

inline std::string report_text(const std::vector<Record>& records) {
  std::string text;
  for (const Record& r : records) text += r.bytes + "\r\n";
  return text;
}

// What `write(sink)` writes, as the report file would hold it.
template <class F>
std::string written(F write) {
  RecordBuffer buffer;
  write(buffer);
  return report_text(buffer.records());
}

// What a stop raised by `f` writes to the report and to the console (its
// message records; the console lines of a plain stop are in `lines`).
struct StopWriting {
  bool stopped = false;
  std::string report;
  std::string console;
  std::vector<std::string> lines;
};

template <class F>
StopWriting stop_of(F f) {
  StopWriting s;
  try {
    f();
  } catch (const RunStop& stop) {
    s.stopped = true;
    s.report = report_text(stop.report_records);
    s.console = report_text(stop.console_records);
    s.lines = stop.console_lines;
  }
  return s;
}

// The next unread deck line, to see how far a reader has read.
inline std::string next_line(LineSource& deck) {
  std::optional<std::string_view> line = deck.take_line();
  return line ? std::string(*line) : std::string("<end>");
}


// A unit hydrograph left by an earlier method: `count` ordinates, and every
// slot holding `fill` so a test sees which slots a method leaves alone.
inline UnitHydrograph left_over(int count, float fill) {
  UnitHydrograph uh;
  uh.ordinates.fill(fill);
  uh.ordinate_count = count;
  return uh;
}

}  // namespace ruven::testing

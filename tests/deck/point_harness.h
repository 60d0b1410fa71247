// Point blocks read one after the other from a deck given as text, as the run
// reads them: each into the records the point before left, then its design
// storms built; a stop is kept with the messages it carries.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/output.h"
#include "core/stop.h"
#include "deck/point_block.h"
#include "rain/storms.h"

namespace ruven {

class Harness {
 public:
  void deck(const std::string& text) { deck_ = std::make_unique<LineSource>("T.DAT", text); }

  // Reads one point block and builds its storms; the console lines of a stop,
  // or nullopt when the block was read without a stop.
  std::optional<std::vector<std::string>> read() {
    const DesignRain earlier = rain_;
    try {
      read_point_block(*deck_, point_, rain_);
    } catch (const RunStop& stop) {
      stop_ = stop;
      return stop.console_lines;
    }
    build_design_storms(rain_, earlier);
    return std::nullopt;
  }

  // The bytes the stop's messages give in the report: each record and CR LF.
  std::string report() const {
    std::string bytes;
    for (const Record& r : stop_.report_records) bytes += r.bytes + "\r\n";
    return bytes;
  }

  // The bytes they give on the console.
  std::string shown() const {
    Console console(nullptr, nullptr);
    std::string bytes;
    console.capture(&bytes);
    replay(console, stop_.console_records);
    return bytes;
  }

  std::string next_line() {
    std::optional<std::string_view> line = deck_->take_line();
    return line ? std::string(*line) : "(end of the deck)";
  }

  std::unique_ptr<LineSource> deck_;
  CalcPoint point_;
  DesignRain rain_;
  RunStop stop_;
};

}  // namespace ruven

// A run context for reading point blocks in the deck tests: its report file
// in a temporary folder, a captured console and a deck given as text.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/stop.h"
#include "deck/point_block.h"
#include "test_support.h"

namespace ruven {

// One run context with its report file in a temporary folder and a captured
// console, reading point blocks from a deck given as text.
class Harness {
 public:
  Harness() : console_(nullptr, nullptr), ctx_(console_) {
    console_.capture(&shown_);
    ctx_.report.open((dir_ / "T.OUT").string());
  }

  void deck(const std::string& text) { ctx_.deck = std::make_unique<LineSource>("T.DAT", text); }

  // Reads one point block; the console lines of a stop, or nullopt when the
  // block was read without a stop.
  std::optional<std::vector<std::string>> read() {
    try {
      read_point_block(ctx_);
    } catch (const RunStop& stop) {
      return stop.console_lines;
    }
    return std::nullopt;
  }

  std::string report() {
    ctx_.report.flush();
    return testing::read_file(dir_ / "T.OUT");
  }

  std::string next_line() {
    std::optional<std::string_view> line = ctx_.deck->take_line();
    return line ? std::string(*line) : "(end of the deck)";
  }

  testing::TempDir dir_;
  Console console_;
  std::string shown_;
  RunContext ctx_;
  DesignRain& rain_ = ctx_.rain;
  CalcPoint& point_ = ctx_.point;
};

}  // namespace ruven

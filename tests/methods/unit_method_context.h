// A run context for the unit tests of the unit-hydrograph methods: the
// report goes to a file in a temporary folder, the console is captured, the
// deck is a text given by the test, and the point and design rainfall are
// filled by hand.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "driver/context.h"
#include "test_support.h"

namespace ruven::testing {

class MethodContext {
 public:
  MethodContext() : console_(nullptr, nullptr), ctx(console_) {
    console_.capture(&shown);
    ctx.report.open((dir_ / "T.OUT").string());
    ctx.point.point_name.assign("SITE-1");
  }

  // The deck the method reads its records from.
  void deck(const std::string& text) { ctx.deck = std::make_unique<LineSource>("T.DAT", text); }

  // The report as written so far.
  std::string report() {
    ctx.report.flush();
    return read_file(dir_ / "T.OUT");
  }

  // The next unread deck line, to see how far a method has read.
  std::string next_deck_line() {
    std::optional<std::string_view> line = ctx.deck->take_line();
    return line ? std::string(*line) : std::string("<end>");
  }

 private:
  TempDir dir_;
  Console console_;

 public:
  std::string shown;  // everything written to the console
  RunContext ctx;
};

// The 20-byte point name field of the section titles.
inline std::string name20(const std::string& name) { return name + std::string(20 - name.size(), ' '); }
inline std::string blanks(std::size_t n) { return std::string(n, ' '); }

// The title of a method section: three empty lines, the title line, an
// empty line and the calculation point line.
inline std::vector<std::string> section_title(const std::string& title_words, const std::string& point) {
  return {"", "",
          "", "   " + euc("◈") + " COMPUTATION OF FLOOD RUNOFF BY " + title_words + " " + euc("◈"),
          "", "      CAL. POINT : " + name20(point)};
}

inline std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace ruven::testing

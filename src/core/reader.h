// Reading the input deck. Texts are read by fixed width, numbers by free
// format. Every statement starts at the beginning of
// the next unread line; lines end with LF or CR LF.
//
// A malformed number or the end of the file inside a statement stops the run
// with console lines that name the file, the line, the item that was expected
// and the text that was found.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/format.h"
#include "core/platform.h"

namespace ruven {

class LineSource {
 public:
  LineSource(std::string name, std::string content);
  // The same over the bytes of a file as read, which it keeps.
  LineSource(std::string name, platform::FileBytes content);

  const std::string& name() const { return name_; }
  bool at_end() const { return pos_ >= content().size(); }
  // Number of the last line taken (1-based); 0 before the first.
  int line_number() const { return line_; }
  // The next line without its terminator; nullopt at the end of the file.
  std::optional<std::string_view> take_line();
  // The lines not yet taken that start with `word` in any letter case: an
  // estimate of what is still to come (the points of a deck after NEXT).
  int lines_starting_with(std::string_view word) const;

  // Stops the run: "<name>, line <n>: expected <what>, found <found>".
  [[noreturn]] void fail(std::string_view what, std::string_view found) const;
  [[noreturn]] void fail_at_end(std::string_view what) const;

 private:
  std::string_view content() const { return bytes_.data ? bytes_.view() : std::string_view(text_); }

  std::string name_;
  std::string text_;            // the deck given as a text
  platform::FileBytes bytes_;   // or as read from its file
  std::size_t pos_ = 0;
  int line_ = 0;
};

// Aw from one line into a text of `width` bytes: short lines are filled up
// with blanks. The end of the file stops the run.
std::string read_text(LineSource& src, int width, std::string_view what);
// The same, but the end of the file is reported as nullopt.
std::optional<std::string> try_read_text(LineSource& src, int width);

// One free-format statement:
//   FreeRead(deck).get(count, "rain count").get(dt, "unit time").end();
// Values are separated by blanks, tabs, a comma or a line end; empty lines are
// skipped; ",," is a null value (the item keeps its value); r*v repeats v and
// r* stands for r nulls; a slash ends the statement at once. When the items
// are complete the rest of the last line is discarded. A statement without
// items consumes one line.
class FreeRead {
 public:
  explicit FreeRead(LineSource& src) : src_(src) {}
  FreeRead(const FreeRead&) = delete;
  ~FreeRead() = default;

  FreeRead& get(std::int32_t& value, std::string_view what);
  FreeRead& get(float& value, std::string_view what);
  // The same for an item that must tell a null value from a given one: a
  // null value leaves it empty.
  FreeRead& get(std::optional<std::int32_t>& value, std::string_view what);
  FreeRead& get(std::optional<float>& value, std::string_view what);
  // Keeps in `line` the deck line that held the item just read (for a null
  // item or one left out after a slash, the line of the comma or the slash),
  // so a check of its value made later can name that line:
  //   r.get(dt, "unit time").note_line(lines.unit_time);
  FreeRead& note_line(int& line) {
    line = item_line_;
    return *this;
  }
  // Ends the statement (required: it consumes the line of an empty list).
  void end();

 private:
  enum class Token { Value, Null, Slash };
  Token next(std::string_view what);
  std::optional<std::string_view> take_value(std::string_view what);
  std::int32_t parse_int(std::string_view text, std::string_view what) const;
  float parse_real(std::string_view text, std::string_view what) const;

  LineSource& src_;
  std::string_view line_;
  std::size_t pos_ = 0;
  bool started_ = false;
  bool slashed_ = false;
  bool after_value_ = false;
  int items_ = 0;
  int item_line_ = 0;  // the deck line of the last item taken
  int repeat_left_ = 0;
  bool repeat_null_ = false;
  std::string_view repeat_value_;
  std::string_view value_;
};

}  // namespace ruven

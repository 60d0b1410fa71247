/*
 * Splits the script into lines once, then hands out answers by moving one cursor, line_ and
 * column_, shared by all the reading methods. An answer that stops at a blank leaves the cursor
 * just past it on the same line; one that reaches the line end moves it to column 0 of the next.
 * Past the last line the answers carry the end mark and the cursor stays put.
 */
#include "view/script_source.h"

#include <utility>

#include "view/encoding.h"

namespace ruven::view {

ScriptSource::ScriptSource(std::string name, std::string_view bytes) : name_(std::move(name)) {
  for (std::string_view line : split_lines(bytes)) lines_.emplace_back(line);
}

bool ScriptSource::at_end() const { return line_ >= lines_.size(); }

Answer ScriptSource::answer_here() const {
  Answer a;
  if (at_end()) {
    a.end = true;
    a.line = static_cast<int>(lines_.size());
  } else {
    a.line = static_cast<int>(line_ + 1);
  }
  return a;
}

Answer ScriptSource::next() {
  Answer a = answer_here();
  if (a.end) return a;
  const std::string& l = lines_[line_];
  std::size_t stop = column_;
  // A tab counts as a blank, as it does in the CAD package's scripts.
  while (stop < l.size() && l[stop] != ' ' && l[stop] != '\t') ++stop;
  a.text = l.substr(column_, stop - column_);
  if (stop < l.size()) {
    // After a trailing blank column_ equals the line's length, so "LINE " gives "LINE" and then an
    // empty answer.
    column_ = stop + 1;
  } else {
    ++line_;
    column_ = 0;
  }
  return a;
}

Answer ScriptSource::next_name() {
  if (at_end() || column_ >= lines_[line_].size() || lines_[line_][column_] != '"') return next();
  Answer a = answer_here();
  const std::string& l = lines_[line_];
  std::size_t close = l.find('"', column_ + 1);
  if (close == std::string::npos) {
    a.text = l.substr(column_ + 1);
    ++line_;
    column_ = 0;
    return a;
  }
  a.text = l.substr(column_ + 1, close - column_ - 1);
  // Whatever stands between the closing quote and the next blank belongs
  // to the name too.
  column_ = close + 1;
  // next() also consumes the blank or line end after the name: "A B"C gives A BC.
  Answer tail = next();
  a.text += tail.text;
  return a;
}

Answer ScriptSource::rest_of_line() {
  Answer a = answer_here();
  if (a.end) return a;
  a.text = lines_[line_].substr(column_);
  ++line_;
  column_ = 0;
  return a;
}

void ScriptSource::skip_rest_of_line() {
  if (column_ == 0 || at_end()) return;
  ++line_;
  column_ = 0;
}

std::string_view ScriptSource::line_text(int n) const {
  if (n < 1 || static_cast<std::size_t>(n) > lines_.size()) return {};
  return lines_[static_cast<std::size_t>(n - 1)];
}

}  // namespace ruven::view

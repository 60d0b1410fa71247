// The drawing script as the CAD package reads it: a stream of answers to its
// prompts. A blank and a line end both act as the Enter key, so every blank
// or line end closes one answer (two blanks in a row give an empty answer);
// only the text answer of TEXT runs to the end of its line, and a name in
// double quotes to its closing quote, blanks included.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ruven::view {

struct Answer {
  std::string text;  // the bytes typed before the Enter (may be empty)
  int line = 0;      // 1-based line number where the answer stands
  bool end = false;  // true when the script has no more input
};

class ScriptSource {
 public:
  // `bytes` is the whole script file; lines end with CR LF or LF.
  ScriptSource(std::string name, std::string_view bytes);

  const std::string& name() const { return name_; }

  // The next answer, up to the next blank or line end (which is consumed).
  Answer next();
  // A name answer (of a drawing or a file): like next(), but a name that
  // begins with a double quote runs to the closing quote, blanks included,
  // the form in which the CAD package reads a file name holding a blank;
  // the quotes are not part of the name. Without its closing quote the name
  // runs to the end of the line.
  Answer next_name();
  // The text answer: everything up to the end of the current line (blanks
  // included); when the previous answer ended its line, the whole next line.
  Answer rest_of_line();
  // Drops what is left of the current line, after a command has been
  // abandoned; nothing when the last answer already ended its line.
  void skip_rest_of_line();

  bool at_end() const;
  // The raw bytes of line n (1-based), without its line end, for messages.
  std::string_view line_text(int n) const;
  // The line the next answer comes from.
  int current_line() const { return line_ + 1; }

 private:
  // An empty answer standing at the current line, or the end mark when the
  // script has no more lines.
  Answer answer_here() const;

  std::string name_;
  std::vector<std::string> lines_;
  std::size_t line_ = 0;    // 0-based index of the current line
  std::size_t column_ = 0;  // next unread byte of the current line
};

}  // namespace ruven::view

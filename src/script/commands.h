// The building blocks of the drawing script: the command lines that both
// drawings write (text with a number, a line, a linetype), the rule that finds
// a round step for an axis, and the opening and closing of one drawing.
//
// The script is replayed by the CAD package line by line: a blank and a line
// end both act as the Enter key, except inside the text answer of TEXT, which
// runs to the end of its line. A line starting with a blank repeats the
// previous command. Coordinates are drawing units on a sheet 250 wide and 160
// high, origin at the lower left corner.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/format.h"
#include "core/number_text.h"
#include "core/writer.h"

namespace ruven {

// Width of the sheet: 210 units of time axis plus a margin of 40.
inline constexpr float kSheetWidth = 250.0f;

// One TEXT line: the value as text of height `height` (three characters, such
// as "2.5") at x,y with justification `justify` (C centred, R right-aligned),
// rotation 0. With `decimals` of 0 or less the value is written as a whole
// number (cut after adding 1.0E-5, so 4.999995 gives 5).
void text_number_command(Sink& script, float x, float y, float value, std::int32_t decimals, char justify,
                         std::string_view height);

// A LINE from x1,y1 to x2,y2: four lines, the last one empty to end the command.
void line_command(Sink& script, float x1, float y1, float x2, float y2);

// One line of free text (at most 80 characters; the rest is cut), such as an
// answer given on a line of its own.
void free_line(Sink& script, std::string_view text);

// The empty line that ends a command (the Enter that closes its prompts).
void end_command(Sink& script);

// A round step for an axis from `low` to `high` with about `divisions`
// intervals: 1, 2 or 5 times a power of ten (a raw step of 1 or more can also
// become 10 times one). `low` is moved down to a whole step, `high` up to
// round(high / step + margin) steps, so the axis reaches beyond the largest
// value. Requires high > low. When the rounded top lies beyond the float
// range, `high` is infinite and `intervals` 0: no axis can be drawn.
struct AxisScale {
  float low = 0.0f;
  float high = 0.0f;
  float step = 0.0f;
  std::int32_t intervals = 0;
  std::int32_t decimals = 0;  // decimals of the axis labels
};
AxisScale axis_scale(float low, float high, std::int32_t divisions, float margin);

// The LINETYPE line of a curve's line-type code and the empty line that ends
// the command. The tens digit selects the family (1 BORDER ... 8 PHANTOM), the
// units digit the variant (0 plain, 1 "2", 2 "X2"); codes outside 10 to 89
// draw continuous lines. A variant of 3 or more is an input error: the run
// stops with its message for the report and the console (error 6), and the
// lines written before it stay in the script.
void linetype_command(Sink& script, std::int32_t code);

// The opening lines of a drawing: its number line, colour, text style,
// linetype scale (0.2 for CAD version 14 or later, otherwise 10), fill,
// continuous linetype, the limits of the sheet and its frame. The name (at
// most 50 characters of it) is written in double quotes when it holds a
// blank, as the package reads one file name; `name` holds no double quote.
void open_drawing(Sink& script, std::string_view name, char cad_new_version);

// The SAVE line that ends a drawing, the name written as in open_drawing.
void close_drawing(Sink& script, std::string_view name);

// A text of the deck (point name, rainfall label, method name, drawing name)
// as the script may hold it: every control byte (0x00 to 0x1F and 0x7F)
// becomes a blank. A package that ends a script line at a carriage return
// would otherwise end a TEXT answer there and run the rest of the name as
// commands. Bytes from 0x80 up (the EUC-KR texts) pass unchanged.
std::string script_text(std::string_view deck_text);

// The items of an nA1 field list: one single-byte text per character of
// `text`, at most `limit` of them (the layout has room for no more).
ItemList characters(std::string_view text, std::size_t limit);

// The answer of a command put together from texts and numbers (the number
// texts with d decimals, whole numbers) in one buffer, which keeps its room
// from one line to the next:
//   line.start().number(x, 3).text(",").number(y, 3).view()
class ScriptLine {
 public:
  ScriptLine& start() {
    line_.clear();
    return *this;
  }
  ScriptLine& text(std::string_view s) {
    line_.append(s);
    return *this;
  }
  ScriptLine& number(float v, int d) {
    append_number(line_, v, d);
    return *this;
  }
  ScriptLine& integer(std::int32_t m) {
    append_integer(line_, m);
    return *this;
  }
  std::string_view view() const { return line_; }

 private:
  std::string line_;
};

}  // namespace ruven

#include "script/commands.h"

#include <cmath>
#include <cstdlib>

#include "core/encoding.h"
#include "core/fmath.h"
#include "core/messages.h"
#include "core/number_text.h"

namespace ruven {

namespace {

const Layout kTextNumber = Layout("(\"TEXT \",A1,\" \",70A1)");
const Layout kFreeLine = Layout("(80A1)");
const Layout kEndCommand = Layout("()");
const Layout kLinetypeContinuous = Layout("(\"LINETYPE S CONTINUOUS\")");
const Layout kLinetypeNamed = Layout("(\"LINETYPE S \",20A1)");
const Layout kDrawingNumber = Layout("(\"1 \",52A1)");
const Layout kSettingsNewVersion = Layout(
    "(\"COLOR 7\",/,\"STYLE {FONT} {FONT} 0 1 0 N N\",/,\"LTSCALE 0.2\",/,\"FILL ON\",/,"
    "\"LINETYPE S CONTINUOUS\",/)");
const Layout kSettingsOldVersion = Layout(
    "(\"COLOR 7\",/,\"STYLE {FONT} {FONT} 0 1 0 N N\",/,\"LTSCALE 10\",/,\"FILL ON\",/,"
    "\"LINETYPE S CONTINUOUS\",/)");
const Layout kLimits = Layout("(\"LIMITS 0,0 \",80A1)");
const Layout kSheetFrame = Layout("(\"LINE 0,0 0,160 \",50A1)");
const Layout kSave = Layout("(\"SAVE \",52A1)");

// The eight linetype families in one text; family L occupies the positions
// kFamilyStart[L-1] to kFamilyStart[L]-1 (1-based).
constexpr std::string_view kFamilies = "BORDERCENTERDASHDOTDASHEDDIVIDEDOTHIDDENPHANTOM";
constexpr int kFamilyStart[] = {1, 7, 13, 20, 26, 32, 35, 41, 48};
// Variant suffixes: plain, half scale, double scale.
constexpr std::string_view kVariantSuffix[] = {"", "2", "X2"};

// Exact powers of ten as floats: 10^0 to 10^10 are all representable.
constexpr float kExactPow10[] = {1.0f,   10.0f,  100.0f, 1000.0f, 10000.0f, 100000.0f,
                                 1.0e6f, 1.0e7f, 1.0e8f, 1.0e9f,  1.0e10f};

// The float nearest to 10^x.
float power_of_ten(int x) {
  static constexpr float kNegative[] = {1.0f,    1.0e-1f, 1.0e-2f, 1.0e-3f, 1.0e-4f, 1.0e-5f,
                                        1.0e-6f, 1.0e-7f, 1.0e-8f, 1.0e-9f, 1.0e-10f};
  if (x >= 0 && x <= 10) return kExactPow10[x];
  if (x < 0 && x >= -10) return kNegative[-x];
  return fm::pow(10.0f, static_cast<float>(x));
}

// The float nearest to r * 10^-x. With an exact power of ten a single
// division or multiplication rounds correctly; dividing by an inexact power
// would not (1 / 0.001 gives 999.99994, not 1000).
float round_step(int r, int x) {
  if (x >= 0 && x <= 10) return static_cast<float>(r) / kExactPow10[x];
  if (x < 0 && x >= -10) return static_cast<float>(r) * kExactPow10[-x];
  std::string decimal = std::to_string(r) + "e" + std::to_string(-x);
  return std::strtof(decimal.c_str(), nullptr);
}

// Rounding to a whole number, halfway cases away from zero.
float round_half_away(float v) { return std::round(v); }

// The value text of a TEXT command: a whole number when there are no
// decimals, written by its digits at any magnitude.
std::string value_text(float value, std::int32_t decimals) {
  if (decimals > 0) return number_string(value, decimals);
  return whole_number_string(value + 1.0e-5f);
}

// The drawing name (at most 50 characters of it) as the answer of the
// drawing-number and SAVE lines. A blank would end the file name there and
// hand the words after it to the CAD package as commands, so a name holding
// one is written in double quotes, which the package reads as one file name
// (the deck name never holds a double quote); other names are written as
// they are.
std::string drawing_file_name(std::string_view name) {
  std::string text = script_text(name.substr(0, 50));
  if (text.find(' ') != std::string::npos) text = '"' + text + '"';
  return text;
}

}  // namespace

std::string script_text(std::string_view deck_text) { return blank_control_bytes(deck_text); }

ItemList characters(std::string_view text, std::size_t limit) {
  ItemList items;
  items.add_characters(text.substr(0, limit));
  return items;
}

void text_number_command(Sink& script, float x, float y, float value, std::int32_t decimals, char justify,
                         std::string_view height) {
  ScriptLine body;
  body.start().number(x, 2).text(",").number(y, 2).text(" ").text(height).text(" 0 ").text(value_text(value, decimals));
  const char j[1] = {justify};
  ItemList items;
  items.add(std::string_view(j, 1));
  items.add_characters(body.view().substr(0, 70));
  write_record(script, kTextNumber, items);
}

void line_command(Sink& script, float x1, float y1, float x2, float y2) {
  ScriptLine point;
  free_line(script, "LINE");
  free_line(script, point.start().number(x1, 3).text(",").number(y1, 3).view());
  free_line(script, point.start().number(x2, 3).text(",").number(y2, 3).view());
  end_command(script);
}

void free_line(Sink& script, std::string_view text) { write_record(script, kFreeLine, characters(text, 80)); }

void end_command(Sink& script) { write_record(script, kEndCommand, {}); }

AxisScale axis_scale(float low, float high, std::int32_t divisions, float margin) {
  AxisScale a;
  a.low = low;
  a.high = high;
  float step = (high - low) / static_cast<float>(divisions);
  if (!(step > 0.0f) || !std::isfinite(step)) return a;  // no axis to scale

  // Bring the raw step into [1, 10) (or [0.1, 1) below 1), then into
  // [0.75, 7.5] and pick the round value 1, 2 or 5.
  int x = -fm::trunc_int(fm::log10(step));
  step = step * power_of_ten(x);
  if (step > 7.5f) {
    x = x - 1;
    step = step / 10.0f;
  }
  int r = 5;
  if (1.5f + 0.001f > step) {
    r = 1;
  } else if (2.5f + 0.001f > step) {
    r = 2;
  }
  step = round_step(r, x);

  if (low >= 0.0f) {
    a.low = std::trunc(low / step) * step;
  } else {
    a.low = round_half_away(low / step) * step;
  }
  a.high = round_half_away(high / step + margin) * step;
  a.step = step;
  a.decimals = x < 0 ? 0 : x;
  // A top rounded beyond the float range has no count of intervals.
  if (!std::isfinite(a.high)) return a;
  a.intervals = fm::trunc_int((a.high - a.low) / step + 0.1f);
  return a;
}

void linetype_command(Sink& script, std::int32_t code) {
  std::int32_t family = code / 10;  // cut towards zero
  std::int32_t variant = code - 10 * family;
  if (family < 1 || family > 8) {
    write_record(script, kLinetypeContinuous, {});
  } else {
    if (variant >= 3) refuse(Msg::LinetypeUnknown, {code});
    int begin = kFamilyStart[family - 1];
    std::string name(
        kFamilies.substr(static_cast<std::size_t>(begin - 1), static_cast<std::size_t>(kFamilyStart[family] - begin)));
    name += kVariantSuffix[variant];
    write_record(script, kLinetypeNamed, characters(name, 20));
  }
  end_command(script);
}

void open_drawing(Sink& script, std::string_view name, char cad_new_version) {
  write_record(script, kDrawingNumber, characters(drawing_file_name(name), 52));
  write_record(script, cad_new_version == 'Y' ? kSettingsNewVersion : kSettingsOldVersion, {});
  ScriptLine corner;
  corner.start().number(kSheetWidth, 3).text(",160 ZOOM A");
  write_record(script, kLimits, characters(corner.view(), 80));
  corner.start().number(kSheetWidth, 3).text(",160 ").number(kSheetWidth, 3).text(",0 C");
  write_record(script, kSheetFrame, characters(corner.view(), 50));
}

void close_drawing(Sink& script, std::string_view name) {
  write_record(script, kSave, characters(drawing_file_name(name), 52));
}

}  // namespace ruven

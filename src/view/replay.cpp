/*
 * Runs a drawing script command by command, building one drawing at a time and handing it to a
 * callback at SAVE. Replayer::run reads a command, perform chooses its handler, and the handler
 * pulls its own answers through the ask functions. New objects go through append, removals through
 * remove_last and edits in place through changing and changed, which keep the element count, pick
 * index and cached extents in step with the object list. Refused answers, an early end of script
 * and an oversized drawing travel as exceptions to run: a refusal skips one line, the other two
 * end the replay.
 */
#include "view/replay.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "view/encoding.h"
#include "view/linetypes.h"
#include "view/pick_index.h"

namespace ruven::view {

namespace {

// A command that cannot go on: the replay reports it and skips its line.
struct Abandon {
  std::string why;
  // Usually the line of the answer that was refused, which can lie below the line where the
  // command began; for an unknown command it is the command's own line.
  int line;
};

// The script ended while a command still waited for an answer.
struct EndOfScript {};

// A drawing that would grow beyond the limit of elements: the replay stops.
struct LimitReached {
  std::string why;
  // The line of the command being replayed, not of the answer that asked for too much.
  int line;
};
// The most copies one ARRAY may make (a drawing of the scripts needs a few
// hundred); a hand-edited count beyond it is refused, not drawn.
constexpr double kMaxArrayCopies = 1e6;
// Text height and rotation before a drawing's first TEXT asks for them.
constexpr double kDefaultTextHeight = 2.5;

std::string upper(std::string_view s) {
  std::string out(s);
  // toupper is undefined for negative arguments, and a byte above 127 is negative where char is
  // signed, hence the detour through unsigned char.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Accepts a string only when the whole of it is one finite decimal number. "12abc" fails because
// strtod stops early, "1e999" because it overflows to infinity, and " 5" because the character
// check below rejects the blank that strtod skips. Callers take nullopt as "not a number" and may
// try the answer as something else.
std::optional<double> parse_number(std::string_view s) {
  if (s.empty()) return std::nullopt;
  std::string text(s);
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
  // strtod also reads hexadecimal and "inf"; the CAD package does not.
  for (char c : text) {
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return std::nullopt;
  }
  return v;
}

// The limit itself is allowed, to either side of zero. A NaN compares false and so counts as out
// of range.
bool within_range(double v) { return std::fabs(v) <= kLargestNumber; }

std::string largest_number_text() { return std::to_string(static_cast<long long>(kLargestNumber)); }

// Calls visit on every point of the shape.
template <typename S, typename Visit>
void for_each_point(S& s, Visit visit) {
  // S may be const or not, so the same walk serves both the range check of ARRAY and the moving in
  // translate. The last branch relies on Shape having no fourth alternative: std::get throws on
  // any other.
  if (auto* l = std::get_if<LineShape>(&s)) {
    visit(l->a);
    visit(l->b);
  } else if (auto* pl = std::get_if<PolylineShape>(&s)) {
    for (auto& v : pl->vertices) visit(v);
  } else {
    auto& t = std::get<TextShape>(s);
    // Both points of a text are visited whatever its justification, so a moved Align or Fit text
    // keeps its baseline direction.
    visit(t.at);
    visit(t.second);
  }
}

void translate(Shape& s, double dx, double dy) {
  for_each_point(s, [&](Point& p) {
    p.x += dx;
    p.y += dy;
  });
}

Box united(Box a, const Box& b) {
  a.low = {std::min(a.low.x, b.low.x), std::min(a.low.y, b.low.y)};
  a.high = {std::max(a.high.x, b.high.x), std::max(a.high.y, b.high.y)};
  return a;
}

// All four comparisons are strict because an object that touches the border of the outer box may
// be the one that defines it. remove_last depends on this to decide whether the cached extents
// survive.
bool strictly_inside(const Box& inner, const Box& outer) {
  return inner.low.x > outer.low.x && inner.low.y > outer.low.y && inner.high.x < outer.high.x &&
         inner.high.y < outer.high.y;
}

// Expects its argument in capitals, as upper() gives it. Nullopt means the word is no
// justification, which lets TEXT go on to try it as a point.
std::optional<Justify> justification(std::string_view u) {
  static const std::pair<std::string_view, Justify> kTable[] = {
      {"A", Justify::Align},  {"ALIGN", Justify::Align},   {"F", Justify::Fit},    {"FIT", Justify::Fit},
      {"C", Justify::Center}, {"CENTER", Justify::Center}, {"M", Justify::Middle}, {"MIDDLE", Justify::Middle},
      {"R", Justify::Right},  {"RIGHT", Justify::Right},   {"TL", Justify::TL},    {"TC", Justify::TC},
      {"TR", Justify::TR},    {"ML", Justify::ML},         {"MC", Justify::MC},    {"MR", Justify::MR},
      {"BL", Justify::BL},    {"BC", Justify::BC},         {"BR", Justify::BR},    {"L", Justify::Left},
      {"LEFT", Justify::Left}};
  for (const auto& [name, j] : kTable) {
    if (u == name) return j;
  }
  return std::nullopt;
}

// The CAD package's control codes inside texts: %%d degree, %%p plus-minus,
// %%c diameter, %%% a percent sign; %%u and %%o (underline and overline
// switches) are dropped.
std::string expand_control_codes(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A code needs a character after the two percent signs, so a trailing "%%" is copied as it
    // stands. In "45%%d" the match at index 2 appends the degree sign, i moves on by 2 and the
    // loop's own step passes the "d".
    if (s.compare(i, 2, "%%") == 0 && i + 2 < s.size()) {
      char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i + 2])));
      const char* with = nullptr;
      if (c == 'd') with = "\xC2\xB0";
      if (c == 'p') with = "\xC2\xB1";
      if (c == 'c') with = "\xE2\x8C\x80";
      if (c == '%') with = "%";
      if (c == 'u' || c == 'o') with = "";
      // The empty string of %%u and %%o is not null, so the code is consumed and nothing is
      // written. An unknown code leaves the pointer null, and its first percent sign is copied
      // like any other character.
      if (with != nullptr) {
        out += with;
        i += 2;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

class Replayer {
 public:
  Replayer(ScriptSource& script, const SaveHandler& on_save, std::ostream& warnings, const ReplayLimits& limits)
      : script_(script), on_save_(on_save), warnings_(warnings), limits_(limits) {}

  // Reads commands until the script ends and returns true in the result only when the element
  // limit stopped it. A refused command does not undo what it has already done: lines drawn before
  // a bad LINE answer, for instance, stay in the drawing.
  ReplayResult run() {
    std::string previous;
    while (true) {
      Answer a = script_.next();
      if (a.end) break;
      std::string command = upper(a.text);
      // The international prefix "_" and the built-in prefix "." name the
      // same commands.
      while (!command.empty() && (command[0] == '_' || command[0] == '.')) command.erase(0, 1);
      if (command.empty()) {
        // Enter at the command prompt repeats the previous command.
        if (previous.empty()) continue;
        // A lone "_" or "." also lands here, since the prefixes are stripped before the test for
        // an empty command.
        command = previous;
      }
      // Stored before the command runs, so a following Enter repeats it even when it was refused.
      previous = command;
      try {
        perform(command, a.line);
      } catch (const Abandon& e) {
        warn(e.line, e.why);
        // The answers left on the line belonged to the refused command and would otherwise be read
        // as commands themselves.
        script_.skip_rest_of_line();
      } catch (const EndOfScript&) {
        warn(a.line, "the script ends inside the " + command + " command");
        // Leaves the loop rather than the function, so the warning about an unsaved drawing below
        // still appears.
        break;
      } catch (const LimitReached& e) {
        warn(e.line, e.why + "; the replay stops here");
        // Returns at once, without the warning about an unsaved drawing.
        return ReplayResult{true};
      }
    }
    if (dirty_) {
      warn(script_.current_line() - 1,
           "drawing " + shown_name() + " is not saved: the script ends before its SAVE line");
    }
    return ReplayResult{false};
  }

 private:
  void perform(const std::string& command, int line) {
    // Set before any handler runs, because new objects, ARRAY copies, limit errors and the save
    // callback all take their line number from it.
    line_ = line;
    if (command == "1") return begin_drawing();
    if (command == "COLOR" || command == "COLOUR") return color();
    if (command == "STYLE") return style();
    if (command == "LTSCALE") return ltscale();
    if (command == "FILL") return fill();
    if (command == "LINETYPE") return linetype();
    if (command == "LIMITS") return limits();
    if (command == "ZOOM") return zoom();
    if (command == "LINE") return line_command();
    if (command == "PLINE") return pline();
    if (command == "PEDIT") return pedit();
    if (command == "TEXT" || command == "DTEXT") return text();
    if (command == "ARRAY") return array();
    if (command == "SAVE") return save();
    throw Abandon{quoted_excerpt(command) + " is not a command of the drawing scripts; its line is skipped", line};
  }

  // --- answers -----------------------------------------------------------

  Answer ask() {
    // Handlers get their answers here rather than from the script directly, so that an ended
    // script unwinds the command and answer_line_ is current when refuse needs it.
    Answer a = script_.next();
    if (a.end) throw EndOfScript{};
    answer_line_ = a.line;
    return a;
  }

  // A drawing name: in double quotes when it holds a blank.
  std::string ask_name() {
    Answer a = script_.next_name();
    if (a.end) throw EndOfScript{};
    answer_line_ = a.line;
    return a.text;
  }

  // Being noreturn, it lets callers use an optional right after a failed check and lets functions
  // such as ask_on_off end without a return.
  [[noreturn]] void refuse(const std::string& why) { throw Abandon{why, answer_line_}; }

  // A point: x,y or x,y,z; @dx,dy relative to the last point; distance<angle
  // (degrees), also with @.
  std::optional<Point> point_of(std::string_view s) {
    const std::string_view answer = s;
    bool relative = false;
    if (!s.empty() && s[0] == '@') {
      relative = true;
      s.remove_prefix(1);
    }
    Point p;
    std::size_t lt = s.find('<');
    if (lt != std::string_view::npos) {
      auto d = parse_number(s.substr(0, lt));
      auto angle = parse_number(s.substr(lt + 1));
      if (!d || !angle) return std::nullopt;
      // With the last point at 3,4 the answer "@10<90" gives d = 10 and a quarter turn, so p is
      // about 0,10 and the result about 3,14.
      double rad = *angle * std::numbers::pi / 180.0;
      p = {*d * std::cos(rad), *d * std::sin(rad)};
    } else {
      std::size_t c1 = s.find(',');
      if (c1 == std::string_view::npos) {
        if (relative && s.empty()) return last_point_;  // "@" alone: the last point itself
        return std::nullopt;
      }
      std::size_t c2 = s.find(',', c1 + 1);
      auto x = parse_number(s.substr(0, c1));
      auto y = parse_number(s.substr(c1 + 1, c2 == std::string_view::npos ? std::string_view::npos : c2 - c1 - 1));
      if (!x || !y) return std::nullopt;
      // The z part is checked and then dropped: "1,2,5" is the point 1,2, while "1,2,x" is no
      // point at all.
      if (c2 != std::string_view::npos && !parse_number(s.substr(c2 + 1))) return std::nullopt;
      p = {*x, *y};
    }
    if (relative) {
      p.x += last_point_.x;
      p.y += last_point_.y;
    }
    // Tested after the relative offset is added, so a run of small @ steps cannot creep past the
    // limit.
    if (!within_range(p.x) || !within_range(p.y))
      refuse("the point " + quoted_excerpt(answer) + " lies beyond " + largest_number_text() + " drawing units");
    return p;
  }

  // Asks for a point that must be given; an empty answer is refused. The point becomes the base
  // for later @ answers only once it has been accepted.
  Point ask_point(const std::string& what) {
    Answer a = ask();
    auto p = point_of(a.text);
    if (!p) refuse(what + " expected, found \"" + quoted_excerpt(a.text) + "\"");
    last_point_ = *p;
    return *p;
  }

  // A number; an empty answer takes `default_value` when there is one.
  double ask_number(const std::string& what, std::optional<double> default_value = std::nullopt) {
    Answer a = ask();
    // Without a default an empty answer falls through to parse_number, which rejects it, so the
    // question cannot be skipped.
    if (a.text.empty() && default_value) return *default_value;
    auto v = parse_number(a.text);
    if (!v) refuse(what + " expected, found \"" + quoted_excerpt(a.text) + "\"");
    if (!within_range(*v)) refuse(what + " " + quoted_excerpt(a.text) + " is beyond " + largest_number_text());
    return *v;
  }

  int ask_count(const std::string& what) {
    Answer a = ask();
    if (a.text.empty()) return 1;
    auto v = parse_number(a.text);
    // "3.0" passes as 3, while "2.5", "0" and "-1" are refused. The upper bound also keeps the
    // value within int for the cast below.
    if (!v || *v != std::floor(*v) || *v < 1 || *v > 100000)
      refuse(what + " expected as a whole number from 1, found \"" + quoted_excerpt(a.text) + "\"");
    return static_cast<int>(*v);
  }

  bool ask_on_off(const std::string& what, bool current) {
    std::string u = upper(ask().text);
    if (u.empty()) return current;
    if (u == "ON") return true;
    if (u == "OFF") return false;
    refuse(what + " expected as ON or OFF, found \"" + quoted_excerpt(u) + "\"");
  }

  bool ask_yes_no(bool default_value) {
    std::string u = upper(ask().text);
    if (u.empty()) return default_value;
    if (u == "Y" || u == "YES") return true;
    if (u == "N" || u == "NO") return false;
    refuse("Y or N expected, found \"" + quoted_excerpt(u) + "\"");
  }

  // --- objects -----------------------------------------------------------

  std::string shown_name() const { return drawing_.name.empty() ? "(unnamed)" : quoted_excerpt(drawing_.name); }

  // Stops the replay when the drawing would grow by `more` elements beyond
  // the limit.
  void make_room(std::size_t more) {
    // Written as a subtraction so that a huge `more` cannot wrap the sum around. With a limit of
    // 100 and more = 30 it passes while elements_ is at most 70; the first test keeps the
    // subtraction from going below zero.
    if (more <= limits_.drawing_elements && elements_ <= limits_.drawing_elements - more) return;
    throw LimitReached{"drawing " + shown_name() + " would hold more than " + std::to_string(limits_.drawing_elements) +
                           " elements (lines, polyline segments and texts), more than a picture can show",
                       line_};
  }

  // Does not check the limit itself: add and array call make_room first. The pick index is not
  // told either, as it files appended objects at the next pick.
  void append(Object o) {
    // Extents that are already out of date are left so; widening them would give a box that looks
    // current but is not.
    if (extents_known_) extents_ = extents_ ? united(*extents_, object_extents(o)) : object_extents(o);
    elements_ += elements_of(o);
    drawing_.objects.push_back(std::move(o));
    dirty_ = true;
  }

  // Gives the shape the current colour and linetype and the line of the running command. make_room
  // comes before append, so reaching the limit leaves the drawing unchanged.
  void add(Shape shape) {
    Object o{std::move(shape), colour_, linetype_, line_};
    make_room(elements_of(o));
    append(std::move(o));
  }

  // Takes the newest object out again, for the undo of LINE. The drawing must not be empty, or the
  // index computed below would wrap around.
  void remove_last() {
    std::size_t id = drawing_.objects.size() - 1;
    const Object& o = drawing_.objects[id];
    // The index must hear of the removal while the object still exists. `o` refers into the vector
    // and is dead after pop_back, so everything read from it comes before.
    index_.remove_last(id, o);
    elements_ -= elements_of(o);
    // The extents stay what they were when the object lay inside them.
    if (extents_known_ && !(extents_ && strictly_inside(object_extents(o), *extents_))) extents_known_ = false;
    drawing_.objects.pop_back();
  }

  // Before and after a command changes object id in place.
  void changing(std::size_t id) {
    const Object& o = drawing_.objects[id];
    index_.forget(id, o);
    elements_ -= elements_of(o);
  }
  void changed(std::size_t id) {
    const Object& o = drawing_.objects[id];
    index_.refile(id, o);
    elements_ += elements_of(o);
    // An edit can shrink the object as well as grow it, so the cached box cannot simply be
    // widened.
    extents_known_ = false;
  }

  // Recomputes the extents over all objects only when an edit or removal has made the cache stale;
  // otherwise append has kept them current. Holds no box for an empty drawing.
  const std::optional<Box>& drawing_extents() {
    if (!extents_known_) {
      extents_ = extents(drawing_);
      extents_known_ = true;
    }
    return extents_;
  }

  // The newest object passing nearest the point, within the pick box.
  std::optional<std::size_t> pick(Point p) { return index_.pick(drawing_.objects, p); }

  std::optional<std::size_t> last_object() {
    if (drawing_.objects.empty()) return std::nullopt;
    return drawing_.objects.size() - 1;
  }

  // The "Select objects:" loop; an empty answer ends it.
  std::vector<std::size_t> select_objects() {
    std::vector<std::size_t> chosen;
    std::vector<bool> taken(drawing_.objects.size());
    auto take = [&](std::size_t i) {
      // Picking an object twice, or "ALL" after a pick, adds it only once; otherwise ARRAY would
      // copy it twice at every place.
      if (i >= taken.size() || taken[i]) return;
      chosen.push_back(i);
      taken[i] = true;
    };
    while (true) {
      Answer a = ask();
      std::string u = upper(a.text);
      if (u.empty()) break;
      if (u == "L" || u == "LAST") {
        if (auto i = last_object()) take(*i);
      } else if (u == "P" || u == "PREVIOUS") {
        for (std::size_t i : previous_selection_) take(i);
      } else if (u == "ALL") {
        for (std::size_t i = 0; i < drawing_.objects.size(); ++i) take(i);
      } else if (u == "W" || u == "WINDOW") {
        Point p1 = ask_point("the first corner of the window");
        Point p2 = ask_point("the other corner of the window");
        // The corners may come in any order: 10,0 and 0,5 give low 0,0 and high 10,5.
        Box w{{std::min(p1.x, p2.x), std::min(p1.y, p2.y)}, {std::max(p1.x, p2.x), std::max(p1.y, p2.y)}};
        for (std::size_t i = 0; i < drawing_.objects.size(); ++i) {
          Box e = object_extents(drawing_.objects[i]);
          // An object is taken only when its whole box lies in the window; touching the border
          // still counts. For a text the box is its insertion point, so the letters may stick out.
          if (e.low.x >= w.low.x && e.low.y >= w.low.y && e.high.x <= w.high.x && e.high.y <= w.high.y) take(i);
        }
      } else if (auto p = point_of(a.text)) {
        last_point_ = *p;
        // A pick that hits nothing only warns and the loop goes on, unlike an answer that cannot
        // be read, which abandons the command.
        if (auto i = pick(*p))
          take(*i);
        else
          warn(a.line, "no object passes through the pick point " + quoted_excerpt(a.text));
      } else {
        refuse("an object selection expected, found \"" + quoted_excerpt(a.text) + "\"");
      }
    }
    previous_selection_ = chosen;
    return chosen;
  }

  // --- commands ----------------------------------------------------------

  // "1 NAME": begin a new drawing of that name, with the default settings.
  void begin_drawing() {
    std::string name = ask_name();
    // Has to come before drawing_ is replaced, since shown_name() reads the old drawing's name.
    if (dirty_) warn(line_, "drawing " + shown_name() + " is not saved before the next drawing begins");
    drawing_ = Drawing{};
    drawing_.name = name;
    elements_ = 0;
    // The index refers to objects by position in the list, so it has to be emptied together with
    // the list.
    index_.clear();
    extents_.reset();
    // An empty drawing has known extents, namely none, so append can start from there without a
    // recount.
    extents_known_ = true;
    colour_ = 7;
    linetype_ = "CONTINUOUS";
    text_style_ = "STANDARD";
    text_height_ = kDefaultTextHeight;
    text_rotation_ = 0;
    polyline_width_ = 0;
    last_point_ = {};
    last_line_end_.reset();
    previous_selection_.clear();
    dirty_ = false;
  }

  void color() {
    Answer a = ask();
    std::string u = upper(a.text);
    // Enter keeps the current colour. A new colour applies to objects added from now on; existing
    // ones carry their own.
    if (u.empty()) return;
    static const std::pair<std::string_view, int> kNames[] = {{"RED", 1},   {"YELLOW", 2},  {"GREEN", 3},
                                                              {"CYAN", 4},  {"BLUE", 5},    {"MAGENTA", 6},
                                                              {"WHITE", 7}, {"BYBLOCK", 0}, {"BYLAYER", 256}};
    for (const auto& [name, number] : kNames) {
      if (u == name) {
        colour_ = number;
        return;
      }
    }
    auto v = parse_number(u);
    // Whole numbers from 0 to 256 are accepted, the two ends being the values that BYBLOCK and
    // BYLAYER stand for in the table.
    if (!v || *v != std::floor(*v) || *v < 0 || *v > 256)
      refuse("a colour number or name expected, found \"" + quoted_excerpt(a.text) + "\"");
    colour_ = static_cast<int>(*v);
  }

  // STYLE name font height width-factor obliquing backwards upside-down;
  // the style becomes the current one.
  void style() {
    std::string name = upper(ask().text);
    if (name.empty()) name = text_style_;
    // Works on a copy that is stored only after the last answer, so a refusal halfway leaves the
    // existing style and the current style untouched. The answers of an existing style serve as
    // defaults. Names are kept in capitals, and TEXT looks them up the same way.
    TextStyle s = drawing_.styles.count(name) ? drawing_.styles[name] : TextStyle{"txt"};
    std::string font = ask().text;
    if (!font.empty()) s.font = euc_kr_to_utf8(font);
    s.height = ask_number("the text height of the style", s.height);
    s.width_factor = ask_number("the width factor of the style", s.width_factor);
    s.oblique = ask_number("the obliquing angle of the style", s.oblique);
    s.backwards = ask_yes_no(s.backwards);
    s.upside_down = ask_yes_no(s.upside_down);
    drawing_.styles[name] = s;
    text_style_ = name;
    dirty_ = true;
  }

  void ltscale() {
    double v = ask_number("the linetype scale", drawing_.linetype_scale);
    if (v <= 0) refuse("the linetype scale must be above 0");
    drawing_.linetype_scale = v;
  }

  void fill() { drawing_.fill = ask_on_off("the fill mode", drawing_.fill); }

  // LINETYPE: options until an empty answer; only Set is replayed.
  void linetype() {
    while (true) {
      Answer a = ask();
      std::string u = upper(a.text);
      if (u.empty()) return;
      if (u != "S" && u != "SET")
        refuse("LINETYPE option " + quoted_excerpt(a.text) + " is not replayed (only S, set the current linetype)");
      std::string name = upper(ask().text);
      // An empty name returns to the option prompt and keeps the current linetype.
      if (name.empty()) continue;
      if (name == "BYLAYER" || name == "BYBLOCK") name = "CONTINUOUS";
      if (name != "CONTINUOUS" && linetype_pattern(name) == nullptr)
        warn(answer_line_, "linetype " + quoted_excerpt(name) + " is not known; its lines are drawn continuous");
      // An unknown name is stored too, so objects keep the name the script gave them.
      linetype_ = name;
    }
  }

  void limits() {
    Answer a = ask();
    std::string u = upper(a.text);
    if (u == "ON" || u == "OFF") return;
    // Both corners are collected in a copy and checked together, so refused limits leave the old
    // ones in force. Enter at either prompt keeps that corner.
    Box b = drawing_.limits;
    if (!a.text.empty()) {
      auto p = point_of(a.text);
      if (!p) refuse("the lower left corner of the limits expected, found \"" + quoted_excerpt(a.text) + "\"");
      b.low = *p;
    }
    Answer h = ask();
    if (!h.text.empty()) {
      auto p = point_of(h.text);
      if (!p) refuse("the upper right corner of the limits expected, found \"" + quoted_excerpt(h.text) + "\"");
      b.high = *p;
    }
    if (b.high.x <= b.low.x || b.high.y <= b.low.y)
      refuse("the limits must have their upper right corner above and right of the lower left");
    drawing_.limits = b;
  }

  // ZOOM All shows the limits and everything drawn; Extents what is drawn;
  // Window (or two points) the window.
  void zoom() {
    Answer a = ask();
    std::string u = upper(a.text);
    if (u == "A" || u == "ALL") {
      Box v = drawing_.limits;
      if (const auto& e = drawing_extents()) {
        v.low = {std::min(v.low.x, e->low.x), std::min(v.low.y, e->low.y)};
        v.high = {std::max(v.high.x, e->high.x), std::max(v.high.y, e->high.y)};
      }
      drawing_.view = v;
      return;
    }
    if (u == "E" || u == "EXTENTS") {
      // An empty drawing has no extents, so the limits are shown instead.
      drawing_.view = drawing_extents().value_or(drawing_.limits);
      return;
    }
    std::optional<Point> first;
    if (u == "W" || u == "WINDOW")
      first = ask_point("the first corner of the zoom window");
    else
      first = point_of(a.text);
    if (!first) refuse("ZOOM option " + quoted_excerpt(a.text) + " is not replayed (only A, E and W)");
    Point second = ask_point("the other corner of the zoom window");
    drawing_.view = Box{{std::min(first->x, second.x), std::min(first->y, second.y)},
                        {std::max(first->x, second.x), std::max(first->y, second.y)}};
  }

  // LINE: each segment is its own object; C closes back to the first point,
  // U takes the last segment back, an empty answer ends the command.
  void line_command() {
    Answer a = ask();
    Point start;
    if (a.text.empty()) {
      if (!last_line_end_) refuse("LINE continues from the last line, but no line has been drawn");
      start = *last_line_end_;
    } else {
      auto p = point_of(a.text);
      if (!p) refuse("the first point of the line expected, found \"" + quoted_excerpt(a.text) + "\"");
      start = *p;
    }
    last_point_ = start;
    Point current = start;
    // The points of this command so far, the start included. Its size less one is the number of
    // segments added here, which is what undo and close count by.
    std::vector<Point> made{start};
    while (true) {
      Answer n = ask();
      std::string u = upper(n.text);
      if (u.empty()) break;
      if (u == "C" || u == "CLOSE") {
        // Three points make two segments, the fewest that a closing line can turn into a triangle.
        if (made.size() < 3) refuse("LINE cannot close with fewer than two segments");
        add(LineShape{current, start});
        current = start;
        break;
      }
      if (u == "U" || u == "UNDO") {
        // Stops at the start point, so undo cannot reach objects drawn before this command. With
        // points A, B and C, one undo removes the line from B to C and goes on from B.
        if (made.size() > 1) {
          remove_last();
          made.pop_back();
          current = made.back();
        }
        continue;
      }
      auto p = point_of(n.text);
      if (!p) refuse("the next point of the line expected, found \"" + quoted_excerpt(n.text) + "\"");
      last_point_ = *p;
      add(LineShape{current, *p});
      current = *p;
      made.push_back(*p);
    }
    // Where the next LINE starts when its first answer is Enter; after a close this is the start
    // point again.
    last_line_end_ = current;
  }

  // PLINE: start point, then W (start and end width; the end width answered
  // with Enter equals the start width), H (half widths), U, C, points. The
  // widths hold for the following segments and for the next PLINE.
  void pline() {
    PolylineShape pl;
    pl.vertices.push_back(ask_point("the start point of the polyline"));
    double start_w = polyline_width_;
    double end_w = polyline_width_;
    auto finish = [&] {
      polyline_width_ = end_w;
      // A start point alone makes no object, but a width set in the command still carries over to
      // the next PLINE.
      if (pl.vertices.size() >= 2) add(std::move(pl));
    };
    try {
      while (true) {
        Answer a = ask();
        std::string u = upper(a.text);
        if (u.empty()) break;
        if (u == "C" || u == "CL" || u == "CLOSE") {
          pl.closed = true;
          pl.start_width.push_back(start_w);
          pl.end_width.push_back(end_w);
          break;
        }
        if (u == "W" || u == "WIDTH" || u == "H" || u == "HALFWIDTH") {
          // Widths are kept whole, and H halves the defaults and doubles the answers. With a
          // current width of 4 it offers 2; answering 3 and then Enter sets both widths to 6.
          double factor = (u[0] == 'H') ? 2 : 1;
          double s = ask_number("the starting width", start_w / factor) * factor;
          double e = ask_number("the ending width", s / factor) * factor;
          if (s < 0 || e < 0) refuse("a polyline width cannot be negative");
          start_w = s;
          end_w = e;
          continue;
        }
        if (u == "U" || u == "UNDO") {
          // The start vertex has no width entry, so it must stay; popping the three lists together
          // keeps them matched.
          if (pl.vertices.size() > 1) {
            pl.vertices.pop_back();
            pl.start_width.pop_back();
            pl.end_width.pop_back();
          }
          continue;
        }
        auto p = point_of(a.text);
        if (!p) refuse("PLINE answer " + quoted_excerpt(a.text) + " is not replayed (points, W, H, U and C are)");
        // With n vertices, the new point makes n segments and a later close n + 1. Asking for n +
        // 1 now means that finish() finds room whichever way the command ends, even from inside
        // the catch block.
        make_room(pl.vertices.size() + 1);
        last_point_ = *p;
        pl.vertices.push_back(*p);
        pl.start_width.push_back(start_w);
        pl.end_width.push_back(end_w);
        // The next segment starts as wide as this one ended. After W with 0 and 3 the first
        // segment tapers from 0 to 3 and the following ones are 3 wide throughout.
        start_w = end_w;
      }
    } catch (const LimitReached&) {
      throw;
    } catch (...) {
      // After a refusal or the end of the script, the segments given so far are still added, as
      // they would be after Enter. Reaching the limit skips this, because the replay stops anyway.
      finish();
      throw;
    }
    finish();
  }

  // PEDIT: one polyline (L for the last object, or a pick), then options
  // until eXit or Enter: Ltype gen ON/OFF, Close, Open, Width.
  void pedit() {
    Answer a = ask();
    std::string u = upper(a.text);
    std::optional<std::size_t> target;
    if (u == "L" || u == "LAST") {
      target = last_object();
    } else if (auto p = point_of(a.text)) {
      last_point_ = *p;
      target = pick(*p);
    } else {
      refuse("PEDIT selects with L or a pick point, found \"" + quoted_excerpt(a.text) + "\"");
    }
    // Covers both an empty drawing after L and a pick that hit nothing. The refusals up to here
    // come before changing(), so they have nothing to restore.
    if (!target) refuse("PEDIT finds no object to edit");
    const Object& o = drawing_.objects[*target];
    if (std::holds_alternative<TextShape>(o.shape)) refuse("PEDIT selects a text, not a polyline");
    if (std::holds_alternative<LineShape>(o.shape)) {
      // "Object selected is not a polyline. Do you want to turn it into one?"
      if (!ask_yes_no(true)) return;
    }
    changing(*target);
    try {
      edit_polyline(drawing_.objects[*target]);
    } catch (...) {
      // The options applied before the refusal stay in the object, so it has to be filed and
      // counted again in its new shape before the exception goes on.
      changed(*target);
      throw;
    }
    changed(*target);
  }

  // The options of PEDIT on the selected object (a line becomes a polyline).
  void edit_polyline(Object& o) {
    if (const auto* l = std::get_if<LineShape>(&o.shape)) {
      PolylineShape pl;
      pl.vertices = {l->a, l->b};
      pl.start_width = {0};
      pl.end_width = {0};
      // `l` points into o.shape and is invalid after this assignment, which is why the new
      // polyline is completed first.
      o.shape = pl;
    }
    auto& pl = std::get<PolylineShape>(o.shape);
    dirty_ = true;
    while (true) {
      Answer opt = ask();
      std::string v = upper(opt.text);
      if (v.empty() || v == "X" || v == "EXIT") return;
      if (v == "L" || v == "LT" || v == "LTYPE") {
        pl.linetype_generation = ask_on_off("the linetype generation", pl.linetype_generation);
      } else if (v == "C" || v == "CLOSE") {
        if (!pl.closed) {
          pl.closed = true;
          // The closing segment runs from the last width back to the first. Segments of 2 to 4 and
          // 4 to 6 get a closing one of 6 to 2. Without an earlier entry both ends are 0, as
          // front() then finds the value just pushed.
          pl.start_width.push_back(pl.end_width.empty() ? 0 : pl.end_width.back());
          pl.end_width.push_back(pl.start_width.front());
        }
      } else if (v == "O" || v == "OPEN") {
        if (pl.closed) {
          pl.closed = false;
          // Drops the entry of the closing segment, which is the last one in each list.
          pl.start_width.pop_back();
          pl.end_width.pop_back();
        }
      } else if (v == "W" || v == "WIDTH") {
        double w = ask_number("the new width of all segments");
        if (w < 0) refuse("a polyline width cannot be negative");
        std::fill(pl.start_width.begin(), pl.start_width.end(), w);
        std::fill(pl.end_width.begin(), pl.end_width.end(), w);
      } else {
        refuse("PEDIT option " + quoted_excerpt(opt.text) + " is not replayed (L, C, O, W and X are)");
      }
    }
  }

  // TEXT [justification | J justification | S style] point [point] [height]
  // [rotation] text. The text runs to the end of its line.
  void text() {
    TextShape t;
    t.style = text_style_;
    std::optional<Point> at;
    // Repeats while neither a position nor a justification other than Left is known, so a style
    // can be named first. A justification such as "C" ends the loop, and the position is then
    // asked for below.
    while (!at && t.justify == Justify::Left) {
      Answer a = ask();
      std::string u = upper(a.text);
      if (u == "J" || u == "JUSTIFY") {
        Answer j = ask();
        auto chosen = justification(upper(j.text));
        if (!chosen) refuse("TEXT justification " + quoted_excerpt(j.text) + " is not known");
        t.justify = *chosen;
      } else if (u == "S" || u == "STYLE") {
        std::string name = upper(ask().text);
        if (name.empty()) continue;
        if (!drawing_.styles.count(name))
          refuse("text style " + quoted_excerpt(name) + " is not defined in this drawing");
        // Stays the current style for later texts, even if this TEXT is refused further on.
        text_style_ = t.style = name;
      } else if (u.empty()) {
        refuse("TEXT continuing below the previous text is not replayed");
      } else if (auto j = justification(u)) {
        t.justify = *j;
      } else if (auto p = point_of(a.text)) {
        at = *p;
        last_point_ = *p;
      } else {
        refuse("a text position or justification expected, found \"" + quoted_excerpt(a.text) + "\"");
      }
    }
    if (!at) at = ask_point("the text position");
    t.at = *at;
    const TextStyle& s = drawing_.styles[t.style];
    bool two_points = t.justify == Justify::Align || t.justify == Justify::Fit;
    if (two_points) t.second = ask_point("the second point of the text baseline");
    if (t.justify != Justify::Align) {
      // A style with a height of its own fixes the height, and the script then holds no answer for
      // it. Asking anyway would take the rotation for the height and shift all the answers after
      // it.
      if (s.height > 0) {
        t.height = s.height;
      } else {
        t.height = ask_number("the text height", text_height_);
        if (t.height <= 0) refuse("the text height must be above 0");
        text_height_ = t.height;
      }
    } else {
      // Align takes no height answer, so the height of the style or the last one given is stored.
      t.height = s.height > 0 ? s.height : text_height_;
    }
    if (two_points) {
      // The direction of the baseline in degrees: from 0,0 to 10,10 gives 45. The remembered
      // rotation is not changed, so the next text offers the earlier one.
      t.rotation = std::atan2(t.second.y - t.at.y, t.second.x - t.at.x) * 180.0 / std::numbers::pi;
    } else {
      t.rotation = ask_number("the text rotation", text_rotation_);
      text_rotation_ = t.rotation;
    }
    Answer body = script_.rest_of_line();
    if (body.end) throw EndOfScript{};
    // The order matters: the control codes put in UTF-8 bytes, which would be garbled if they were
    // then converted as EUC-KR.
    t.text = expand_control_codes(euc_kr_to_utf8(body.text));
    add(std::move(t));
  }

  // ARRAY objects R rows columns [row distance] [column distance]: copies at
  // every place of the grid but the first, where the originals stand. A row
  // or column count answered with Enter is 1.
  void array() {
    std::vector<std::size_t> chosen = select_objects();
    if (chosen.empty()) refuse("ARRAY selects no object");
    Answer kind = ask();
    std::string k = upper(kind.text);
    if (k != "R" && k != "RECTANGULAR")
      refuse("ARRAY " + quoted_excerpt(kind.text) + " is not replayed (only R, rectangular)");
    int rows = ask_count("the number of rows");
    int columns = ask_count("the number of columns");
    if (rows == 1 && columns == 1) return;  // a one-element array: nothing to do
    // Calculated in double because the product can exceed int: two counts of 100000 make 1e10. The
    // originals are included in the number.
    if (static_cast<double>(rows) * columns * static_cast<double>(chosen.size()) > kMaxArrayCopies)
      refuse("ARRAY of " + std::to_string(rows) + " rows and " + std::to_string(columns) +
             " columns makes more copies than a picture can hold");
    double row_distance = 0;
    double column_distance = 0;
    bool unit_cell = false;
    if (rows > 1) {
      Answer a = ask();
      // A plain number holds neither a comma nor "<", so trying it first cannot swallow a corner
      // point.
      if (auto v = parse_number(a.text)) {
        if (!within_range(*v))
          refuse("the distance between rows " + quoted_excerpt(a.text) + " is beyond " + largest_number_text());
        row_distance = *v;
      } else if (auto p = point_of(a.text)) {
        // A unit cell: its two corners give both distances.
        Point q = ask_point("the other corner of the unit cell");
        // Corners 0,0 and 30,20 give rows 20 apart and columns 30 apart. A second corner below or
        // to the left gives negative distances, and the array grows that way.
        row_distance = q.y - p->y;
        column_distance = q.x - p->x;
        unit_cell = true;
      } else {
        refuse("the distance between rows expected, found \"" + quoted_excerpt(a.text) + "\"");
      }
    }
    if (columns > 1 && !unit_cell) column_distance = ask_number("the distance between columns");
    std::vector<Object> originals;
    std::size_t elements = 0;
    for (std::size_t i : chosen) {
      // Copied out of the drawing because append adds to the same vector, where growth would
      // invalidate references to its elements.
      originals.push_back(drawing_.objects[i]);
      elements += elements_of(originals.back());
    }
    // The last row and column: a copy beyond the largest number is refused
    // (the copies between lie between the originals and those).
    const double last_dx = (columns - 1) * column_distance;
    const double last_dy = (rows - 1) * row_distance;
    for (Object& o : originals) {
      // Runs over all the originals before the first copy is made, so a refusal leaves no partial
      // array behind.
      for_each_point(o.shape, [&](const Point& p) {
        if (!within_range(p.x + last_dx) || !within_range(p.y + last_dy))
          refuse("ARRAY places copies beyond " + largest_number_text() + " drawing units");
      });
    }
    // For 3 rows and 4 columns this is 11 places; with 2 objects selected, 22 objects are
    // appended.
    const std::size_t copies = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) - 1;
    make_room(copies * elements);
    drawing_.objects.reserve(drawing_.objects.size() + copies * originals.size());
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        if (r == 0 && c == 0) continue;
        for (const Object& o : originals) {
          Object copy = o;
          // Each offset is multiplied out from the original rather than added step by step, so
          // rounding does not build up across a long array.
          translate(copy.shape, c * column_distance, r * row_distance);
          copy.line = line_;
          copy.array_copy = true;
          append(std::move(copy));
        }
      }
    }
    dirty_ = true;
  }

  void save() {
    std::string name = ask_name();
    // Enter saves under the name the drawing began with.
    if (name.empty()) name = drawing_.name;
    if (name.empty()) refuse("SAVE needs a name for a drawing that has none");
    on_save_(name, drawing_, line_);
    // Cleared only after the handler returns, so an exception from it leaves the drawing marked as
    // unsaved. The drawing stays open, and later commands go on changing it.
    dirty_ = false;
  }

  void warn(int line, const std::string& why) {
    // The reason and the quoted script line go through terminal_text together, since both can hold
    // text taken from the script.
    warnings_ << "ruven-view: " << script_.name() << " line " << line << ": "
              << terminal_text(why + ": \"" + quoted_excerpt(script_.line_text(line)) + "\"") << "\n";
  }

  // The four references are not owned; what they refer to must outlive the Replayer.
  ScriptSource& script_;
  const SaveHandler& on_save_;
  std::ostream& warnings_;
  const ReplayLimits& limits_;

  Drawing drawing_;
  std::size_t elements_ = 0;    // elements_of the drawing's objects, summed
  PickIndex index_;             // the drawing's objects by position
  std::optional<Box> extents_;  // the drawing's extents, when extents_known_
  // True at the start because an empty drawing is known to have no extents.
  bool extents_known_ = true;
  bool dirty_ = false;   // changed since it began or was last saved
  int line_ = 0;         // line of the command being replayed
  int answer_line_ = 0;  // line of the last answer read
  // This and the settings below start with the values that begin_drawing sets, so commands ahead
  // of the first "1 NAME" meet the same defaults.
  int colour_ = 7;
  std::string linetype_ = "CONTINUOUS";
  std::string text_style_ = "STANDARD";
  double text_height_ = kDefaultTextHeight;
  double text_rotation_ = 0;
  double polyline_width_ = 0;
  Point last_point_;
  // Empty until a LINE has ended in this drawing, which is how LINE knows that there is nothing to
  // continue from.
  std::optional<Point> last_line_end_;
  // Positions in drawing_.objects, so they mean nothing in another drawing and begin_drawing
  // clears them.
  std::vector<std::size_t> previous_selection_;
};

}  // namespace

Box object_extents(const Object& o) {
  std::optional<Box> box;
  auto grow = [&](Point p, double margin) {
    Box b{{p.x - margin, p.y - margin}, {p.x + margin, p.y + margin}};
    box = box ? united(*box, b) : b;
  };
  if (const auto* l = std::get_if<LineShape>(&o.shape)) {
    grow(l->a, 0);
    grow(l->b, 0);
  } else if (const auto* pl = std::get_if<PolylineShape>(&o.shape)) {
    for (std::size_t i = 0; i < pl->vertices.size(); ++i) {
      double w = 0;
      if (i < pl->start_width.size()) w = std::max(w, pl->start_width[i]);
      // The margin at a vertex is half the larger of two widths: where the segment leaving it
      // starts and where the one arriving ends. An arriving 2 and a leaving 6 give a margin of 3.
      if (i > 0 && i - 1 < pl->end_width.size()) w = std::max(w, pl->end_width[i - 1]);
      grow(pl->vertices[i], w / 2);
    }
  } else {
    const auto& t = std::get<TextShape>(o.shape);
    grow(t.at, 0);
    // The second point counts only for the two justifications that ask for it; for others it would
    // pull an unrelated point into the box.
    if (t.justify == Justify::Align || t.justify == Justify::Fit) grow(t.second, 0);
  }
  // Only a polyline without vertices leaves the box empty.
  return box.value_or(Box{});
}

std::optional<Box> extents(const Drawing& d) {
  std::optional<Box> box;
  for (const Object& o : d.objects) box = box ? united(*box, object_extents(o)) : object_extents(o);
  return box;
}

std::size_t elements_of(const Object& o) {
  // Counts segments by their width entries, the closing one included, and never less than 1, so
  // every object weighs something against the limit.
  if (const auto* pl = std::get_if<PolylineShape>(&o.shape)) return std::max<std::size_t>(1, pl->start_width.size());
  // Long texts count for more: 130 bytes give 1 + 2 = 3 elements. The size is in bytes of the
  // stored text, not in characters.
  if (const auto* t = std::get_if<TextShape>(&o.shape)) return 1 + t->text.size() / 64;
  return 1;
}

ReplayResult replay(ScriptSource& script, const SaveHandler& on_save, std::ostream& warnings,
                    const ReplayLimits& limits) {
  return Replayer(script, on_save, warnings, limits).run();
}

}  // namespace ruven::view

// The layout parser: a record layout in field notation, such as
// (1X,F7.2,2(I3,2X,A5)), parsed once into a flat list of nodes and compiled
// into straight-line steps (Layout::Step) that the record writer (writer.h)
// then runs for any number of statements.
//
// Descriptors: "literal", r(...) groups, rIw, rFw.d, rAw, rA, nX, Tn, / and $.
// A literal may name a catalogue text by its key in braces ("{DIAMOND} TITLE"),
// which stands for the EUC-KR bytes of that text.
//
// Every layout the program writes with is a literal in its source, and it is
// checked when the program is compiled: a malformed one (an unbalanced
// parenthesis, an unknown descriptor or text key, a missing width, groups
// nested too deep) does not build. The check and the parser are one scanner
// (LayoutScanner below), so they cannot disagree on what a layout means.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/fields.h"
#include "core/texts.h"

namespace ruven {

namespace layout_detail {

// See Layout::kMaxGroupDepth.
inline constexpr int kMaxGroupDepth = 16;

// Throws std::invalid_argument naming the layout and the fault. Not constexpr:
// reached while a layout literal is checked at compile time, it stops the
// build at the literal.
[[noreturn]] void refuse(std::string_view text, const char* what);

// The one reading of the notation. It walks the text without allocating and
// reports what it finds to `out`: a literal as pieces of bytes between
// begin_literal() and end_literal(), each descriptor by its own call, a group
// by group_begin() (which returns a mark) and group_end(mark). The checker's
// `out` does nothing, the parser's builds the nodes.
template <class Out>
class LayoutScanner {
 public:
  constexpr LayoutScanner(std::string_view text, Out& out) : text_(text), out_(out) {}

  constexpr void scan() {
    skip_blanks();
    expect('(');
    scan_list(')');
    skip_blanks();
    if (pos_ != text_.size()) fail("text after the closing parenthesis");
  }

 private:
  [[noreturn]] constexpr void fail(const char* what) const { refuse(text_, what); }

  constexpr void skip_blanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }

  constexpr void expect(char c) {
    skip_blanks();
    if (pos_ >= text_.size() || text_[pos_] != c) fail("unexpected character");
    ++pos_;
  }

  constexpr int number() {
    int n = 0;
    bool any = false;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      n = n * 10 + (text_[pos_] - '0');
      ++pos_;
      any = true;
    }
    return any ? n : -1;
  }

  // A literal in double quotes; {KEY} stands for a catalogue text.
  constexpr void literal() {
    out_.begin_literal();
    ++pos_;  // opening quote
    while (true) {
      if (pos_ >= text_.size()) fail("unterminated literal");
      char c = text_[pos_++];
      if (c == '"') break;
      if (c == '{') {
        std::size_t close = text_.find('}', pos_);
        if (close == std::string_view::npos) fail("unterminated text key");
        std::string_view bytes = text::lookup(text_.substr(pos_, close - pos_));
        if (bytes.empty()) fail("unknown text key");
        out_.literal_bytes(bytes);
        pos_ = close + 1;
        continue;
      }
      out_.literal_bytes(text_.substr(pos_ - 1, 1));
    }
    out_.end_literal();
  }

  constexpr void scan_list(char closer) {
    while (true) {
      skip_blanks();
      if (pos_ >= text_.size()) fail("missing closing parenthesis");
      if (text_[pos_] == closer) {
        ++pos_;
        return;
      }
      scan_item();
      skip_blanks();
      if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    }
  }

  constexpr void scan_item() {
    char c = text_[pos_];
    if (c == '"') {
      literal();
      return;
    }
    if (c == '/') {
      ++pos_;
      out_.slash();
      return;
    }
    if (c == '$') {
      ++pos_;
      out_.dollar();
      return;
    }
    if (c == 'T') {
      ++pos_;
      int n = number();
      if (n < 1) fail("T without a column");
      out_.tab(n);
      return;
    }
    int count = number();
    skip_blanks();
    if (pos_ >= text_.size()) fail("descriptor expected");
    c = text_[pos_];
    if (c == '(') {
      ++pos_;
      if (++depth_ > kMaxGroupDepth) fail("groups nested more than 16 deep");
      std::size_t mark = out_.group_begin(count < 0 ? 1 : count);
      scan_list(')');
      out_.group_end(mark);
      --depth_;
      return;
    }
    if (c == '"') {
      // r"text" is not part of the notation; a repeated literal is r("text").
      fail("repeat count before a literal");
    }
    ++pos_;
    int repeat = count < 0 ? 1 : count;
    switch (c) {
      case 'X':
        if (count < 0) fail("X without a count");
        out_.skip(count);
        return;
      case 'I': {
        int w = number();
        if (w < 1) fail("I without a width");
        out_.integer(repeat, w);
        return;
      }
      case 'F': {
        int w = number();
        if (w < 1 || pos_ >= text_.size() || text_[pos_] != '.') fail("F needs w.d");
        ++pos_;
        int d = number();
        if (d < 0) fail("F needs w.d");
        out_.real(repeat, w, d);
        return;
      }
      case 'A': {
        int w = number();
        out_.characters(repeat, w < 0 ? 0 : w);
        return;
      }
      default:
        fail("unknown descriptor");
    }
  }

  std::string_view text_;
  Out& out_;
  std::size_t pos_ = 0;
  int depth_ = 0;  // groups open
};

// What the compile-time check hands the scanner: nothing is kept.
struct NoNodes {
  constexpr void begin_literal() {}
  constexpr void literal_bytes(std::string_view) {}
  constexpr void end_literal() {}
  constexpr void slash() {}
  constexpr void dollar() {}
  constexpr void tab(int) {}
  constexpr void skip(int) {}
  constexpr void integer(int, int) {}
  constexpr void real(int, int, int) {}
  constexpr void characters(int, int) {}
  constexpr std::size_t group_begin(int) { return 0; }
  constexpr void group_end(std::size_t) {}
};

constexpr void check(std::string_view text) {
  NoNodes none;
  LayoutScanner<NoNodes>(text, none).scan();
}

}  // namespace layout_detail

// A layout written in the program's source, checked as it is compiled: a
// malformed literal stops the build at the line that holds it. A layout at
// namespace scope is written `const Layout kName = Layout("...")`: clang 14
// leaves the check of `const Layout kName("...")` there to start-up instead.
class LayoutText {
 public:
  consteval LayoutText(const char* text) : text_(text) { layout_detail::check(text_); }  // NOLINT: implicit on purpose
  constexpr std::string_view text() const { return text_; }

 private:
  std::string_view text_;
};

class Layout {
 public:
  enum class Op : std::uint8_t { Literal, Int, Real, Text, Skip, Tab, Slash, Dollar, GroupBegin, GroupEnd };

  struct Node {
    Op op;
    std::int32_t repeat = 1;  // data descriptors and groups
    std::int32_t width = 0;   // Iw, Fw.d, Aw (0 for A without width), nX, Tn
    std::int32_t decimals = 0;
    std::int32_t match = 0;  // GroupBegin: index of its GroupEnd and back
    bool group = false;      // Literal: stands for a group of literals
    std::string literal;
  };

  // Groups may be nested this deep (a group inside the layout's own
  // parentheses is at depth 1); the parser refuses a layout nested deeper.
  static constexpr int kMaxGroupDepth = layout_detail::kMaxGroupDepth;

  // A layout literal such as (2X,"TEXT",I4), checked when the program is
  // compiled.
  explicit Layout(LayoutText text) : Layout(text.text(), Parse{}) {}

  // A layout whose text is made while the program runs. Throws
  // std::invalid_argument on a layout that is not well formed.
  static Layout parse(std::string_view text) { return Layout(text, Parse{}); }

  // The layout compiled for the record writer: a flat list of steps that
  // the writer runs from the first to the last, with no group stack for
  // what is written in a straight line.
  //
  // - A group is unrolled, its body written out as many times as it is
  //   repeated, unless that would make the list long; then its body is
  //   enclosed in Loop ... Next, a counted loop.
  // - Literals next to each other (after unrolling too) are one literal, nX
  //   before a literal its leading blanks. nX before a field is the field's
  //   `lead`: blanks written when the field is, and never at the end of a
  //   record (a record does not end in blanks that nothing follows).
  // - Tn at a column known when the layout is compiled (a straight line from
  //   the start of a record, no A field of the text's own length before it)
  //   is a count of blanks like nX; elsewhere a Tab step finds it.
  // - Adjacent descriptors of the same kind, width and decimals, such as
  //   F8.2,2F8.2 or 5(F8.2), are one run of fields.
  // A Skip step is left only where blanks wait across a loop's edge or the
  // reversion point.
  struct Step {
    enum class Op : std::uint8_t { Literal, Ints, Reals, Texts, Skip, Tab, Slash, Dollar, Loop, Next };
    Op op;
    std::int32_t count = 0;  // fields of a run; Loop: times round; Skip: blanks; Tab: column
    std::int32_t lead = 0;   // fields: blanks written before the first
    std::int32_t width = 0;  // fields (0 for A without width)
    std::int32_t decimals = 0;
    std::int32_t jump = 0;            // Next: steps back to the first of the loop body
    std::uint32_t literal_begin = 0;  // Literal: its bytes in literal_bytes()
    std::uint32_t literal_size = 0;
    fields::RealFields reals{0, 0};  // Reals: the descriptor's constants
  };

  const std::vector<Node>& nodes() const { return nodes_; }
  // Where processing resumes when items remain at the end of the layout: the
  // start of the last top-level group, or the first descriptor.
  std::size_t reversion_index() const { return reversion_; }
  bool has_data() const { return has_data_; }

  const std::vector<Step>& steps() const { return steps_; }
  std::string_view literal_bytes(const Step& s) const {
    return std::string_view(literal_bytes_).substr(s.literal_begin, s.literal_size);
  }
  // reversion_index() in the steps.
  std::size_t reversion_step() const { return reversion_step_; }

  // A group is unrolled when its body, written out as many times as it is
  // repeated, is at most this many steps (before they are joined).
  static constexpr std::size_t kUnrollLimit = 256;

 private:
  struct Parse {};
  Layout(std::string_view text, Parse);
  void compile();

  std::vector<Node> nodes_;
  std::size_t reversion_ = 0;
  bool has_data_ = false;

  std::vector<Step> steps_;
  std::string literal_bytes_;
  std::size_t reversion_step_ = 0;
};

}  // namespace ruven

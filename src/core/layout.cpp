#include "core/layout.h"

#include <stdexcept>

#include "core/texts.h"

namespace ruven {

namespace {

class LayoutParser {
 public:
  explicit LayoutParser(std::string_view text) : text_(text) {}

  std::vector<Layout::Node> parse() {
    skip_blanks();
    expect('(');
    parse_list(')');
    skip_blanks();
    if (pos_ != text_.size()) fail("text after the closing parenthesis");
    return std::move(nodes_);
  }

 private:
  [[noreturn]] void fail(const char* what) const {
    throw std::invalid_argument(std::string("layout ") + std::string(text_) + ": " + what);
  }

  void skip_blanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }

  void expect(char c) {
    skip_blanks();
    if (pos_ >= text_.size() || text_[pos_] != c) fail("unexpected character");
    ++pos_;
  }

  int number() {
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
  std::string literal() {
    std::string out;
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
        out += bytes;
        pos_ = close + 1;
        continue;
      }
      out += c;
    }
    return out;
  }

  void push(Layout::Node node) { nodes_.push_back(std::move(node)); }

  // Literals are joined as they are parsed, so that executing a layout visits
  // few nodes: a literal after a literal is appended to it; nX before a
  // literal becomes n leading blanks of it (the blanks are written in any
  // case, as something follows them in the record); a group of literals only,
  // such as 54("-"), becomes one literal that keeps the mark of a group, so
  // that the reversion point stays where it was. The bytes written are the
  // same in every case.
  void push_literal(std::string text) {
    if (!nodes_.empty()) {
      Layout::Node& last = nodes_.back();
      if (last.op == Layout::Op::Literal) {
        last.literal += text;
        return;
      }
      if (last.op == Layout::Op::Skip) {
        std::string blanks(static_cast<std::size_t>(last.width), ' ');
        nodes_.pop_back();
        push({.op = Layout::Op::Literal, .literal = blanks + text});
        return;
      }
    }
    push({.op = Layout::Op::Literal, .literal = std::move(text)});
  }

  // The group that ends at the last node: when it holds nothing but one
  // literal, it becomes that literal repeated (a count of 0 runs it once).
  void close_group(std::size_t begin) {
    std::size_t end = nodes_.size();
    if (end == begin + 2 && nodes_[begin + 1].op == Layout::Op::Literal) {
      int times = nodes_[begin].repeat < 1 ? 1 : nodes_[begin].repeat;
      std::string once = nodes_[begin + 1].literal;
      std::string text;
      for (int i = 0; i < times; ++i) text += once;
      nodes_.resize(begin);
      push({.op = Layout::Op::Literal, .group = true, .literal = std::move(text)});
      return;
    }
    push({.op = Layout::Op::GroupEnd, .match = static_cast<std::int32_t>(begin)});
    nodes_[begin].match = static_cast<std::int32_t>(end);
  }

  void parse_list(char closer) {
    while (true) {
      skip_blanks();
      if (pos_ >= text_.size()) fail("missing closing parenthesis");
      if (text_[pos_] == closer) {
        ++pos_;
        return;
      }
      parse_item();
      skip_blanks();
      if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    }
  }

  void parse_item() {
    char c = text_[pos_];
    if (c == '"') {
      push_literal(literal());
      return;
    }
    if (c == '/') {
      ++pos_;
      push({.op = Layout::Op::Slash});
      return;
    }
    if (c == '$') {
      ++pos_;
      push({.op = Layout::Op::Dollar});
      return;
    }
    if (c == 'T') {
      ++pos_;
      int n = number();
      if (n < 1) fail("T without a column");
      push({.op = Layout::Op::Tab, .width = n});
      return;
    }
    int count = number();
    skip_blanks();
    if (pos_ >= text_.size()) fail("descriptor expected");
    c = text_[pos_];
    if (c == '(') {
      ++pos_;
      if (++depth_ > Layout::kMaxGroupDepth) fail("groups nested more than 16 deep");
      std::size_t begin = nodes_.size();
      push({.op = Layout::Op::GroupBegin, .repeat = count < 0 ? 1 : count});
      parse_list(')');
      close_group(begin);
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
        push({.op = Layout::Op::Skip, .width = count});
        return;
      case 'I': {
        int w = number();
        if (w < 1) fail("I without a width");
        push({.op = Layout::Op::Int, .repeat = repeat, .width = w});
        return;
      }
      case 'F': {
        int w = number();
        if (w < 1 || pos_ >= text_.size() || text_[pos_] != '.') fail("F needs w.d");
        ++pos_;
        int d = number();
        if (d < 0) fail("F needs w.d");
        push({.op = Layout::Op::Real, .repeat = repeat, .width = w, .decimals = d});
        return;
      }
      case 'A': {
        int w = number();
        push({.op = Layout::Op::Text, .repeat = repeat, .width = w < 0 ? 0 : w});
        return;
      }
      default:
        fail("unknown descriptor");
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int depth_ = 0;  // groups open
  std::vector<Layout::Node> nodes_;
};

}  // namespace

Layout::Layout(std::string_view text) : nodes_(LayoutParser(text).parse()) {
  // Reversion point: the last group at the outermost level (a group of
  // literals is one literal node that keeps the mark of its group).
  int depth = 0;
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const Node& n = nodes_[i];
    if (n.op == Op::Literal && n.group && depth == 0) {
      reversion_ = i;
    } else if (n.op == Op::GroupBegin) {
      if (depth == 0) reversion_ = i;
      ++depth;
    } else if (n.op == Op::GroupEnd) {
      --depth;
    } else if (n.op == Op::Int || n.op == Op::Real || n.op == Op::Text) {
      has_data_ = true;
    }
  }
}

}  // namespace ruven

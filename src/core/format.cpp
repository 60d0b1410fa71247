#include "core/format.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "core/decimal.h"
#include "core/texts.h"

namespace ruven {

ItemList& ItemList::add_reals(std::span<const float> values) {
  for (float v : values) items_.emplace_back(v);
  return *this;
}

ItemList& ItemList::add_ints(std::span<const std::int32_t> values) {
  for (std::int32_t v : values) items_.emplace_back(v);
  return *this;
}

// ---------------------------------------------------------------------------
// Parsing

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
      push({.op = Layout::Op::Literal, .literal = literal()});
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
      std::size_t begin = nodes_.size();
      push({.op = Layout::Op::GroupBegin, .repeat = count < 0 ? 1 : count});
      parse_list(')');
      std::size_t end = nodes_.size();
      push({.op = Layout::Op::GroupEnd, .match = static_cast<std::int32_t>(begin)});
      nodes_[begin].match = static_cast<std::int32_t>(end);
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
  std::vector<Layout::Node> nodes_;
};

}  // namespace

Layout::Layout(std::string_view text) : nodes_(LayoutParser(text).parse()) {
  // Reversion point: the last group at the outermost level.
  int depth = 0;
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const Node& n = nodes_[i];
    if (n.op == Op::GroupBegin) {
      if (depth == 0) reversion_ = i;
      ++depth;
    } else if (n.op == Op::GroupEnd) {
      --depth;
    } else if (n.op == Op::Int || n.op == Op::Real || n.op == Op::Text) {
      has_data_ = true;
    }
  }
}

// ---------------------------------------------------------------------------
// Field conversions

namespace {

using namespace decimal;

void asterisks(std::string& out, int width) { out.append(static_cast<std::size_t>(width), '*'); }

}  // namespace

void format_int(std::string& out, std::int32_t value, int width) {
  char buf[16];
  int len = 0;
  std::uint32_t mag = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  if (value < 0) buf[len++] = '-';
  len += write_digits(buf + len, mag);
  if (len > width) {
    asterisks(out, width);
    return;
  }
  out.append(static_cast<std::size_t>(width - len), ' ');
  out.append(buf, static_cast<std::size_t>(len));
}

void format_real(std::string& out, float value, int width, int decimals) {
  if (!std::isfinite(value) || std::fabs(value) >= 1.0e16f || decimals > 18) {
    asterisks(out, width);
    return;
  }
  Binary b = decompose(value);
  // At most 7 significant digits: with more integer digits plus decimals the
  // value is rounded to 7 significant digits and the rest written as zeros.
  std::uint64_t ip = integer_part(b);
  int int_digits = ip == 0 ? 0 : digit_count(ip);
  int p = decimals;
  if (int_digits + decimals > 7) p = 7 - int_digits;
  std::uint64_t scaled = round_scaled(b, p);

  char digits[48];
  int n = write_digits(digits, scaled);
  for (int z = p; z < decimals; ++z) digits[n++] = '0';  // positions beyond the 7 digits
  bool zero = scaled == 0;

  char field[64];
  int len = 0;
  if (value < 0 && !zero) field[len++] = '-';
  int int_len = n - decimals;  // digits before the point
  if (zero) int_len = 0;
  if (int_len > 0) {
    std::memcpy(field + len, digits, static_cast<std::size_t>(int_len));
    len += int_len;
  } else if (decimals == 0) {
    field[len++] = '0';
  }
  field[len++] = '.';
  if (decimals > 0) {
    if (zero) {
      std::memset(field + len, '0', static_cast<std::size_t>(decimals));
    } else if (int_len >= 0) {
      std::memcpy(field + len, digits + int_len, static_cast<std::size_t>(decimals));
    } else {
      // fewer digits than decimals: leading zeros of the fraction
      int lead = -int_len;
      std::memset(field + len, '0', static_cast<std::size_t>(lead));
      std::memcpy(field + len + lead, digits, static_cast<std::size_t>(n));
    }
    len += decimals;
  }
  if (len > width) {
    asterisks(out, width);
    return;
  }
  out.append(static_cast<std::size_t>(width - len), ' ');
  out.append(field, static_cast<std::size_t>(len));
}

void format_text(std::string& out, std::string_view value, int width) {
  if (width <= 0) {
    out.append(value);
    return;
  }
  std::size_t w = static_cast<std::size_t>(width);
  if (w > value.size()) {
    out.append(w - value.size(), ' ');
    out.append(value);
  } else {
    out.append(value.substr(0, w));
  }
}

// ---------------------------------------------------------------------------
// Execution

namespace {

class Executor {
 public:
  Executor(const Layout& layout, std::span<const Item> items) : layout_(layout), items_(items) {}

  template <typename Emit>
  void run(Emit&& emit) {
    const auto& nodes = layout_.nodes();
    struct Frame {
      std::size_t begin;
      std::int32_t left;
    };
    Frame stack[16];
    int depth = 0;
    std::size_t pc = 0;
    std::size_t mark = static_cast<std::size_t>(-1);  // items used at the last reversion
    bool hold_open = false;

    while (true) {
      if (pc == nodes.size()) {
        if (next_ == items_.size()) break;
        // Items remain: a new record, and the last top-level group again. A
        // layout that takes no item from its reverted part would loop forever,
        // so the statement ends there instead.
        if (!layout_.has_data() || next_ == mark) break;
        mark = next_;
        emit(record_, false);
        record_.clear();
        pending_ = 0;
        pc = layout_.reversion_index();
        depth = 0;
        continue;
      }
      const Layout::Node& node = nodes[pc];
      switch (node.op) {
        case Layout::Op::Literal:
          flush_pending();
          record_ += node.literal;
          ++pc;
          break;
        case Layout::Op::Skip:
          pending_ += node.width;
          ++pc;
          break;
        case Layout::Op::Tab: {
          int target = node.width - 1 - static_cast<int>(record_.size());
          pending_ = target > 0 ? target : 0;
          ++pc;
          break;
        }
        case Layout::Op::Slash:
          emit(record_, false);
          record_.clear();
          pending_ = 0;
          ++pc;
          break;
        case Layout::Op::Dollar:
          hold_open = true;
          ++pc;
          break;
        case Layout::Op::GroupBegin:
          if (depth == 16) throw std::invalid_argument("layout groups nested too deeply");
          stack[depth++] = {pc, node.repeat};
          ++pc;
          break;
        case Layout::Op::GroupEnd: {
          Frame& f = stack[depth - 1];
          if (--f.left > 0) {
            pc = f.begin + 1;
          } else {
            --depth;
            ++pc;
          }
          break;
        }
        case Layout::Op::Int:
        case Layout::Op::Real:
        case Layout::Op::Text:
          for (std::int32_t r = 0; r < node.repeat; ++r) {
            if (next_ == items_.size()) {
              emit(record_, hold_open);
              return;
            }
            convert(node, items_[next_++]);
          }
          ++pc;
          break;
      }
    }
    emit(record_, hold_open);
  }

 private:
  void flush_pending() {
    if (pending_ > 0) record_.append(static_cast<std::size_t>(pending_), ' ');
    pending_ = 0;
  }

  void convert(const Layout::Node& node, const Item& item) {
    flush_pending();
    switch (node.op) {
      case Layout::Op::Int:
        format_int(record_, item.kind == Item::Kind::Real ? static_cast<std::int32_t>(item.f) : item.i,
                   node.width);
        break;
      case Layout::Op::Real:
        format_real(record_, item.kind == Item::Kind::Int ? static_cast<float>(item.i) : item.f, node.width,
                    node.decimals);
        break;
      default:
        format_text(record_, item.s, node.width);
        break;
    }
  }

  const Layout& layout_;
  std::span<const Item> items_;
  std::size_t next_ = 0;
  int pending_ = 0;
  std::string record_;
};

}  // namespace

void write_record(Sink& sink, const Layout& layout, std::span<const Item> items) {
  Executor ex(layout, items);
  ex.run([&](const std::string& rec, bool hold_open) { sink.put_record(rec, hold_open); });
}

std::vector<std::string> format_records(const Layout& layout, std::span<const Item> items) {
  std::vector<std::string> out;
  Executor ex(layout, items);
  ex.run([&](const std::string& rec, bool) { out.push_back(rec); });
  return out;
}

}  // namespace ruven

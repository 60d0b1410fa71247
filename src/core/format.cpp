#include "core/format.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>

#include "core/decimal.h"
#include "core/fmath.h"
#include "core/texts.h"

namespace ruven {

static_assert(std::is_trivially_copyable_v<Item> && std::is_trivially_destructible_v<Item>);

void ItemList::grow(std::size_t needed) {
  std::size_t capacity = capacity_ * 2;
  if (capacity < needed) capacity = needed;
  auto room = std::make_unique_for_overwrite<unsigned char[]>(capacity * sizeof(Item));
  if (size_ > 0) std::memcpy(room.get(), static_cast<const void*>(data_), size_ * sizeof(Item));
  heap_ = std::move(room);
  data_ = reinterpret_cast<Item*>(heap_.get());
  capacity_ = capacity;
}

void ItemList::append(std::span<const Item> items) {
  if (size_ + items.size() > capacity_) grow(size_ + items.size());
  if (!items.empty()) std::memcpy(static_cast<void*>(data_ + size_), items.data(), items.size() * sizeof(Item));
  size_ += items.size();
}

ItemList& ItemList::add_ints(std::span<const std::int32_t> values) {
  if (size_ + values.size() > capacity_) grow(size_ + values.size());
  for (std::int32_t v : values) new (data_ + size_++) Item(v);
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
      std::size_t begin = nodes_.size();
      push({.op = Layout::Op::GroupBegin, .repeat = count < 0 ? 1 : count});
      parse_list(')');
      close_group(begin);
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

// ---------------------------------------------------------------------------
// Field conversions
//
// Fw.d rounds the exact stored value: a float is m * 2^e with m < 2^24, so
// |v| * 10^p is an integer shifted right by -e bits, and rounding it halfway
// away from zero needs only the bits shifted out. With at most 7 significant
// digits the rounded value is below 10^8 and becomes 8 digit bytes in one
// 64-bit word. An ordinary field (at most 16 bytes of text, no zeros beyond
// the 7 digits) is then assembled in two 64-bit words and stored with a few
// plain stores; everything else goes through a scratch area, a little slower
// but the same in every byte.

namespace {

using namespace decimal;

constexpr std::uint64_t kBlankWord = 0x2020202020202020ull;  // 8 blanks

// Bytes that a padded conversion may change after its field.
constexpr std::size_t kPad = 8;

// The lowest `bytes` bytes (0 ... 7) of a word.
std::uint64_t low_bytes(int bytes) { return (std::uint64_t{1} << (8 * bytes)) - 1; }

// Stores the field [field, field + width) whose last 16 bytes are the words
// `low` and `high` (blanks before them): a field shorter than 16 bytes takes
// the end of the pair and may change up to 8 bytes after it.
void store_window(char* field, int width, std::uint64_t low, std::uint64_t high) {
  char* end = field + width;
  if (width >= 16) {
    for (char* at = field; at < end - 16; at += 8) std::memcpy(at, &kBlankWord, 8);
    std::memcpy(end - 16, &low, 8);
  } else if (width > 8) {
    std::uint64_t tail = low >> (8 * (16 - width));
    std::memcpy(field, &tail, 8);
  } else if (width < 8) {
    high >>= 8 * (8 - width);
    std::memcpy(field, &high, 8);
    return;
  }
  std::memcpy(end - 8, &high, 8);
}

void fill_asterisks(char* field, int width) { std::memset(field, '*', static_cast<std::size_t>(width)); }

// Room for the longest field text: sign, 17 integer digits, point and 18
// decimals.
constexpr int kScratch = 48;

// A field text composed right-aligned, ending at end(), blanks before it;
// the bytes after end() are slack for wide stores and never copied.
struct Scratch {
  char bytes[kScratch + 8];
  Scratch() { std::memset(bytes, ' ', sizeof bytes); }
  char* end() { return bytes + kScratch; }

  // The field: the last `width` bytes, blanks before them if it is wider.
  void copy_to(char* field, int width) {
    if (width <= kScratch) {
      std::memcpy(field, end() - width, static_cast<std::size_t>(width));
      return;
    }
    std::memset(field, ' ', static_cast<std::size_t>(width - kScratch));
    std::memcpy(field + (width - kScratch), bytes, kScratch);
  }
};

// Fw.d of 1e7 <= |v| < 1e16: rounded to 7 significant digits, the places
// after them written as 0.
void put_large_real(char* field, float value, int width, int decimals) {
  Binary b = decompose(value);
  int p = 7 - digit_count(integer_part(b));  // negative: rounding to tens, hundreds ...
  char buffer[24];
  char* digits = digits_before(buffer + sizeof buffer, round_scaled(b, p));
  int n = static_cast<int>(buffer + sizeof buffer - digits);
  int len = (value < 0 ? 1 : 0) + n - p + 1 + decimals;
  if (len > width) {
    fill_asterisks(field, width);
    return;
  }
  Scratch s;
  char* at = s.end() - decimals;
  std::memset(at, '0', static_cast<std::size_t>(decimals));
  *--at = '.';
  at -= -p;
  std::memset(at, '0', static_cast<std::size_t>(-p));
  at -= n;
  std::memcpy(at, digits, static_cast<std::size_t>(n));
  if (value < 0) *--at = '-';
  s.copy_to(field, width);
}

// A value rounded for Fw.d: |v| * 10^p rounded, below 10^8, with p <= d
// decimals kept (p < d when the 7 significant digits end before the last
// decimal place).
struct Rounded {
  std::uint32_t scaled;
  int p;
  bool negative;
};

// Rounds a value for Fw.d; false when it is not finite, when d > 18 or when
// |v| >= 1e7 (those fields are written by put_unusual_real).
bool round_for_field(float value, int decimals, Rounded& r) {
  if (!std::isfinite(value) || decimals > 18) return false;
  Binary b = decompose(value);
  if (b.exponent > 0) return false;  // |v| >= 2^24
  std::uint64_t int_part = integer_part(b);
  if (int_part >= kPow10[7]) return false;

  // At most 7 significant digits: d decimals are kept while the integer
  // digits plus d do not exceed 7, otherwise p = 7 - (integer digits).
  int p = decimals;
  if (decimals > 7 || int_part >= kPow10[7 - decimals]) {
    int int_digits = int_part == 0 ? 0 : digit_count(int_part);
    if (int_digits + decimals > 7) p = 7 - int_digits;
  }
  std::uint64_t q = round_scaled_small(b, p);  // p <= 7, |v| < 10^7: q <= 10^7
  r = {static_cast<std::uint32_t>(q), p, std::signbit(value)};
  return true;
}

void put_unusual_real(char* field, float value, int width, int decimals) {
  if (!std::isfinite(value) || decimals > 18 || std::fabs(value) >= 1.0e16f) {
    fill_asterisks(field, width);
  } else {
    put_large_real(field, value, width, decimals);
  }
}

// The integer digits of a rounded value (those after the leading zeros of
// its 8 - p integer places), or 1 for the single 0 of "0." when d = 0.
int whole_digits(std::uint64_t digits, int p, int decimals) {
  int whole = 8 - p - (std::countr_zero(digits) >> 3);  // countr_zero(0) is 64
  if (whole <= 0) whole = decimals == 0 ? 1 : 0;
  return whole;
}

// Fw.d through the scratch area: any field that round_for_field accepts.
void put_rounded_real(char* field, const Rounded& r, int width, int decimals) {
  std::uint64_t digits = eight_digits(r.scaled);
  int whole = whole_digits(digits, r.p, decimals);
  bool sign = r.negative && r.scaled != 0;  // a value that rounds to zero counts as positive
  int len = (sign ? 1 : 0) + whole + 1 + decimals;
  if (len > width) {
    fill_asterisks(field, width);
    return;
  }
  // The places beyond the 7 significant digits are zeros; before them the
  // point and p decimals, and before the point the 8 - p integer places,
  // whose leading zeros are covered with blanks.
  Scratch s;
  char* zeros = s.end() - (decimals - r.p);
  char* point = zeros - r.p - 1;
  std::uint64_t ascii = digits + kZeroDigits;
  std::uint64_t after_point = '.' | (((ascii >> (8 * (7 - r.p))) >> 8) << 8);
  std::memcpy(point - (8 - r.p), &ascii, 8);
  std::memcpy(point - whole - 8, &kBlankWord, 8);
  std::memcpy(point, &after_point, 8);  // its zero bytes fall on the zeros or the slack
  std::memset(zeros, '0', static_cast<std::size_t>(decimals - r.p));
  if (sign) point[-whole - 1] = '-';
  s.copy_to(field, width);
}

// Fw.d fields of one descriptor, converted in place; each conversion may
// change up to kPad bytes after its field. The constants of the descriptor
// are worked out once for a whole run of fields, and the ordinary field
// (|v| < 2^23, no zeros beyond the 7 significant digits) is built in two
// 64-bit words, the last 16 bytes of the field: the p = d decimals ending the
// high word, the point before them, then the 8 - d integer places, the first
// of which ends the low word; their leading zeros become blanks (all of them
// when d > 0, all but the units place when d = 0) and the sign goes in the
// blank before the first digit kept. Anything else goes through put_real.
class RealFields {
 public:
  RealFields(int width, int decimals) : width_(width), decimals_(decimals) {
    if (decimals > 7) return;  // every value takes put_real
    biased_limit_ = 150;
    scale_ = kPow10[decimals];
    int_limit_ = kPow10[7 - decimals];
    int_mask_ = ~std::uint64_t{0} >> (8 * decimals);
    point_ = std::uint64_t{'.'} << (8 * (7 - decimals));
    blank_limit_ = decimals == 0 ? 7 : 8 - decimals;
  }

  void put(char* field, float value) const {
    // The stores through `field` may alias anything, so the constants are
    // taken into locals first.
    const int width = width_;
    std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    std::uint32_t biased = (bits >> 23) & 0xffu;
    if (biased >= biased_limit_) {  // |v| >= 2^23, not finite, or d > 7
      put_real(field, value, width, decimals_);
      return;
    }
    const std::uint64_t int_mask = int_mask_;
    const std::uint64_t point = point_;
    const int blank_limit = blank_limit_;
    // |v| = mantissa * 2^-shift. Zero and the subnormals round to 0 like
    // every value below 2^-39, which is what capping the shift at 63 gives.
    std::uint64_t mantissa = (bits & 0x7fffffu) | (biased != 0 ? 0x800000u : 0u);
    int shift = 150 - static_cast<int>(biased);
    if (shift > 63) shift = 63;
    if ((mantissa >> shift) >= int_limit_) {  // more than 7 significant digits
      put_real(field, value, width, decimals_);
      return;
    }
    // |v| * 10^d rounded halfway away from zero: add one half of the last
    // place kept, then drop the bits below it (below 2^48 + 2^62).
    std::uint64_t num = mantissa * scale_;
    std::uint64_t q = (num + (std::uint64_t{1} << (shift - 1))) >> shift;

    std::uint64_t digits = eight_digits(static_cast<std::uint32_t>(q));
    int leading_zeros = std::countr_zero(digits) >> 3;  // countr_zero(0) is 64
    int blanks = leading_zeros < blank_limit ? leading_zeros : blank_limit;
    bool sign = (bits >> 31) != 0 && q != 0;    // a value that rounds to zero counts as positive
    if ((sign ? 1 : 0) + 9 - blanks > width) {  // sign, 8 - d - blanks integer digits, point, d decimals
      put_real(field, value, width, decimals_);
      return;
    }
    std::uint64_t ascii = digits + kZeroDigits;
    std::uint64_t ints = ascii & int_mask;
    std::uint64_t high = (ints >> 8) | point | (ascii & ~int_mask);
    std::uint64_t low = (ints << 56) | (kBlankWord >> 8);
    // Bytes 0 ... 6 + blanks of the 16 are blanks: the whole low word once
    // its last byte (the first integer place) is a leading zero, and then
    // blanks - 1 bytes of the high word.
    low = blanks > 0 ? kBlankWord : low;
    std::uint64_t high_blanks = kHighBlanks[blanks];
    high = (high & ~high_blanks) | (kBlankWord & high_blanks);
    store_window(field, width, low, high);
    if (sign) field[width - 10 + blanks] = '-';  // byte 6 + blanks of the 16
  }

 private:
  // The bytes of the high word that are blanks, for 0 ... 7 leading blanks.
  static constexpr std::uint64_t kHighBlanks[8] = {0,        0,          0xff,         0xffff,
                                                   0xffffff, 0xffffffff, 0xffffffffff, 0xffffffffffff};

  int width_;
  int decimals_;
  std::uint32_t biased_limit_ = 0;  // exponents from here on take put_real
  int blank_limit_ = 0;             // leading zeros that may become blanks
  std::uint64_t scale_ = 0;         // 10^d
  std::uint64_t int_limit_ = 0;     // 10^(7 - d): integer parts from here on keep fewer decimals
  std::uint64_t int_mask_ = 0;      // the integer places of the 8 digit bytes
  std::uint64_t point_ = 0;         // the point in the high word
};

// Iw in place; may change up to kPad bytes after the field.
void put_int_padded(char* field, std::int32_t value, int width) {
  std::uint32_t mag = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  if (mag >= kPow10[8] || width > 16) {
    put_int(field, value, width);
    return;
  }
  std::uint64_t digits = eight_digits(mag);
  int lead = std::countr_zero(digits) >> 3;  // leading zeros; 8 for 0
  if (lead == 8) lead = 7;                   // zero is written as one 0
  int len = (value < 0 ? 1 : 0) + 8 - lead;
  if (len > width) {
    fill_asterisks(field, width);
    return;
  }
  std::uint64_t high = digits + kZeroDigits;
  std::uint64_t m = low_bytes(lead);
  high = (high & ~m) | (kBlankWord & m);
  std::uint64_t low = kBlankWord;
  store_window(field, width, low, high);
  if (value < 0) field[width - (8 - lead) - 1] = '-';
}

}  // namespace

void put_int(char* field, std::int32_t value, int width) {
  Scratch s;
  std::uint32_t mag = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  char* begin = digits_before(s.end(), mag);
  if (value < 0) *--begin = '-';
  if (s.end() - begin > width) {
    fill_asterisks(field, width);
    return;
  }
  s.copy_to(field, width);
}

void put_real(char* field, float value, int width, int decimals) {
  Rounded r;
  if (!round_for_field(value, decimals, r)) {
    put_unusual_real(field, value, width, decimals);
    return;
  }
  put_rounded_real(field, r, width, decimals);
}

void format_int(std::string& out, std::int32_t value, int width) {
  std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(width) + kPad);
  put_int_padded(out.data() + at, value, width);
  out.resize(at + static_cast<std::size_t>(width));
}

void format_real(std::string& out, float value, int width, int decimals) {
  std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(width) + kPad);
  RealFields(width, decimals).put(out.data() + at, value);
  out.resize(at + static_cast<std::size_t>(width));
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
    out.append(value.data(), w);
  }
}

// ---------------------------------------------------------------------------
// Execution

namespace {

// Runs one statement, building each record at the end of the sink's record
// room (from `start_` on) and handing it over when it is complete.
class Executor {
 public:
  Executor(Sink& sink, const Layout& layout, std::span<const Item> items)
      : sink_(sink), layout_(layout), items_(items), room_(&sink.record_room()), start_(room_->size()) {
    for (const Item& it : items) total_ += it.length();
  }

  void run() {
    const auto& nodes = layout_.nodes();
    struct Frame {
      std::size_t begin;
      std::int32_t left;
    };
    Frame stack[16];
    int depth = 0;
    std::size_t pc = 0;
    std::size_t mark = static_cast<std::size_t>(-1);  // values used at the last reversion
    bool hold_open = false;

    while (true) {
      if (pc == nodes.size()) {
        if (used_ == total_) break;
        // Items remain: a new record, and the last top-level group again. A
        // layout that takes no item from its reverted part would loop forever,
        // so the statement ends there instead.
        if (!layout_.has_data() || used_ == mark) break;
        mark = used_;
        end_record(false);
        pc = layout_.reversion_index();
        depth = 0;
        continue;
      }
      const Layout::Node& node = nodes[pc];
      switch (node.op) {
        case Layout::Op::Literal:
          flush_pending();
          room_->append(node.literal);
          ++pc;
          break;
        case Layout::Op::Skip:
          pending_ += node.width;
          ++pc;
          break;
        case Layout::Op::Tab: {
          int target = node.width - 1 - static_cast<int>(room_->size() - start_);
          pending_ = target > 0 ? target : 0;
          ++pc;
          break;
        }
        case Layout::Op::Slash:
          end_record(false);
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
        case Layout::Op::Text: {
          // A repeated descriptor takes its items in one run: the fields of
          // a numeric run are laid out side by side in one step.
          std::size_t left = total_ - used_;
          std::size_t take = static_cast<std::size_t>(node.repeat);
          bool runs_out = left < take;
          if (runs_out) take = left;
          convert_run(node, take);
          if (runs_out) {
            sink_.end_record(start_, hold_open);
            return;
          }
          ++pc;
          break;
        }
      }
    }
    sink_.end_record(start_, hold_open);
  }

 private:
  void end_record(bool hold_open) {
    sink_.end_record(start_, hold_open);
    room_ = &sink_.record_room();
    start_ = room_->size();
    pending_ = 0;
  }

  void flush_pending() {
    if (pending_ > 0) room_->append(static_cast<std::size_t>(pending_), ' ');
    pending_ = 0;
  }

  // The next `count` values (count <= the values left) in the fields of one
  // descriptor: stretches of single items, and parts of runs.
  void convert_run(const Layout::Node& node, std::size_t count) {
    if (count == 0) return;
    flush_pending();
    used_ += count;
    // Numeric fields are converted in place, side by side, with the room's
    // pad after the last one; texts are appended.
    const bool numeric = node.op != Layout::Op::Text;
    const std::size_t field_bytes = numeric ? static_cast<std::size_t>(node.width) : 0;
    const std::size_t end = room_->size() + count * field_bytes;
    if (numeric) room_->resize(end + kPad);
    char* field = room_->data() + (end - count * field_bytes);
    while (count > 0) {
      const Item& it = items_[index_];
      std::size_t n = 0;
      if (it.is_run()) {
        n = std::min(count, it.length() - offset_);
        if (it.kind == Item::Kind::Reals) {
          std::span<const float> values(it.reals + offset_, n);
          convert(node, field, n, [&](std::size_t r) { return values[r]; });
        } else if (node.op == Layout::Op::Text && node.width == 1) {
          room_->append(it.s.substr(offset_, n));  // a script line passed character by character
        } else {
          std::string_view bytes = it.s.substr(offset_, n);
          convert(node, field, n, [&](std::size_t r) { return bytes.substr(r, 1); });
        }
        offset_ += n;
        if (offset_ == it.length()) {
          ++index_;
          offset_ = 0;
        }
      } else {
        const Item* first = &it;
        while (n < count && index_ + n < items_.size() && !items_[index_ + n].is_run()) ++n;
        convert(node, field, n, [first](std::size_t r) -> const Item& { return first[r]; });
        index_ += n;
      }
      field += n * field_bytes;
      count -= n;
    }
    if (numeric) room_->resize(end);
  }

  // n values in the fields of a descriptor from `field` on (the numeric
  // fields are in the room already, the room has its pad after them); the
  // value r is value(r): an item, a real or a one-byte text.
  template <typename Value>
  void convert(const Layout::Node& node, char* field, std::size_t n, Value value) {
    const std::size_t width = static_cast<std::size_t>(node.width);
    if (node.op == Layout::Op::Text) {
      for (std::size_t r = 0; r < n; ++r) format_text(*room_, text_of(value(r)), node.width);
    } else if (node.op == Layout::Op::Int) {
      for (std::size_t r = 0; r < n; ++r, field += width) put_int_padded(field, int_of(value(r)), node.width);
    } else {
      const RealFields fields(node.width, node.decimals);
      for (std::size_t r = 0; r < n; ++r, field += width) fields.put(field, real_of(value(r)));
    }
  }

  // A text item in a numeric field counts as 0, a number in a text field as
  // an empty text. A real in an integer field is cut toward zero; one beyond
  // the 32-bit integers saturates at the end of their range and one that is
  // not a number counts as 0, so no item makes the conversion undefined.
  static std::string_view text_of(const Item& it) { return it.s; }
  static std::string_view text_of(std::string_view bytes) { return bytes; }
  static std::string_view text_of(float) { return {}; }
  static std::int32_t int_of(const Item& it) { return it.kind == Item::Kind::Real ? fm::trunc_int(it.f) : it.i; }
  static std::int32_t int_of(std::string_view) { return 0; }
  static std::int32_t int_of(float v) { return fm::trunc_int(v); }
  static float real_of(const Item& it) { return it.kind == Item::Kind::Int ? static_cast<float>(it.i) : it.f; }
  static float real_of(std::string_view) { return 0.0f; }
  static float real_of(float v) { return v; }

  Sink& sink_;
  const Layout& layout_;
  std::span<const Item> items_;
  std::string* room_;
  std::size_t start_;
  std::size_t total_ = 0;   // values of all items, a run counting its values
  std::size_t used_ = 0;    // values converted
  std::size_t index_ = 0;   // the item of the next value
  std::size_t offset_ = 0;  // the place of the next value in a run
  int pending_ = 0;
};

// Collects the records of a statement (tests, texts).
class CollectingSink : public Sink {
 public:
  void put_record(std::string_view bytes, bool) override { records.emplace_back(bytes); }
  std::vector<std::string> records;
};

}  // namespace

void write_record(Sink& sink, const Layout& layout, std::span<const Item> items) {
  Executor(sink, layout, items).run();
}

std::vector<std::string> format_records(const Layout& layout, std::span<const Item> items) {
  CollectingSink sink;
  write_record(sink, layout, items);
  return std::move(sink.records);
}

}  // namespace ruven

#include "core/reader.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "core/decimal.h"
#include "core/messages.h"

namespace ruven {

LineSource::LineSource(std::string name, std::string content) : name_(std::move(name)), content_(std::move(content)) {}

std::optional<std::string_view> LineSource::take_line() {
  if (pos_ >= content_.size()) return std::nullopt;
  std::size_t end = content_.find('\n', pos_);
  std::size_t next = end == std::string::npos ? content_.size() : end + 1;
  if (end == std::string::npos) end = content_.size();
  std::string_view line(content_.data() + pos_, end - pos_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  pos_ = next;
  ++line_;
  return line;
}

namespace {

// The largest repeat count r of r*v: nine digits.
constexpr std::int64_t kMaxRepeatCount = 999999999;

// A found text as it goes into a message: quoted, cut to a readable length,
// control bytes shown as '?'.
std::string quoted(std::string_view found) {
  std::string s = "\"";
  std::size_t n = found.size() > 40 ? 40 : found.size();
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(found[i]);
    s += (c < 32 || c == 127) ? '?' : static_cast<char>(c);
  }
  if (found.size() > n) s += "...";
  s += '"';
  return s;
}

}  // namespace

void LineSource::fail(std::string_view what, std::string_view found) const {
  refuse(Msg::DeckItemExpected, {name_, std::to_string(line_), what, quoted(found)});
}

void LineSource::fail_at_end(std::string_view what) const {
  refuse(Msg::DeckEndOfFile, {name_, std::to_string(line_ + 1), what});
}

std::optional<std::string> try_read_text(LineSource& src, int width) {
  std::optional<std::string_view> line = src.take_line();
  if (!line) return std::nullopt;
  std::string out(static_cast<std::size_t>(width), ' ');
  std::size_t n = line->size() < out.size() ? line->size() : out.size();
  out.replace(0, n, line->substr(0, n));
  return out;
}

std::string read_text(LineSource& src, int width, std::string_view what) {
  std::optional<std::string> text = try_read_text(src, width);
  if (!text) src.fail_at_end(what);
  return *text;
}

// ---------------------------------------------------------------------------
// Free format

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\0'; }
bool ends_token(char c) { return is_blank(c) || c == ',' || c == '/'; }

}  // namespace

FreeRead::Token FreeRead::next(std::string_view what) {
  if (!started_) {
    std::optional<std::string_view> line = src_.take_line();
    if (!line) src_.fail_at_end(what);
    line_ = *line;
    pos_ = 0;
    started_ = true;
  }
  while (true) {
    while (pos_ < line_.size() && is_blank(line_[pos_])) ++pos_;
    if (pos_ >= line_.size()) {
      // A line end separates like a blank; the statement goes on below.
      std::optional<std::string_view> line = src_.take_line();
      if (!line) src_.fail_at_end(what);
      line_ = *line;
      pos_ = 0;
      continue;
    }
    char c = line_[pos_];
    if (c == ',') {
      ++pos_;
      if (after_value_) {
        after_value_ = false;  // the separator after a value
        continue;
      }
      return Token::Null;
    }
    if (c == '/') {
      pos_ = line_.size();
      return Token::Slash;
    }
    std::size_t start = pos_;
    while (pos_ < line_.size() && !ends_token(line_[pos_])) ++pos_;
    value_ = line_.substr(start, pos_ - start);
    after_value_ = true;
    return Token::Value;
  }
}

std::optional<std::string_view> FreeRead::take_value(std::string_view what) {
  ++items_;
  if (slashed_) return std::nullopt;
  if (repeat_left_ > 0) {
    --repeat_left_;
    if (repeat_null_) return std::nullopt;
    return repeat_value_;
  }
  Token t = next(what);
  if (t == Token::Slash) {
    slashed_ = true;
    return std::nullopt;
  }
  if (t == Token::Null) return std::nullopt;
  std::string_view text = value_;
  std::size_t star = text.find('*');
  if (star == std::string_view::npos) return text;
  // r*v: r copies of v; r*: r null values.
  // The count is digits only, at most kMaxRepeatCount; a larger one is named
  // as such (it is positive, only too large).
  const std::string_view count = text.substr(0, star);
  std::int64_t r = 0;
  if (!count.empty() && count.find_first_not_of("0123456789") == std::string_view::npos) {
    for (char c : count) {
      r = r * 10 + (c - '0');
      if (r > kMaxRepeatCount) {
        src_.fail("a repeat count of at most " + std::to_string(kMaxRepeatCount) + " before " + std::string(what),
                  text);
      }
    }
  }
  if (r < 1) src_.fail("a positive repeat count before " + std::string(what), text);
  repeat_left_ = static_cast<int>(r - 1);
  repeat_value_ = text.substr(star + 1);
  repeat_null_ = repeat_value_.empty();
  if (repeat_null_) return std::nullopt;
  return repeat_value_;
}

FreeRead& FreeRead::get(std::int32_t& value, std::string_view what) {
  if (std::optional<std::string_view> text = take_value(what)) value = parse_int(*text, what);
  return *this;
}

FreeRead& FreeRead::get(float& value, std::string_view what) {
  if (std::optional<std::string_view> text = take_value(what)) value = parse_real(*text, what);
  return *this;
}

FreeRead& FreeRead::get(std::optional<std::int32_t>& value, std::string_view what) {
  if (std::optional<std::string_view> text = take_value(what)) value = parse_int(*text, what);
  return *this;
}

FreeRead& FreeRead::get(std::optional<float>& value, std::string_view what) {
  if (std::optional<std::string_view> text = take_value(what)) value = parse_real(*text, what);
  return *this;
}

void FreeRead::end() {
  if (items_ == 0 && !started_) {
    if (!src_.take_line()) src_.fail_at_end("a line (a list without values)");
  }
  // The rest of the line of the last value is discarded: the next statement
  // starts on the following line, which take_line() already points to.
}

std::int32_t FreeRead::parse_int(std::string_view text, std::string_view what) const {
  std::string expected = std::string(what);
  if (expected.find('(') == std::string::npos) expected += " (an integer)";
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) src_.fail(expected, text);
  std::int64_t v = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') src_.fail(expected, text);
    v = v * 10 + (c - '0');
    if (v > 2147483648LL) src_.fail(expected, text);
  }
  if (negative) v = -v;
  if (v > 2147483647LL) src_.fail(expected, text);
  return static_cast<std::int32_t>(v);
}

float FreeRead::parse_real(std::string_view text, std::string_view what) const {
  // Most deck reals are plain decimals such as 402.7 or 0.6667: those are
  // converted exactly without the general conversion.
  if (float fixed = 0.0f; decimal::parse_plain(text, fixed)) return fixed;
  std::string expected = std::string(what) + " (a real)";
  // [sign] digits [. digits] | [sign] . digits, then [E|D [sign] digits]
  std::string clean;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) clean += text[i++];
  int mantissa_digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    clean += text[i++];
    ++mantissa_digits;
  }
  if (i < text.size() && text[i] == '.') {
    clean += text[i++];
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      clean += text[i++];
      ++mantissa_digits;
    }
  }
  if (mantissa_digits == 0) src_.fail(expected, text);
  if (i < text.size()) {
    char e = text[i];
    if (e != 'E' && e != 'e' && e != 'D' && e != 'd') src_.fail(expected, text);
    clean += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) clean += text[i++];
    int exp_digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      clean += text[i++];
      ++exp_digits;
    }
    if (exp_digits == 0 || i != text.size()) src_.fail(expected, text);
  }
  errno = 0;
  float v = std::strtof(clean.c_str(), nullptr);
  if (std::isinf(v)) src_.fail(std::string(what) + " (a real within single precision)", text);
  return v;
}

// ---------------------------------------------------------------------------
// Fixed layout

namespace {

class FieldReader {
 public:
  FieldReader(LineSource& src, std::string_view what) : src_(src), what_(what) {}

  bool start() {
    std::optional<std::string_view> line = src_.take_line();
    if (!line) return false;
    set_line(*line);
    return true;
  }

  void next_line() {
    std::optional<std::string_view> line = src_.take_line();
    if (!line) src_.fail_at_end(what_);
    set_line(*line);
  }

  void skip(int n) { pos_ += static_cast<std::size_t>(n); }

  // The w bytes of a numeric field, ended early by the line end or a comma.
  std::string_view numeric_field(int w) {
    std::size_t start = pos_ < line_.size() ? pos_ : line_.size();
    if (!commas_) {  // the usual line: fields of w bytes, the last perhaps cut by the line end
      pos_ += static_cast<std::size_t>(w);
      return line_.substr(start, static_cast<std::size_t>(w));
    }
    std::size_t end = start;
    std::size_t limit = pos_ + static_cast<std::size_t>(w);
    while (end < line_.size() && end < limit && line_[end] != ',') ++end;
    std::string_view field = line_.substr(start, end - start);
    pos_ = (end < line_.size() && line_[end] == ',') ? end + 1 : limit;
    return field;
  }

  std::string text_field(int w) {
    std::string out(static_cast<std::size_t>(w), ' ');
    for (int k = 0; k < w; ++k) {
      std::size_t p = pos_ + static_cast<std::size_t>(k);
      if (p < line_.size()) out[static_cast<std::size_t>(k)] = line_[p];
    }
    pos_ += static_cast<std::size_t>(w);
    return out;
  }

  std::int32_t to_int(std::string_view field) const {
    std::string digits;
    for (char c : field)
      if (c != ' ') digits += c;
    if (digits.empty()) return 0;
    std::size_t i = 0;
    bool negative = false;
    if (digits[0] == '+' || digits[0] == '-') negative = digits[i++] == '-';
    std::int64_t v = 0;
    if (i == digits.size()) src_.fail(what_, field);
    for (; i < digits.size(); ++i) {
      if (digits[i] < '0' || digits[i] > '9') src_.fail(what_, field);
      v = v * 10 + (digits[i] - '0');
      if (v > 2147483647LL) src_.fail(what_, field);
    }
    return static_cast<std::int32_t>(negative ? -v : v);
  }

  float to_real(std::string_view field, int d) const {
    // The exchange files hold plain fields with a point: read them exactly
    // without the general conversion.
    float fixed = 0.0f;
    if (decimal::parse_written_field(field, d, fixed) || decimal::parse_fixed(field, fixed)) return fixed;
    std::string s;
    for (char c : field)
      if (c != ' ') s += (c == 'D' || c == 'd') ? 'e' : c;
    if (s.empty()) return 0.0f;
    bool point = s.find('.') != std::string::npos;
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    if (end == s.c_str() || *end != '\0' || std::isinf(v) || std::isnan(v)) src_.fail(what_, field);
    if (!point && d > 0) {
      // Without a point the last d digits are the fraction.
      std::string scaled = s;
      std::size_t epos = scaled.find('e');
      std::string mant = epos == std::string::npos ? scaled : scaled.substr(0, epos);
      std::string rest = epos == std::string::npos ? "" : scaled.substr(epos + 1);
      int e = rest.empty() ? 0 : std::atoi(rest.c_str());
      mant += "e" + std::to_string(e - d);
      v = std::strtof(mant.c_str(), nullptr);
    }
    return v;
  }

 private:
  void set_line(std::string_view line) {
    line_ = line;
    pos_ = 0;
    commas_ = line.find(',') != std::string_view::npos;
  }

  LineSource& src_;
  std::string_view what_;
  std::string_view line_;
  std::size_t pos_ = 0;
  bool commas_ = false;  // a comma on the line may end a numeric field early
};

}  // namespace

bool read_reals(LineSource& src, const Layout& layout, std::span<float> values, std::string_view what) {
  const auto& nodes = layout.nodes();
  if (nodes.size() != 1 || nodes[0].op != Layout::Op::Real) {
    throw std::invalid_argument("read_reals takes a layout of one repeated real descriptor");
  }
  const Layout::Node& field = nodes[0];
  const std::size_t per_line = static_cast<std::size_t>(field.repeat);
  FieldReader in(src, what);
  if (!in.start()) return false;
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (k > 0 && k % per_line == 0) in.next_line();
    values[k] = in.to_real(in.numeric_field(field.width), field.decimals);
  }
  return true;
}

bool read_fields(LineSource& src, const Layout& layout, std::span<const InItem> items, std::string_view what) {
  FieldReader in(src, what);
  if (!in.start()) return false;
  const auto& nodes = layout.nodes();
  GroupStack groups;
  std::size_t next = 0;
  std::size_t pc = 0;
  while (next < items.size()) {
    if (pc == nodes.size()) {
      if (!layout.has_data()) break;
      in.next_line();
      pc = layout.reversion_index();
      groups.clear();
      continue;
    }
    const Layout::Node& node = nodes[pc];
    switch (node.op) {
      case Layout::Op::Skip:
        in.skip(node.width);
        ++pc;
        break;
      case Layout::Op::Slash:
        in.next_line();
        ++pc;
        break;
      case Layout::Op::GroupBegin:
        groups.enter(pc, node.repeat);
        ++pc;
        break;
      case Layout::Op::GroupEnd:
        pc = groups.leave(pc);
        break;
      case Layout::Op::Int:
      case Layout::Op::Real:
      case Layout::Op::Text:
        for (std::int32_t r = 0; r < node.repeat && next < items.size(); ++r) {
          const InItem& item = items[next++];
          switch (item.kind) {
            case InItem::Kind::Int:
              *item.i = in.to_int(in.numeric_field(node.width));
              break;
            case InItem::Kind::Real:
              *item.f = in.to_real(in.numeric_field(node.width), node.decimals);
              break;
            case InItem::Kind::Text: {
              int w = node.width > 0 ? node.width : item.text_length;
              std::string field = in.text_field(w);
              // Aw into a text of length L: the rightmost L bytes when w > L,
              // else left-justified and filled up with blanks.
              for (int k = 0; k < item.text_length; ++k) item.text[k] = ' ';
              if (w >= item.text_length) {
                for (int k = 0; k < item.text_length; ++k)
                  item.text[k] = field[static_cast<std::size_t>(w - item.text_length + k)];
              } else {
                for (int k = 0; k < w; ++k) item.text[k] = field[static_cast<std::size_t>(k)];
              }
              break;
            }
          }
        }
        ++pc;
        break;
      default:  // literals, Tn and $ do not occur in input layouts
        ++pc;
        break;
    }
  }
  return true;
}

}  // namespace ruven

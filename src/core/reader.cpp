/*
 * Hands out a deck's content line by line and reads either whole fixed-width texts or free-format
 * values from it. The line source keeps one position and one line count, which move only when a
 * line is taken, so the readers using it continue where the previous one stopped. A free-format
 * read takes its first line at its first item and further lines as its list needs them, splits
 * them into tokens, expands repeats and converts each value. Lines and tokens are views into the
 * source's content, not copies, so the source must stay in place while they are used. Refused
 * input ends in a message naming the source and the line.
 */
#include "core/reader.h"

#include <cctype>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "core/decimal.h"
#include "core/messages.h"

namespace ruven {

LineSource::LineSource(std::string name, std::string content) : name_(std::move(name)), text_(std::move(content)) {}

LineSource::LineSource(std::string name, platform::FileBytes content)
    : name_(std::move(name)), bytes_(std::move(content)) {}

// Looks ahead from the current position without moving it, so lines already taken are not counted.
// Case is ignored, and the word must stand at the very start of the line; a longer word beginning
// with it counts too.
int LineSource::lines_starting_with(std::string_view word) const {
  const std::string_view text = content();
  int count = 0;
  for (std::size_t at = pos_; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    if (end - at >= word.size()) {
      bool same = true;
      for (std::size_t i = 0; i < word.size() && same; ++i) {
        same = std::toupper(static_cast<unsigned char>(text[at + i])) == std::toupper(static_cast<unsigned char>(word[i]));
      }
      if (same) ++count;
    }
    at = end + 1;
  }
  return count;
}

// An empty line comes back as an empty view, and only the end of the content gives nullopt.
// "a\r\nb\n" yields "a" and "b", with no empty third line after the last LF.
std::optional<std::string_view> LineSource::take_line() {
  const std::string_view text = content();
  if (pos_ >= text.size()) return std::nullopt;
  std::size_t end = text.find('\n', pos_);
  std::size_t next = end == std::string::npos ? text.size() : end + 1;
  if (end == std::string::npos) end = text.size();
  std::string_view line(text.data() + pos_, end - pos_);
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
  // The count is raised as a line is taken, so it names the line taken last. Callers carry on as
  // if this call does not return.
  refuse(Msg::DeckItemExpected, {name_, std::to_string(line_), what, quoted(found)});
}

void LineSource::fail_at_end(std::string_view what) const {
  refuse(Msg::DeckEndOfFile, {name_, std::to_string(line_ + 1), what});
}

// The result has exactly `width` characters: a shorter line is padded with blanks, a longer one is
// cut. `width` must not be negative.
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
// The '*' does not end a token, so 3*0.5 arrives in one piece and is split in take_value().
bool ends_token(char c) { return is_blank(c) || c == ',' || c == '/'; }

}  // namespace

// A comma is a null value only when no value stands before it. "1,,2" gives 1, then Null, then 2:
// the first comma closes the 1, the second stands for an omitted item. A line end leaves
// after_value_ as it is, so a comma opening the next line still belongs to the value above.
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
      // Whatever follows the slash on its line is skipped as a remark.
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

// nullopt means a null item, for which the caller's variable keeps its old value. A slash makes
// this and every later item null; copies still due from a repeat are served before a new token is
// read.
std::optional<std::string_view> FreeRead::take_value(std::string_view what) {
  ++items_;
  if (slashed_) return std::nullopt;
  if (repeat_left_ > 0) {
    --repeat_left_;
    if (repeat_null_) return std::nullopt;
    return repeat_value_;
  }
  Token t = next(what);
  // Noted after next(), which may have moved on to a later line to find the item.
  item_line_ = src_.line_number();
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
      // Checked at each digit, so r stays far below overflow however long the count is.
      if (r > kMaxRepeatCount) {
        src_.fail("a repeat count of at most " + std::to_string(kMaxRepeatCount) + " before " + std::string(what),
                  text);
      }
    }
  }
  // An empty count, as in "*5", or one with other characters leaves r at 0 and is refused here
  // too.
  if (r < 1) src_.fail("a positive repeat count before " + std::string(what), text);
  // This call delivers the first copy: 3*0.5 returns 0.5 now and leaves 2 for the next calls.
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
  // A statement with an empty list still uses up one line, as one with items does.
  if (items_ == 0 && !started_) {
    if (!src_.take_line()) src_.fail_at_end("a line (a list without values)");
  }
  // The rest of the line of the last value is discarded: the next statement
  // starts on the following line, which take_line() already points to.
}

std::int32_t FreeRead::parse_int(std::string_view text, std::string_view what) const {
  // The message is made only when the item is refused.
  const auto refuse_item = [&] {
    std::string expected(what);
    if (expected.find('(') == std::string::npos) expected += " (an integer)";
    src_.fail(expected, text);
  };
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) refuse_item();
  std::int64_t v = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') refuse_item();
    v = v * 10 + (c - '0');
    // One more than the largest positive value is let through, because -2147483648 is valid; the
    // test after the sign is applied refuses +2147483648.
    if (v > 2147483648LL) refuse_item();
  }
  if (negative) v = -v;
  if (v > 2147483647LL) refuse_item();
  return static_cast<std::int32_t>(v);
}

float FreeRead::parse_real(std::string_view text, std::string_view what) const {
  // Most deck reals are plain decimals such as 402.7 or 0.6667: those are
  // converted exactly without the general conversion.
  if (float fixed = 0.0f; decimal::parse_plain(text, fixed)) return fixed;
  std::string expected = std::string(what) + " (a real)";
  // [sign] digits [. digits] | [sign] . digits, then [E|D [sign] digits]
  std::string clean;
  // The text is checked by hand and rebuilt, since strtof would also take "inf", "nan" or
  // hexadecimal and does not know the exponent letter D. "1.5D3" becomes "1.5e3", which is 1500.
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
  // "5." and ".5" pass, while "." and "E5" have no mantissa digit and are refused.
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
  // 1E39 is beyond a float and becomes infinite, so it is refused; a value too small for a float
  // is accepted as strtof returns it.
  if (std::isinf(v)) src_.fail(std::string(what) + " (a real within single precision)", text);
  return v;
}

}  // namespace ruven

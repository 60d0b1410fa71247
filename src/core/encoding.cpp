#include "core/encoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

namespace ruven {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";    // U+FFFD in UTF-8
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";  // U+FEFF in UTF-8
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// A conversion descriptor of its own, closed at the end of its scope.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != kNoConverter) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

// The decoder or encoder of the Korean code page: CP949, or plain EUC-KR
// where the C library has no CP949.
std::unique_ptr<Converter> korean_converter(bool to_korean) {
  auto c = std::make_unique<Converter>(to_korean ? "CP949" : "UTF-8", to_korean ? "UTF-8" : "CP949");
  if (c->get() == kNoConverter)
    c = std::make_unique<Converter>(to_korean ? "EUC-KR" : "UTF-8", to_korean ? "UTF-8" : "EUC-KR");
  return c;
}

// One conversion descriptor for the process; plain EUC-KR where the C
// library has no CP949.
iconv_t korean_decoder() {
  static iconv_t cd = [] {
    iconv_t d = iconv_open("UTF-8", "CP949");
    if (d == reinterpret_cast<iconv_t>(-1)) d = iconv_open("UTF-8", "EUC-KR");
    return d;
  }();
  return cd;
}

bool is_ascii(std::string_view s) {
  for (unsigned char c : s) {
    if (c >= 0x80) return false;
  }
  return true;
}

bool in_range(unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; }

// The well-formed UTF-8 character at s[i]: its length in bytes and its code
// point; a length of 0 where none starts. The second byte's range depends on
// the first, which rules out overlong forms, surrogates (ED A0 ... ED BF) and
// code points beyond U+10FFFF.
std::size_t utf8_character(std::string_view s, std::size_t i, char32_t& code_point) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const unsigned char b0 = byte(0);
  if (b0 < 0x80) {
    code_point = b0;
    return 1;
  }
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (in_range(b0, 0xC2, 0xDF)) {
    length = 2;
  } else if (in_range(b0, 0xE0, 0xEF)) {
    length = 3;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
  } else if (in_range(b0, 0xF0, 0xF4)) {
    length = 4;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (s.size() - i < length || !in_range(byte(1), low, high)) return 0;
  char32_t cp = b0 & (0xFF >> (length + 1));
  cp = (cp << 6) | (byte(1) & 0x3F);
  for (std::size_t k = 2; k < length; ++k) {
    if (!in_range(byte(k), 0x80, 0xBF)) return 0;
    cp = (cp << 6) | (byte(k) & 0x3F);
  }
  code_point = cp;
  return length;
}

// Appends the Korean form of one UTF-8 character to `out`; false when the
// code page has none.
bool append_korean_form(iconv_t encoder, std::string_view character, std::string& out) {
  if (encoder == kNoConverter) return false;
  std::string in(character);
  char* ip = in.data();
  std::size_t il = in.size();
  char korean[8];
  char* op = korean;
  std::size_t ol = sizeof korean;
  iconv(encoder, nullptr, nullptr, nullptr, nullptr);
  if (iconv(encoder, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1) || il != 0) return false;
  out.append(korean, static_cast<std::size_t>(op - korean));
  return true;
}

// Well-formed UTF-8 in CP949: each character in its Korean form, one without
// a form as '?' (listed in `unmapped` with its line).
std::string utf8_to_korean(std::string_view text, std::vector<UnmappedCharacter>& unmapped) {
  std::unique_ptr<Converter> encoder = korean_converter(true);
  std::string out;
  out.reserve(text.size());  // a Korean character is never longer than in UTF-8
  int line = 1;
  for (std::size_t i = 0; i < text.size();) {
    char32_t code_point = 0;
    const std::size_t length = std::max<std::size_t>(utf8_character(text, i, code_point), 1);
    if (code_point < 0x80) {
      out += static_cast<char>(code_point);
      if (code_point == '\n') ++line;
    } else if (!append_korean_form(encoder->get(), text.substr(i, length), out)) {
      out += '?';
      unmapped.push_back({line, code_point});
    }
    i += length;
  }
  return out;
}

}  // namespace

std::string euc_kr_to_utf8(std::string_view bytes) {
  if (is_ascii(bytes)) return std::string(bytes);
  std::string out;
  iconv_t cd = korean_decoder();
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    // No converter on this system: keep the ASCII, mark every other byte.
    for (unsigned char c : bytes) {
      if (c < 0x80)
        out += static_cast<char>(c);
      else
        out += kReplacement;
    }
    return out;
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string in(bytes);
  char* ip = in.data();
  std::size_t il = in.size();
  char buffer[256];
  while (il > 0) {
    char* op = buffer;
    std::size_t ol = sizeof buffer;
    std::size_t r = iconv(cd, &ip, &il, &op, &ol);
    out.append(buffer, static_cast<std::size_t>(op - buffer));
    if (r == static_cast<std::size_t>(-1)) {
      if (errno == E2BIG) continue;
      // An invalid or cut two-byte character: one byte becomes U+FFFD and
      // the conversion resumes at the next.
      out += kReplacement;
      ++ip;
      --il;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}

bool is_utf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t code_point = 0;
    std::size_t length = utf8_character(bytes, i, code_point);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

bool is_cp949(std::string_view bytes) {
  if (is_ascii(bytes)) return true;
  std::unique_ptr<Converter> decoder = korean_converter(false);
  if (decoder->get() == kNoConverter) return false;
  std::string in(bytes);
  char* ip = in.data();
  std::size_t il = in.size();
  char buffer[1024];
  while (il > 0) {
    char* op = buffer;
    std::size_t ol = sizeof buffer;
    if (iconv(decoder->get(), &ip, &il, &op, &ol) == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
  }
  return true;
}

KoreanDeck deck_as_korean(std::string content) {
  KoreanDeck deck;
  std::string_view text(content);
  const bool mark = text.substr(0, kByteOrderMark.size()) == kByteOrderMark;
  if (mark) text.remove_prefix(kByteOrderMark.size());
  // Plain ASCII is the same in every code, and a deck that reads as CP949
  // is taken as written: its Korean texts go to the files as they are.
  const bool utf8 = mark ? is_utf8(text) : !is_ascii(text) && is_utf8(text) && !is_cp949(text);
  if (!utf8) {
    deck.bytes = std::move(content);
    return deck;
  }
  deck.source = mark ? KoreanDeck::Source::Utf8WithMark : KoreanDeck::Source::Utf8;
  deck.bytes = utf8_to_korean(text, deck.unmapped);
  return deck;
}

std::vector<UnmappedLine> unmapped_lines(const std::vector<UnmappedCharacter>& unmapped) {
  std::vector<UnmappedLine> lines;
  std::vector<char32_t> seen;
  for (const UnmappedCharacter& c : unmapped) {
    if (lines.empty() || lines.back().line != c.line) {
      lines.push_back({c.line, {}});
      seen.clear();
    }
    if (std::find(seen.begin(), seen.end(), c.code_point) != seen.end()) continue;
    seen.push_back(c.code_point);
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c.code_point));
    std::string& text = lines.back().characters;
    if (!text.empty()) text += ' ';
    text += name;
  }
  return lines;
}

std::string blank_control_bytes(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return out;
}

}  // namespace ruven

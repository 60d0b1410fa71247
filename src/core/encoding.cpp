#include "core/encoding.h"

#include <algorithm>
#include <cstdio>

#include "core/platform.h"

namespace ruven {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";    // U+FFFD in UTF-8
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";  // U+FEFF in UTF-8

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
bool append_korean_form(std::string_view character, std::string& out) {
  std::string korean;
  if (!platform::utf8_to_korean(character, korean)) return false;
  out += korean;
  return true;
}

// Well-formed UTF-8 in CP949: each character in its Korean form, one without
// a form as '?' (listed in `unmapped` with its line).
std::string utf8_to_korean(std::string_view text, std::vector<UnmappedCharacter>& unmapped) {
  std::string out;
  out.reserve(text.size());  // a Korean character is never longer than in UTF-8
  int line = 1;
  for (std::size_t i = 0; i < text.size();) {
    char32_t code_point = 0;
    const std::size_t length = std::max<std::size_t>(utf8_character(text, i, code_point), 1);
    if (code_point < 0x80) {
      out += static_cast<char>(code_point);
      if (code_point == '\n') ++line;
    } else if (!append_korean_form(text.substr(i, length), out)) {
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
  if (platform::korean_to_utf8(bytes, out)) return out;
  // Character by character: one byte (ASCII) or two (a Korean character);
  // a byte that starts neither (a character cut by a fixed column, bytes in
  // another encoding, or no converter on this system) becomes U+FFFD and the
  // conversion resumes at the next byte.
  out.clear();
  std::string character;
  for (std::size_t i = 0; i < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      out += bytes[i++];
    } else if (i + 1 < bytes.size() && platform::korean_to_utf8(bytes.substr(i, 2), character)) {
      out += character;
      i += 2;
    } else {
      out += kReplacement;
      ++i;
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
  std::string decoded;
  return platform::korean_to_utf8(bytes, decoded);
}

KoreanDeck deck_code(std::string_view content) {
  KoreanDeck deck;
  std::string_view text(content);
  const bool mark = text.substr(0, kByteOrderMark.size()) == kByteOrderMark;
  if (mark) text.remove_prefix(kByteOrderMark.size());
  // Plain ASCII is the same in every code, and a deck that reads as CP949
  // is taken as written: its Korean texts go to the files as they are.
  const bool utf8 = mark ? is_utf8(text) : !is_ascii(text) && is_utf8(text) && !is_cp949(text);
  if (!utf8) return deck;
  deck.source = mark ? KoreanDeck::Source::Utf8WithMark : KoreanDeck::Source::Utf8;
  deck.bytes = utf8_to_korean(text, deck.unmapped);
  return deck;
}

KoreanDeck deck_as_korean(std::string content) {
  KoreanDeck deck = deck_code(content);
  if (deck.source == KoreanDeck::Source::AsWritten) deck.bytes = std::move(content);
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

std::string deck_text_utf8(std::string_view euc_kr) {
  const auto control = [](unsigned char c) { return c < 0x20 || c == 0x7F; };
  if (std::none_of(euc_kr.begin(), euc_kr.end(), control)) return euc_kr_to_utf8(euc_kr);
  // The texts come trimmed: a control byte at an end leaves no blank there.
  const std::string blanked = blank_control_bytes(euc_kr);
  const std::size_t first = blanked.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return euc_kr_to_utf8(std::string_view(blanked).substr(first, blanked.find_last_not_of(' ') - first + 1));
}

std::string blank_terminal_controls(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    char32_t code_point = 0;
    const std::size_t length = utf8_character(utf8, i, code_point);
    if (length == 0) {
      out += in_range(c, 0x80, 0x9F) ? ' ' : utf8[i];
      i += 1;
    } else if (code_point < 0x20 || code_point == 0x7F || (code_point >= 0x80 && code_point <= 0x9F)) {
      out += ' ';
      i += length;
    } else {
      out.append(utf8.substr(i, length));
      i += length;
    }
  }
  return out;
}

std::string blank_korean_control_bytes(std::string_view text) {
  // A CP949 character: a lead byte 0x81 to 0xFE, then a trail byte 0x41 to
  // 0x5A, 0x61 to 0x7A or 0x81 to 0xFE.
  const auto trail = [](unsigned char c) {
    return in_range(c, 0x41, 0x5A) || in_range(c, 0x61, 0x7A) || in_range(c, 0x81, 0xFE);
  };
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    if (in_range(c, 0x81, 0xFE) && i + 1 < out.size() && trail(static_cast<unsigned char>(out[i + 1]))) {
      ++i;  // the pair is one character
    } else if (c < 0x20 || c == 0x7F || in_range(c, 0x80, 0x9F)) {
      out[i] = ' ';
    }
  }
  return out;
}

}  // namespace ruven

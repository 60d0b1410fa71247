/*
 * Turns names from scripts and the command line into output file names. A drawing's name is cut to
 * its last component as raw bytes, decoded, then rebuilt piece by piece from accepted characters,
 * so the length limit falls between whole characters. A script's name takes a separate path that
 * only rewrites the four bytes after its base and filters nothing.
 */
#include "view/file_names.h"

#include "core/encoding.h"

namespace ruven::view {

namespace {

bool plain(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// The length of the UTF-8 Korean syllable (U+AC00 to U+D7A3, three bytes)
// that starts at s[at], or 0.
std::size_t korean_syllable(std::string_view s, std::size_t at) {
  if (at + 3 > s.size()) return 0;
  unsigned char b0 = static_cast<unsigned char>(s[at]);
  unsigned char b1 = static_cast<unsigned char>(s[at + 1]);
  unsigned char b2 = static_cast<unsigned char>(s[at + 2]);
  if ((b0 & 0xF0) != 0xE0 || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) return 0;
  // The bytes EA B0 80 give 0xA000 + 0xC00 + 0 = 0xAC00, the first syllable.
  unsigned code = (b0 & 0x0Fu) << 12 | (b1 & 0x3Fu) << 6 | (b2 & 0x3Fu);
  return code >= 0xAC00 && code <= 0xD7A3 ? 3 : 0;
}

// The length of the UTF-8 character at s[at] (1 for a byte that starts none),
// so a character outside the safe set becomes one '_'.
std::size_t character_length(std::string_view s, std::size_t at) {
  unsigned char b0 = static_cast<unsigned char>(s[at]);
  std::size_t n = b0 >= 0xF0 && b0 < 0xF5 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 && b0 < 0xE0 ? 2 : 1;
  // Lead bytes from 0xF5 up start no UTF-8 character, though the line above gives them 3. A
  // sequence cut short or broken counts as single bytes, each becoming its own '_'.
  if (b0 >= 0xF5 || at + n > s.size()) return 1;
  for (std::size_t i = 1; i < n; ++i) {
    if ((static_cast<unsigned char>(s[at + i]) & 0xC0) != 0x80) return 1;
  }
  return n;
}

}  // namespace

std::string safe_file_name(std::string_view utf8) {
  std::string out;
  for (std::size_t at = 0; at < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[at]);
    std::size_t n = 1;
    std::string_view piece = "_";
    if (plain(c)) {
      piece = utf8.substr(at, 1);
    } else if (c == '.') {
      // Thus ".x" becomes "_x" and "a..b" becomes "a._b".
      if (!out.empty() && out.back() != '.' && at + 1 < utf8.size()) piece = ".";
    } else if (std::size_t k = korean_syllable(utf8, at)) {
      n = k;
      piece = utf8.substr(at, k);
    } else {
      n = character_length(utf8, at);
    }
    if (out.size() + piece.size() > kLongestFileName) break;
    out += piece;
    at += n;
  }
  // The length cut can leave a period last that was not last in the input: 119 letters followed by
  // ".x" stop right after the period.
  if (!out.empty() && out.back() == '.') out.back() = '_';
  return out;
}

std::string picture_name(std::string_view drawing_name) {
  // Searching before decoding is sound because both bytes of an EUC-KR pair are 0xA1 or higher, so
  // neither can look like a separator.
  std::size_t cut = drawing_name.find_last_of("\\/:");
  std::string_view last = cut == std::string_view::npos ? drawing_name : drawing_name.substr(cut + 1);
  return safe_file_name(ruven::euc_kr_to_utf8(last));
}

std::string script_name_for(std::string_view given) {
  std::size_t slash = given.rfind('/');
  std::size_t from = slash == std::string_view::npos ? 0 : slash + 1;
  std::size_t base_end = given.find('.', from);
  if (base_end == std::string_view::npos) {
    // Without a period, trailing blanks are not part of the base; a name of blanks alone gets an
    // empty base and is returned as given.
    std::size_t last = given.find_last_not_of(' ');
    base_end = last == std::string_view::npos ? 0 : last + 1;
  }
  if (base_end <= from) return std::string(given);
  std::string name(given);
  // Padding guarantees four bytes to compare and replace: RIVER grows from 5 bytes to 9.
  if (name.size() < base_end + 4) name.resize(base_end + 4, ' ');
  std::string_view extension = std::string_view(name).substr(base_end, 4);
  bool script = extension[0] == '.';
  for (std::size_t i = 1; i < 4; ++i) {
    char c = extension[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    script = script && c == "SCR"[i - 1];
  }
  if (script) return std::string(given);
  name.replace(base_end, 4, ".SCR");
  // Removes blanks left behind the extension when the given name ended in more than four of them.
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

}  // namespace ruven::view

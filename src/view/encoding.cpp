#include "view/encoding.h"

#include "core/encoding.h"

namespace ruven::view {

std::string xml_escape(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        // Control bytes are not allowed in XML; a tab or stray byte from a
        // hand-edited file becomes a blank.
        if (static_cast<unsigned char>(c) < 0x20)
          out += ' ';
        else
          out += c;
    }
  }
  return out;
}

std::string terminal_text(std::string_view text) { return blank_terminal_controls(text); }

std::string quoted_excerpt(std::string_view euc_kr) {
  // Every byte gives at least one byte of UTF-8 (a pair three, a stray byte
  // the three of U+FFFD), so twice the quote's bytes hold enough; a pair cut
  // at their end lies beyond the quote.
  std::string utf8 = euc_kr_to_utf8(euc_kr.substr(0, 2 * kLongestQuote));
  if (utf8.size() <= kLongestQuote && euc_kr.size() <= 2 * kLongestQuote) return utf8;
  std::size_t cut = kLongestQuote;
  while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;
  utf8.resize(cut);
  return utf8 + "...";
}

std::vector<std::string_view> split_lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    std::size_t stop = end == std::string_view::npos ? bytes.size() : end;
    std::string_view line = bytes.substr(start, stop - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace ruven::view

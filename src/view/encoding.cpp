#include "view/encoding.h"

#include <iconv.h>

#include <cerrno>

namespace ruven::view {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// One conversion descriptor for the whole run; "CP949" is the extended
// Korean code page, with plain "EUC-KR" as the fallback name.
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

}  // namespace

std::string euc_kr_to_utf8(std::string_view bytes) {
  if (is_ascii(bytes)) return std::string(bytes);
  iconv_t cd = korean_decoder();
  std::string out;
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
      // An invalid or cut two-byte character: replace one byte and resume.
      out += kReplacement;
      ++ip;
      --il;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}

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

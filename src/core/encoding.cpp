#include "core/encoding.h"

#include <iconv.h>

#include <cerrno>

namespace ruven {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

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

std::string blank_control_bytes(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return out;
}

}  // namespace ruven

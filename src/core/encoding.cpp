#include "core/encoding.h"

#include <iconv.h>

#include <cerrno>

namespace ruven {

std::string euc_kr_to_utf8(std::string_view bytes) {
  bool ascii = true;
  for (char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) return std::string(bytes);

  iconv_t cd = iconv_open("UTF-8", "EUC-KR");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(bytes);
  std::string out;
  std::string in(bytes);
  char* ip = in.data();
  std::size_t il = in.size();
  char buf[256];
  while (il > 0) {
    char* op = buf;
    std::size_t ol = sizeof buf;
    std::size_t rc = iconv(cd, &ip, &il, &op, &ol);
    out.append(buf, static_cast<std::size_t>(op - buf));
    // E2BIG is handled by the next round; an invalid or cut sequence passes
    // its first byte through unchanged.
    if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
      out.push_back(*ip);
      ++ip;
      --il;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace ruven

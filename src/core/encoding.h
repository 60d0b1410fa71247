// EUC-KR to UTF-8 for readers on UTF-8 terminals and for the CSV tables. The
// documented files are never converted.
#pragma once

#include <string>
#include <string_view>

namespace ruven {

// Converts EUC-KR text to UTF-8 with the C library's iconv. Bytes that are
// not valid EUC-KR (deck bytes in another encoding) pass through unchanged.
std::string euc_kr_to_utf8(std::string_view bytes);

}  // namespace ruven

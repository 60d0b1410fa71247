// Korean texts for readers of UTF-8: the console with --utf8, the CSV tables
// and the pictures. The documented files are never converted.
#pragma once

#include <string>
#include <string_view>

namespace ruven {

// The bytes read as the extended Korean code page CP949 (a superset of
// EUC-KR, so every syllable of a deck edited on a Korean system, 똠 among
// them, comes out right) and written as UTF-8. ASCII passes unchanged; a byte
// that does not start a valid character (a character cut by a fixed column,
// bytes in another encoding) becomes U+FFFD and the conversion goes on, so
// the result is always valid UTF-8.
std::string euc_kr_to_utf8(std::string_view bytes);

}  // namespace ruven

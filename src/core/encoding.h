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

// The text with every control byte (0x00 to 0x1F, 0x7F) as a blank: a deck or
// script text on its way to a terminal or a drawing script, where a carriage
// return or an escape sequence would act. Bytes from 0x80 up (Korean texts)
// pass unchanged.
std::string blank_control_bytes(std::string_view text);

}  // namespace ruven

// Korean texts for readers of UTF-8: the console in a UTF-8 locale or with
// --utf8, the CSV tables and the pictures. The documented files are never
// converted; a deck written in UTF-8 is converted to EUC-KR when it is read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

// The same for EUC-KR (CP949) bytes shown as they are on a terminal: the
// bytes 0x80 to 0x9F are the C1 controls of a terminal that reads eight-bit
// codes (0x9B opens an escape sequence as ESC [ does), so one that is not
// part of a two-byte Korean character is blanked too. Korean characters pass
// unchanged.
std::string blank_korean_control_bytes(std::string_view text);

// A text in UTF-8 (an argument, a file name, a decoded script text) on its
// way to a terminal: its C0 controls and DEL as blanks as above, and the C1
// controls too, U+0080 to U+009F (U+009B opens an escape sequence as ESC [
// does), each a blank, as is a stray byte 0x80 to 0x9F that starts no UTF-8
// character (a terminal reading eight-bit codes takes it as a C1 control).
// Other bytes pass unchanged.
std::string blank_terminal_controls(std::string_view utf8);

// A deck text (EUC-KR) for a table, a page or a workbook: its control bytes
// blanked as on the console (a NUL cuts a name short where the text is read
// back, an escape or a carriage return acts where it is shown) and the
// blanks they leave at either end dropped, as the texts come trimmed; then in
// UTF-8.
std::string deck_text_utf8(std::string_view euc_kr);

// Whether the bytes are well-formed UTF-8 (no overlong form, no surrogate,
// nothing beyond U+10FFFF) and whether they read as CP949 without a fault.
// ASCII is both.
bool is_utf8(std::string_view bytes);
bool is_cp949(std::string_view bytes);

// A character of a UTF-8 deck that has no form in CP949: the deck line it
// stands on (1-based) and its code point. It is written as '?'.
struct UnmappedCharacter {
  int line = 0;
  char32_t code_point = 0;
};

// A deck's bytes as the readers take them: the fixed text columns count the
// bytes of EUC-KR, so a deck written in UTF-8 is converted before it is read.
struct KoreanDeck {
  enum class Source : unsigned char {
    AsWritten,     // EUC-KR or CP949 (plain ASCII among them), byte for byte
    Utf8,          // converted from UTF-8
    Utf8WithMark,  // converted from UTF-8, its byte-order mark dropped
  };
  Source source = Source::AsWritten;
  std::string bytes;
  std::vector<UnmappedCharacter> unmapped;  // in the order of the deck
};

// The characters without a CP949 form line by line, for a message: each
// line once, with its characters as "U+00E9 U+1F30A", each once, in the
// order they first stand there.
struct UnmappedLine {
  int line = 0;
  std::string characters;
};
std::vector<UnmappedLine> unmapped_lines(const std::vector<UnmappedCharacter>& unmapped);

// The deck's bytes in the code page of the documented files. A deck that
// starts with the UTF-8 byte-order mark and is UTF-8 after it, or one that is
// UTF-8 and does not read as CP949, is taken as UTF-8: the mark is dropped
// and every character written in its CP949 form, one without such a form as
// '?'. Every other deck, a Korean one in EUC-KR or CP949 and one whose bytes
// are in neither code, is kept byte for byte. Line ends pass unchanged, so the
// deck's line numbers stay.
KoreanDeck deck_as_korean(std::string content);
// The same for a deck whose bytes the caller keeps: `bytes` is left empty
// for a deck kept byte for byte (Source::AsWritten) and holds the converted
// deck else.
KoreanDeck deck_code(std::string_view content);

}  // namespace ruven

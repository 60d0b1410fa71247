// The deck's code: which decks are read as UTF-8 and converted to the Korean
// code page of the documented files, and which go through byte for byte.
#include "core/encoding.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace ruven::testing {
namespace {

// Byte strings with known readings are run through the encoding functions, and each table row
// carries a reason that is printed when it fails. The two yes-or-no checks, is_utf8 and is_cp949,
// come first, then the two functions that blank control bytes. The last tests take whole decks
// through deck_as_korean, looking at the source it reports, the bytes it returns and its list of
// unmapped characters, which unmapped_lines then condenses per deck line. The tests share only
// this constant, the UTF-8 byte order mark, and can run in any order.
const std::string kMark = "\xEF\xBB\xBF";

TEST(Encoding, WellFormedUtf8) {
  struct Case {
    std::string bytes;
    bool utf8;
    const char* why;
  };
  // Several rows have the right lead and continuation pattern and fail on value alone: C0 AF
  // carries the bits of 0x2F, which the single byte 2F already encodes. F4 8F BF BF and F4 90 80
  // 80 sit on either side of the upper limit.
  const Case cases[] = {
      {"", true, "nothing"},
      {"PLAIN\r\n", true, "ASCII"},
      {"\xEA\xB0\x80", true, "a syllable, U+AC00"},
      {"\xF0\x9F\x8C\x8A", true, "beyond the basic plane, U+1F30A"},
      {"\xF4\x8F\xBF\xBF", true, "the last code point, U+10FFFF"},
      {"\xEA\xB0", false, "a syllable cut short"},
      {"\xC0\xAF", false, "an overlong slash"},
      {"\xE0\x80\xAF", false, "an overlong slash in three bytes"},
      {"\xED\xA0\x80", false, "a surrogate, U+D800"},
      {"\xF4\x90\x80\x80", false, "beyond U+10FFFF"},
      {"\xB0\xA1", false, "EUC-KR 가: starts with a continuation byte"},
      {"A\xFF", false, "a byte that never stands in UTF-8"},
  };
  for (const Case& c : cases) EXPECT_EQ(is_utf8(c.bytes), c.utf8) << c.why;
}

TEST(Encoding, ReadsAsCp949) {
  EXPECT_TRUE(is_cp949("PLAIN"));
  EXPECT_TRUE(is_cp949(euc("한강 유역")));
  // The second byte, 0x63, is also ASCII 'c', so characters have to be read in pairs from the
  // start of the text.
  EXPECT_TRUE(is_cp949("\x8C\x63")) << "똠, only in CP949";
  EXPECT_FALSE(is_cp949("\xEA\xB0\x80")) << "가 in UTF-8: 0x80 starts no character";
  EXPECT_FALSE(is_cp949("AB\xC7")) << "a syllable cut short";
}

// Texts on their way to a terminal: every control that could act there is a
// blank, each character of any other kind passes whole.
TEST(Encoding, TerminalTextsLoseTheirControls) {
  struct Case {
    std::string in;
    std::string utf8_out;    // blank_terminal_controls (arguments, file names)
    std::string korean_out;  // blank_korean_control_bytes (EUC-KR deck texts shown as they are)
    const char* why;
  };
  // The split literals matter: in "\x9b31m" the hex escape would run on into the digits 3 and 1. A
  // blank replaces a whole character, so the two bytes C2 9B become one blank in the UTF-8 column,
  // while the stray bytes 81 and 9B become one each.
  const Case cases[] = {
      {"A\x1b[2J\r\x7f", "A [2J  ", "A [2J  ", "C0 controls and DEL"},
      {"A\xc2\x9b" "31m", "A 31m", "A\xc2\x9b" "31m", "U+009B in UTF-8; in CP949 C2 9B is one character"},
      {"A\x9b" "31m", "A 31m", "A 31m", "a stray 0x9B"},
      {"\xea\xb0\x80\xc2\xa0", "\xea\xb0\x80\xc2\xa0", "\xea\xb0 \xc2\xa0",
       "U+AC00 and U+00A0 pass; read as CP949, EA B0 is a character and 0x80 a stray C1 byte"},
      {"\x81\x9b\xb0\xa1", "  \xb0\xa1", "\x81\x9b\xb0\xa1", "CP949 81 9B and EUC-KR B0 A1: whole Korean characters"},
      {"\x85", " ", " ", "a lone C1 byte at the end"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(blank_terminal_controls(c.in), c.utf8_out) << c.why;
    EXPECT_EQ(blank_korean_control_bytes(c.in), c.korean_out) << c.why;
  }
}

// Which deck is taken as UTF-8, and the bytes the readers then get.
TEST(Encoding, DeckAsKorean) {
  using Source = KoreanDeck::Source;
  struct Case {
    std::string deck;
    Source source;
    std::string bytes;
    const char* why;
  };
  // Serves as the UTF-8 input as it stands, so the compiler must encode narrow literals as UTF-8.
  const std::string korean = "한강 유역\r\n팔당댐\n";
  // The bytes C2 B7 read both ways: without the mark they stay as written, with it they are
  // converted to A1 A4.
  const Case cases[] = {
      {"TITLE\nPOINT\n", Source::AsWritten, "TITLE\nPOINT\n", "ASCII is the same in every code"},
      {euc(korean), Source::AsWritten, euc(korean), "EUC-KR byte for byte"},
      {"\x8C\x63\n", Source::AsWritten, "\x8C\x63\n", "CP949 byte for byte"},
      {"\xC2\xB7\n", Source::AsWritten, "\xC2\xB7\n", "a syllable of EUC-KR and U+00B7 of UTF-8: as written"},
      {"A\xFF\xFE\n", Source::AsWritten, "A\xFF\xFE\n", "neither code: byte for byte, as before"},
      {korean, Source::Utf8, euc(korean), "UTF-8: converted, line ends kept"},
      {"\xEB\x98\xA0\n", Source::Utf8, "\x8C\x63\n", "똠 in UTF-8 gets its CP949 form"},
      {kMark + "TITLE\n", Source::Utf8WithMark, "TITLE\n", "the mark alone is dropped"},
      {kMark + korean, Source::Utf8WithMark, euc(korean), "the mark and UTF-8"},
      {kMark + "\xC2\xB7\n", Source::Utf8WithMark, "\xA1\xA4\n", "after the mark, C2 B7 is the middle dot"},
      {kMark + "\xB0\xA1\n", Source::AsWritten, kMark + "\xB0\xA1\n", "a mark before bytes that are not UTF-8"},
  };
  for (const Case& c : cases) {
    KoreanDeck deck = deck_as_korean(c.deck);
    EXPECT_EQ(deck.source, c.source) << c.why;
    EXPECT_EQ(deck.bytes, c.bytes) << c.why;
    // Also holds for the as-written rows: bytes of neither code are not listed as unmapped.
    EXPECT_TRUE(deck.unmapped.empty()) << c.why;
  }
}

// A character without a CP949 form becomes '?', listed with its deck line.
TEST(Encoding, CharactersWithoutKoreanForm) {
  KoreanDeck deck = deck_as_korean("강 \xC3\xA9\r\nA\n\xF0\x9F\x8C\x8A\xC3\xA9 \xC3\xA9 B");
  EXPECT_EQ(deck.source, KoreanDeck::Source::Utf8);
  // One '?' stands for each character, not each byte: the four bytes of U+1F30A give a single one.
  EXPECT_EQ(deck.bytes, euc("강") + " ?\r\nA\n?? ? B");
  ASSERT_EQ(deck.unmapped.size(), 4u);
  EXPECT_EQ(deck.unmapped[0].line, 1);
  EXPECT_EQ(deck.unmapped[0].code_point, U'\u00E9');
  EXPECT_EQ(deck.unmapped[1].line, 3);
  EXPECT_EQ(deck.unmapped[1].code_point, U'\U0001F30A');

  std::vector<UnmappedLine> lines = unmapped_lines(deck.unmapped);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].line, 1);
  EXPECT_EQ(lines[0].characters, "U+00E9");
  EXPECT_EQ(lines[1].line, 3);
  EXPECT_EQ(lines[1].characters, "U+1F30A U+00E9") << "each character once, in the order of the line";
}

}  // namespace
}  // namespace ruven::testing

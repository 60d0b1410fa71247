// The system's own non-ASCII texts, as the EUC-KR (KS X 1001) bytes that are
// written to the console and the files. Each entry carries its readable form
// in the comment. Layout literals refer to an entry by its key in braces, for
// example "{DIAMOND} CAL. POINT : ", so a layout reads like its printed line.
#pragma once

#include <string_view>

namespace ruven::text {
// "▨": prompt mark of the deck-name question
inline constexpr std::string_view kPromptMark = "\xA2\xC9";
// "▩": mark before the project name
inline constexpr std::string_view kProjectMark = "\xA2\xCC";
// "◈": mark around section titles
inline constexpr std::string_view kDiamond = "\xA2\xC2";
// "▶": mark before basin values and headings
inline constexpr std::string_view kArrow = "\xA2\xBA";
// "입력파일이름을 6자 이내로 재명명하십시요 !": rename the input file to six characters or fewer
inline constexpr std::string_view kRenameInput = "\xC0\xD4\xB7\xC2\xC6\xC4\xC0\xCF\xC0\xCC\xB8\xA7\xC0\xBB 6\xC0\xDA \xC0\xCC\xB3\xBB\xB7\xCE \xC0\xE7\xB8\xED\xB8\xED\xC7\xCF\xBD\xCA\xBD\xC3\xBF\xE4 !";
// "이상입니까": is it (version 14) or later
inline constexpr std::string_view kCadQuestion = "\xC0\xCC\xBB\xF3\xC0\xD4\xB4\xCF\xB1\xEE";
// "강우순위 입력개수를 :": the number of rainfall ranks given is
inline constexpr std::string_view kRankCount1 = "\xB0\xAD\xBF\xEC\xBC\xF8\xC0\xA7 \xC0\xD4\xB7\xC2\xB0\xB3\xBC\xF6\xB8\xA6 :";
// "로 입력하였으나": given as ..., but
inline constexpr std::string_view kRankCount2 = "\xB7\xCE \xC0\xD4\xB7\xC2\xC7\xCF\xBF\xB4\xC0\xB8\xB3\xAA";
// "로 입력하여야 함!": must be given as ...
inline constexpr std::string_view kRankCount3 = "\xB7\xCE \xC0\xD4\xB7\xC2\xC7\xCF\xBF\xA9\xBE\xDF \xC7\xD4!";
// "번째 및": -th and
inline constexpr std::string_view kRankSame1 = "\xB9\xF8\xC2\xB0 \xB9\xD7";
// "번째 순위가": -th rank are
inline constexpr std::string_view kRankSame2 = "\xB9\xF8\xC2\xB0 \xBC\xF8\xC0\xA7\xB0\xA1";
// "로써 같음 !": both ..., the same
inline constexpr std::string_view kRankSame3 = "\xB7\xCE\xBD\xE1 \xB0\xB0\xC0\xBD !";
// "번째 순위": -th rank
inline constexpr std::string_view kRankBig1 = "\xB9\xF8\xC2\xB0 \xBC\xF8\xC0\xA7";
// "로써 총 강우갯수": is ..., larger than the number of steps
inline constexpr std::string_view kRankBig2 = "\xB7\xCE\xBD\xE1 \xC3\xD1 \xB0\xAD\xBF\xEC\xB0\xB9\xBC\xF6";
// "보다 큼!": (is larger)
inline constexpr std::string_view kRankBig3 = "\xBA\xB8\xB4\xD9 \xC5\xAD!";
// "입력 오류 총 갯수 :": total number of input errors
inline constexpr std::string_view kRankTotal = "\xC0\xD4\xB7\xC2 \xBF\xC0\xB7\xF9 \xC3\xD1 \xB0\xB9\xBC\xF6 :";
// "실측치 강우분포": measured rainfall distribution
inline constexpr std::string_view kLabelReal = "\xBD\xC7\xC3\xF8\xC4\xA1 \xB0\xAD\xBF\xEC\xBA\xD0\xC6\xF7";
// "MONONOBE 분포형": Mononobe distribution
inline constexpr std::string_view kLabelMono = "MONONOBE \xBA\xD0\xC6\xF7\xC7\xFC";
// "HUFF-물부 분포 ": Huff-Mononobe distribution (15 bytes)
inline constexpr std::string_view kLabelMonoRank = "HUFF-\xB9\xB0\xBA\xCE \xBA\xD0\xC6\xF7 ";
// "HUFF 분포형    ": Huff distribution (15 bytes)
inline constexpr std::string_view kLabelHuff = "HUFF \xBA\xD0\xC6\xF7\xC7\xFC    ";
// "강우강도식 분포": intensity-formula distribution
inline constexpr std::string_view kLabelDens = "\xB0\xAD\xBF\xEC\xB0\xAD\xB5\xB5\xBD\xC4 \xBA\xD0\xC6\xF7";
// "HUFF-DENS. 분포": Huff intensity-formula distribution
inline constexpr std::string_view kLabelDensRank = "HUFF-DENS. \xBA\xD0\xC6\xF7";
// "빈도": return period
inline constexpr std::string_view kFrequency = "\xBA\xF3\xB5\xB5";
// "우량": rainfall depth
inline constexpr std::string_view kDepth = "\xBF\xEC\xB7\xAE";
// "공식": formula
inline constexpr std::string_view kFormula = "\xB0\xF8\xBD\xC4";
// "분포": distribution
inline constexpr std::string_view kDistribution = "\xBA\xD0\xC6\xF7";
// "하천": river
inline constexpr std::string_view kRiver = "\xC7\xCF\xC3\xB5";
// "(본류": (receiving river
inline constexpr std::string_view kMainOf = "(\xBA\xBB\xB7\xF9";
// "합리식": rational formula
inline constexpr std::string_view kRational = "\xC7\xD5\xB8\xAE\xBD\xC4";
// "채택치": adopted value
inline constexpr std::string_view kAdopted = "\xC3\xA4\xC5\xC3\xC4\xA1";
// "년 빈도": -year frequency
inline constexpr std::string_view kYearFrequency = "\xB3\xE2 \xBA\xF3\xB5\xB5";
// "한  강": Han river
inline constexpr std::string_view kHanRiver = "\xC7\xD1  \xB0\xAD";
// "낙동강": Nakdong river
inline constexpr std::string_view kNakdongRiver = "\xB3\xAB\xB5\xBF\xB0\xAD";
// "금  강": Geum river
inline constexpr std::string_view kGeumRiver = "\xB1\xDD  \xB0\xAD";
// "섬진강": Seomjin river
inline constexpr std::string_view kSeomjinRiver = "\xBC\xB6\xC1\xF8\xB0\xAD";
// "영산강": Yeongsan river
inline constexpr std::string_view kYeongsanRiver = "\xBF\xB5\xBB\xEA\xB0\xAD";
// "기  타": other regions
inline constexpr std::string_view kOtherRegion = "\xB1\xE2  \xC5\xB8";
// "굴림": text font of the drawings
inline constexpr std::string_view kFontName = "\xB1\xBC\xB8\xB2";
// "홍수량도": flood discharge diagram
inline constexpr std::string_view kFloodDiagram = "\xC8\xAB\xBC\xF6\xB7\xAE\xB5\xB5";
// "단위도": unit graph
inline constexpr std::string_view kUnitGraph = "\xB4\xDC\xC0\xA7\xB5\xB5";
// "²": squared, in the workbook's units (km²)
inline constexpr std::string_view kSquared = "\xA9\xF7";
// "³": cubed, in the workbook's units (m³/s)
inline constexpr std::string_view kCubed = "\xA9\xF8";

struct Entry {
  std::string_view key;
  std::string_view bytes;
};

inline constexpr Entry kCatalogue[] = {
    {"PROMPT", kPromptMark},
    {"PROJECT", kProjectMark},
    {"DIAMOND", kDiamond},
    {"ARROW", kArrow},
    {"RENAME_INPUT", kRenameInput},
    {"CAD_QUESTION", kCadQuestion},
    {"RANK_COUNT_1", kRankCount1},
    {"RANK_COUNT_2", kRankCount2},
    {"RANK_COUNT_3", kRankCount3},
    {"RANK_SAME_1", kRankSame1},
    {"RANK_SAME_2", kRankSame2},
    {"RANK_SAME_3", kRankSame3},
    {"RANK_BIG_1", kRankBig1},
    {"RANK_BIG_2", kRankBig2},
    {"RANK_BIG_3", kRankBig3},
    {"RANK_TOTAL", kRankTotal},
    {"LABEL_REAL", kLabelReal},
    {"LABEL_MONO", kLabelMono},
    {"LABEL_MONO_RANK", kLabelMonoRank},
    {"LABEL_HUFF", kLabelHuff},
    {"LABEL_DENS", kLabelDens},
    {"LABEL_DENS_RANK", kLabelDensRank},
    {"FREQ", kFrequency},
    {"DEPTH", kDepth},
    {"FORMULA", kFormula},
    {"DISTR", kDistribution},
    {"RIVER", kRiver},
    {"MAIN_OF", kMainOf},
    {"RATIONAL", kRational},
    {"ADOPTED", kAdopted},
    {"YEAR_FREQ", kYearFrequency},
    {"HAN", kHanRiver},
    {"NAKDONG", kNakdongRiver},
    {"GEUM", kGeumRiver},
    {"SEOMJIN", kSeomjinRiver},
    {"YEONGSAN", kYeongsanRiver},
    {"OTHER", kOtherRegion},
    {"FONT", kFontName},
    {"FLOOD_DIAGRAM", kFloodDiagram},
    {"UNIT_GRAPH", kUnitGraph},
};

// The bytes of the entry named `key`, or an empty view when there is none.
constexpr std::string_view lookup(std::string_view key) {
  for (const Entry& e : kCatalogue) {
    if (e.key == key) return e.bytes;
  }
  return {};
}

}  // namespace ruven::text

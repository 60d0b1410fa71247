// Colours and dash patterns for drawings on white paper. The CAD colours of the
// drawing script are meant for a black screen (yellow, cyan and white texts);
// on paper they fade or vanish and in black-and-white print they all become
// grey. Each curve here has a colour that reads on white (a colour-blind safe
// set) and a dash pattern of its own, so curves stay apart in grey print too.
#pragma once

#include <array>
#include <string_view>

namespace ruven {

struct PaperStyle {
  std::string_view colour;  // #rrggbb
  std::string_view dash;    // SVG stroke-dasharray in units of the stroke width; empty: continuous
};

// The k-th curve of a chart (k from 0; the ninth and later repeat the set).
inline constexpr std::array<PaperStyle, 8> kPaperSeries = {{
    {"#0072b2", ""},             // blue, continuous
    {"#d55e00", "6 3"},          // vermilion, dashed
    {"#009e73", "2 2"},          // bluish green, dotted
    {"#cc79a7", "8 3 2 3"},      // reddish purple, dash-dot
    {"#e69f00", "12 4"},         // orange, long dash
    {"#000000", "4 2 1 2 1 2"},  // black, dash-dot-dot
    {"#56b4e9", "1 3"},          // sky blue, sparse dots
    {"#8c564b", "12 3 3 3"},     // brown, long dash-short dash
}};

inline constexpr PaperStyle paper_series(int k) {
  return kPaperSeries[static_cast<std::size_t>((k % 8 + 8) % 8)];
}

// A CAD colour number (1 red, 2 yellow, 3 green, 4 cyan, 5 blue, 6 magenta,
// 7 white or black, others the package's palette) as a colour on paper: the
// hue kept where it reads on white, yellow and cyan darkened, white as black.
inline constexpr std::string_view paper_colour(int cad_colour) {
  switch (cad_colour) {
    case 1: return "#d55e00";
    case 2: return "#b8860b";
    case 3: return "#009e73";
    case 4: return "#00829b";
    case 5: return "#0072b2";
    case 6: return "#cc79a7";
    default: return "#000000";
  }
}

// Texts, axes and grid of a chart on paper.
inline constexpr std::string_view kPaperInk = "#000000";
inline constexpr std::string_view kPaperGrid = "#c8c8c8";
// The rainfall bars: the part lost to infiltration light, the effective part dark.
inline constexpr std::string_view kPaperLoss = "#bfd7ea";
inline constexpr std::string_view kPaperEffective = "#1f4e79";
// The bands of a time-area diagram: a mid grey-blue, apart from the curves.
inline constexpr std::string_view kPaperBand = "#8aa6c1";

}  // namespace ruven

// The picture of one drawing as SVG.
//
// Drawing units become SVG user units (millimetres on the sheet), with the
// y axis turned upwards by one transform around all geometry, so every
// coordinate in the SVG is the script's own number. Each element carries the
// script line that made it (data-line). A LINE segment is a <line>; a
// polyline of width 0 is a <polyline> (<polygon> when closed), or a <path>
// whose dash pattern starts anew at every vertex while its linetype
// generation is off; each wide polyline segment is a filled <polygon> (an
// outline when FILL is off); a text is a <text> placed by
// translate(x y) scale(1 -1) rotate(-angle), anchored by its justification.
//
// On paper (Palette::Paper) the colours are the paper palette's (see
// linetypes.h), every text is in the ink colour, and the grid is light: a
// line copied by ARRAY that is at least kShortestGridLine long and would be
// drawn in ink is drawn in the grid colour. That is the grid of ruven's
// graphs (the labelled times and discharges), while the lines they are
// copied from, the axes, and the short ticks stay in ink. Dash patterns are
// the same as on the screen palette.
#pragma once

#include <string>

#include "view/drawing.h"

namespace ruven::view {

// The colours of the pictures and the page: the CAD package's screen colours
// on a white page (the faithful replay), or the paper palette.
enum class Palette { Screen, Paper };

struct SvgOptions {
  bool for_html = false;        // inline in a page: no XML declaration, sized by the page
  bool inch_linetypes = false;  // dash patterns in inches whatever the drawing's LTSCALE
  Palette palette = Palette::Screen;
};

// The shortest ARRAY copy drawn as a grid line on paper, in drawing units:
// the ticks of ruven's axes are 1.2 and 2 units long, its grid lines more
// than 100.
constexpr double kShortestGridLine = 10;

// Line width of the zero-width lines and text stroke, in drawing units.
constexpr double kPenWidth = 0.3;
// The CAD package's text height is the height of the capitals; about 0.7 of
// the font size in the usual fonts.
constexpr double kCapHeight = 0.7;
// The fonts tried for the texts after the text style's own font: Korean
// fonts of the common systems, then any sans-serif font.
inline constexpr const char* kFontFallbacks =
    "Gulim, NanumGothic, 'Nanum Gothic', 'Malgun Gothic', 'Apple SD Gothic Neo', 'Noto Sans CJK KR', "
    "'Noto Sans KR', 'UnDotum', sans-serif";

// `name` (UTF-8) titles the picture.
std::string render_svg(const Drawing& drawing, const std::string& name, const SvgOptions& options);

// The picture as its own file and inline in a page, drawn once.
struct SvgPictures {
  std::string file;
  std::string inline_in_page;
};
SvgPictures render_svg_pictures(const Drawing& drawing, const std::string& name, const SvgOptions& options);

// A number for SVG: plain decimals (never an exponent, never inf or nan), at
// most 6 decimals, no trailing zeros, no "-0".
std::string svg_number(double v);

}  // namespace ruven::view

// Colours and dash patterns of the pictures.
//
// Colours are the CAD package's colour numbers: 1 red, 2 yellow, 3 green,
// 4 cyan, 5 blue, 6 magenta, 7 white (drawn black, since the page is white),
// 8 dark grey, 9 light grey. Every other number (0 "by block", 256 "by layer"
// and 10 to 255) is drawn black, the colour of the default layer on paper.
//
// Linetypes are the eight families the script selects (BORDER, CENTER,
// DASHDOT, DASHED, DIVIDE, DOT, HIDDEN, PHANTOM), each in its plain, half
// size ("2") and double size ("X2") variant, with the CAD package's standard
// dash patterns. The patterns are kept here in inches, as the CAD package's
// linetype file defines them, and drawn in millimetres (times 25.4, the
// metric linetype file) unless inch linetypes are asked for; either way they
// are multiplied by the drawing's linetype scale (LTSCALE).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ruven::view {

// "#RRGGBB" of a colour number.
std::string colour_hex(int colour);

// The pattern of a linetype name in inches: a dash (> 0), a gap (< 0) or a
// dot (0), repeated along the line; nullptr for CONTINUOUS or an unknown name.
const std::vector<double>* linetype_pattern(std::string_view upper_name);

constexpr double kMillimetresPerInch = 25.4;

}  // namespace ruven::view

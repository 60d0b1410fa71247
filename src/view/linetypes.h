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
// metric linetype file) unless the drawing was made for inches; either way
// they are multiplied by the drawing's linetype scale (LTSCALE).
//
// ruven's script says which CAD version it was written for by its LTSCALE:
// 0.2 for version 14 or later (millimetre patterns), 10 for older versions,
// whose patterns are in inches. A drawing saved with LTSCALE 10 is therefore
// drawn with inch patterns; any other scale, or none, with millimetre ones.
//
// On paper (--paper) the colour numbers go through the paper palette of the
// core (yellow and cyan darkened, white as black), so the same curve has the
// same colour on the report page and in the picture.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ruven::view {

// "#RRGGBB" of a colour number, on the screen palette or on paper.
std::string colour_hex(int colour);
std::string paper_colour_hex(int colour);

// The pattern of a linetype name in inches: a dash (> 0), a gap (< 0) or a
// dot (0), repeated along the line; nullptr for CONTINUOUS or an unknown name.
const std::vector<double>* linetype_pattern(std::string_view upper_name);

constexpr double kMillimetresPerInch = 25.4;

// The LTSCALE of a script written for CAD versions before 14.
constexpr double kOlderVersionLinetypeScale = 10;

// Whether the patterns of a drawing saved with `linetype_scale` are in
// inches: the scale of the older versions, or inches asked for whatever the
// scale (--inch-linetypes).
constexpr bool inch_patterns(double linetype_scale, bool inches_asked) {
  return inches_asked || linetype_scale == kOlderVersionLinetypeScale;
}

}  // namespace ruven::view

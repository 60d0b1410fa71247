/*
 * Turns colour numbers and linetype names into colour strings and dash patterns through fixed
 * lookups, with no state that changes between calls. Screen colours are listed here, while paper
 * colours are taken from the core's palette. Patterns are handed out unscaled, so unit conversion
 * and linetype scale are left to the caller.
 */
#include "view/linetypes.h"

#include <map>

#include "core/paper_palette.h"

namespace ruven::view {

std::string colour_hex(int colour) {
  switch (colour) {
    case 1:
      return "#ff0000";  // red
    case 2:
      return "#ffff00";  // yellow
    case 3:
      return "#00ff00";  // green
    case 4:
      return "#00ffff";  // cyan
    case 5:
      return "#0000ff";  // blue
    case 6:
      return "#ff00ff";  // magenta
    case 7:
      return "#000000";  // white, drawn black on the white page
    case 8:
      return "#808080";  // dark grey
    case 9:
      return "#c0c0c0";  // light grey
    default:
      // Negative numbers end here too, so a caller needs no range check first.
      return "#000000";  // by block, by layer and the other numbers
  }
}

std::string paper_colour_hex(int colour) { return std::string(ruven::paper_colour(colour)); }

// The result points into a table built on the first call and never changed, so it stays valid
// until the program exits and must not be freed. DASHDOT repeats every 0.5 + 0.25 + 0 + 0.25 = 1
// inch, 25.4 mm before scaling.
const std::vector<double>* linetype_pattern(std::string_view upper_name) {
  // Each family: plain, "2" (half size) and "X2" (double size).
  static const std::map<std::string, std::vector<double>, std::less<>> kPatterns = {
      {"BORDER", {0.5, -0.25, 0.5, -0.25, 0, -0.25}},
      {"BORDER2", {0.25, -0.125, 0.25, -0.125, 0, -0.125}},
      {"BORDERX2", {1.0, -0.5, 1.0, -0.5, 0, -0.5}},
      {"CENTER", {1.25, -0.25, 0.25, -0.25}},
      {"CENTER2", {0.75, -0.125, 0.125, -0.125}},
      {"CENTERX2", {2.5, -0.5, 0.5, -0.5}},
      {"DASHDOT", {0.5, -0.25, 0, -0.25}},
      {"DASHDOT2", {0.25, -0.125, 0, -0.125}},
      {"DASHDOTX2", {1.0, -0.5, 0, -0.5}},
      {"DASHED", {0.5, -0.25}},
      {"DASHED2", {0.25, -0.125}},
      {"DASHEDX2", {1.0, -0.5}},
      {"DIVIDE", {0.5, -0.25, 0, -0.25, 0, -0.25}},
      {"DIVIDE2", {0.25, -0.125, 0, -0.125, 0, -0.125}},
      {"DIVIDEX2", {1.0, -0.5, 0, -0.5, 0, -0.5}},
      {"DOT", {0, -0.25}},
      {"DOT2", {0, -0.125}},
      {"DOTX2", {0, -0.5}},
      {"HIDDEN", {0.25, -0.125}},
      {"HIDDEN2", {0.125, -0.0625}},
      {"HIDDENX2", {0.5, -0.25}},
      {"PHANTOM", {1.25, -0.25, 0.25, -0.25, 0.25, -0.25}},
      {"PHANTOM2", {0.625, -0.125, 0.125, -0.125, 0.125, -0.125}},
      {"PHANTOMX2", {2.5, -0.5, 0.5, -0.5, 0.5, -0.5}},
  };
  // The match is exact, so a lower-case name gives nullptr. The map's std::less<> lets the view be
  // compared with the keys without building a string.
  auto it = kPatterns.find(upper_name);
  return it == kPatterns.end() ? nullptr : &it->second;
}

}  // namespace ruven::view

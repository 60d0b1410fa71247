// The page of one deck: the project title, then per calculation point its
// basin, the table of peak discharges from the summary file and its drawings
// inline, in UTF-8 with no reference to anything outside the page.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "view/summary.h"
#include "view/svg.h"

namespace ruven::view {

struct PageDrawing {
  std::string name;  // file name without ".svg", e.g. "RIVERAB"
  std::string svg;   // the inline SVG element
};

// `stem` is the deck's base name (e.g. "RIVER"): a drawing named stem + one
// letter is the unit-hydrograph drawing of the point of that letter (A the
// first), stem + two letters the flood drawing of that point and rainfall.
// Drawings whose names follow no such pattern are shown at the end. On the
// paper palette the page's texts are in ink and its rules in the grid colour,
// and a figure is not cut by a page break when printed; the drawings come
// drawn on the same palette by the caller.
std::string render_html(const std::string& stem, const std::optional<Summary>& summary,
                        const std::vector<PageDrawing>& drawings, const std::string& summary_note,
                        Palette palette = Palette::Screen);

}  // namespace ruven::view

#include "driver/drawing_steps.h"

#include <algorithm>
#include <cstddef>

#include "script/drawings.h"

namespace ruven {

namespace {

// The drawings are named after the deck path as the run has rewritten it:
// its first base_end bytes (at most 50) are the base, drive and folders
// included.
DrawingNames drawing_names(const RunState& st) {
  DrawingNames names;
  names.base = std::string(st.deck_path.view().substr(0, static_cast<std::size_t>(std::clamp(st.base_end, 0, 50))));
  names.site_number = st.site_number;
  names.cad_new_version = st.cad_new_version;
  return names;
}

}  // namespace

void draw_unit_hydrographs(RunContext& ctx) {
  draw_unit_hydrographs(ctx.script, ctx.point, ctx.rain.unit_time, ctx.set, drawing_names(ctx.state));
}

void draw_flood_hydrographs(RunContext& ctx, int k) {
  draw_flood_hydrographs(ctx.script, ctx.point, ctx.rain, k, ctx.set, drawing_names(ctx.state));
}

}  // namespace ruven

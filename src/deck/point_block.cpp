#include "deck/point_block.h"

#include "core/reader.h"
#include "driver/not_built.h"

namespace ruven {

void read_title(RunContext& ctx) {
  ctx.state.project_title.assign(read_text(*ctx.deck, 60, "the project title"));
}

void read_point_block(RunContext&) { not_built("the point block (point record and rainfall data)"); }

void write_rain_section(RunContext&) { not_built("the rainfall section"); }

}  // namespace ruven

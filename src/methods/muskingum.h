// Muskingum routing of the inflow that a point receives from upstream. The
// "MUSK" block gives one inflow hydrograph per design rainfall; every
// unit-hydrograph method after it in the point routes the inflow of each
// rainfall down the channel and adds the outflow to its own flood hydrograph.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/memo.h"
#include "core/output.h"
#include "core/reader.h"
#include "model/inflow.h"

namespace ruven {

// Reads the block after the "MUSK" keyword: the inflow count, the ratio
// constant X and the storage constant K, then the inflow of each of the
// point's `rainfalls`. A null value keeps what `previous` held (the block read
// before, in this point or an earlier one).
MuskingumBlock read_muskingum_block(LineSource& deck, const MuskingumBlock& previous, int rainfalls,
                                    std::string_view point_name);

// The routing of one rainfall's inflow.
struct Routing {
  float storage = 0.0f;  // Ks, h: the block's K, or the method's default
  float ratio = 0.0f;    // X
  float c0 = 0.0f;
  float c1 = 0.0f;
  float c2 = 0.0f;
  std::array<float, kMaxInflowOrdinates> outflow{};  // m3/s, one per unit time
  std::int32_t shown = 0;                            // ordinates the report lists (the block's count)
  std::int32_t rainfall = 0;                         // 1-based
};

// Routes the inflow of rainfall i (1-based) with the block's storage
// constant, or `default_storage` when the block gives 0.01 h or less; fills
// all 200 outflow ordinates. Coefficients that cannot be formed stop the run
// with a message for the report and the console.
Routing route_inflow(const MuskingumBlock& block, int i, float unit_time, float default_storage,
                     std::string_view point_name);

// The routing section of the report.
void write_routing_section(Sink& report, StatementMemo& tables, const MuskingumBlock& block,
                           const Routing& routing);

}  // namespace ruven

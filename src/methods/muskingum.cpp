// Muskingum routing of the inflow that a point receives from upstream. The
// block gives one inflow hydrograph per design rainfall; every
// unit-hydrograph method after it routes the inflow of each rainfall down the
// channel and adds the outflow to its own flood hydrograph.
#include "methods/muskingum.h"

#include <span>
#include <string>

#include "core/format.h"
#include "core/messages.h"
#include "core/number_text.h"

namespace ruven {

namespace {

// The storage constant of the block counts only above this value (h);
// otherwise the calling method's default is used.
constexpr float kOwnStorageThreshold = 0.01f;

}  // namespace

MuskingumBlock read_muskingum_block(LineSource& deck, const MuskingumBlock& previous, int rainfalls,
                                    std::string_view point_name) {
  MuskingumBlock b = previous;
  FreeRead(deck)
      .get(b.inflow_count, "the number of upstream inflow ordinates (MUSK)")
      .get(b.ratio, "the Muskingum ratio constant X (MUSK)")
      .get(b.storage, "the Muskingum storage constant K in hours (MUSK)")
      .end();
  if (b.inflow_count < 0 || b.inflow_count > kMaxInflowOrdinates) {
    refuse(Msg::InflowOrdinatesOutOfRange, {point_name, b.inflow_count, kMaxInflowOrdinates});
  }

  // One read per design rainfall; the ordinates after the count are no
  // inflow at all. A null value keeps what the table held before.
  std::size_t nin = static_cast<std::size_t>(b.inflow_count);
  for (int i = 0; i < kMaxRainfalls; ++i) {
    auto& row = b.inflow[static_cast<std::size_t>(i)];
    for (std::size_t n = nin; n < row.size(); ++n) row[n] = 0.0f;
  }
  for (int i = 0; i < rainfalls; ++i) {
    auto& row = b.inflow[static_cast<std::size_t>(i)];
    std::string what = "an upstream inflow ordinate of rainfall " + integer_string(i + 1) + " (MUSK)";
    FreeRead read(deck);
    for (std::size_t n = 0; n < nin; ++n) read.get(row[n], what);
    read.end();
  }
  return b;
}

// C0 + C1 + C2 = 1 always: C2 takes what C0 (after its clamp at 0) and C1
// leave. A negative C0 would make the outflow react against the inflow.
Routing route_inflow(const MuskingumBlock& b, int i, float unit_time, float default_storage,
                     std::string_view point_name) {
  Routing c;
  c.rainfall = i;
  c.ratio = b.ratio;
  c.storage = b.storage > kOwnStorageThreshold ? b.storage : default_storage;
  float d = 0.5f * unit_time;
  float denominator = c.storage * (1.0f - b.ratio) + d;
  if (denominator == 0.0f) refuse(Msg::RoutingImpossible, {point_name, c.storage, b.ratio});
  c.c0 = (d - c.storage * b.ratio) / denominator;
  if (c.c0 < 0.0f) c.c0 = 0.0f;
  c.c1 = (c.storage * b.ratio + d) / denominator;
  c.c2 = 1.0f - c.c0 - c.c1;

  static const std::array<float, kMaxInflowOrdinates> kNoInflow{};
  const auto& inflow = i >= 1 && i <= kMaxRainfalls ? b.inflow[static_cast<std::size_t>(i - 1)] : kNoInflow;
  // O(1) = 0 whatever the first inflow; every step is computed, also after
  // the inflow has ended, so the recession reaches the point.
  std::array<float, kMaxInflowOrdinates>& outflow = c.outflow;
  outflow[0] = 0.0f;
  for (std::size_t n = 1; n < outflow.size(); ++n) {
    float o = c.c0 * inflow[n] + c.c1 * inflow[n - 1] + c.c2 * outflow[n - 1];
    outflow[n] = o < 0.0f ? 0.0f : o;
  }
  std::int32_t count = b.inflow_count;
  c.shown = count < 0 ? 0 : (count > kMaxInflowOrdinates ? kMaxInflowOrdinates : count);
  return c;
}

void write_routing_section(Sink& report, StatementMemo& tables, const MuskingumBlock& block, const Routing& c) {
  static const Layout kTitle(
      "(/,/,/,3X,\"{DIAMOND} COMPUTATION OF FLOOD ROUTING IN CAHNNEL\",\" BY MUSKINGUM METHOD {DIAMOND}\")");
  static const Layout kCoefficients(
      "(/,11X,\"STORAGE CONSTANT = \",F6.3,\" (hr)\",10X,\"RATIO CONSTANT   = \",F6.3,/,"
      "11X,\"C0 VALUE         = \",F6.3,15X,\"C1 VALUE         = \",F6.3,/,11X,\"C2 VALUE         = \",F6.3)");
  static const Layout kInflowHead("(/,7X,\"[ UPPERSITE INFLOW (CMS) ]\",/,7X,26(\"-\"))");
  static const Layout kOutflowHead("(/,7X,\"[ UPPERSITE OUTFLOW (CMS) ]\",/,7X,27(\"-\"))");
  static const Layout kValues("(12F8.2)");
  static const std::array<float, kMaxInflowOrdinates> kNoInflow{};
  const int i = c.rainfall;
  const auto& inflow = i >= 1 && i <= kMaxRainfalls ? block.inflow[static_cast<std::size_t>(i - 1)] : kNoInflow;
  const std::size_t nin = static_cast<std::size_t>(c.shown);

  write_record(report, kTitle, {});
  write_record(report, kCoefficients, {c.storage, c.ratio, c.c0, c.c1, c.c2});
  write_record(report, kInflowHead, {});
  // The same inflow (and, with the same constants, outflow) before every
  // method's composition: formatted once.
  tables.write(report, kValues, ItemList().add_reals(std::span<const float>(inflow.data(), nin)));
  write_record(report, kOutflowHead, {});
  tables.write(report, kValues, ItemList().add_reals(std::span<const float>(c.outflow.data(), nin)));
}

}  // namespace ruven

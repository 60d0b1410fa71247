// Muskingum routing of the inflow that a point receives from upstream. The
// block gives one inflow hydrograph per design rainfall; every
// unit-hydrograph method after it routes the inflow of each rainfall down the
// channel and adds the outflow to its own flood hydrograph.
#include "core/stop.h"
#include "methods/muskingum.h"

#include <span>
#include <string>

#include "core/format.h"
#include "core/number_text.h"
#include "core/reader.h"
#include "driver/method_steps.h"
#include "methods/uh_frame.h"

namespace ruven {

namespace {

// The storage constant of the block counts only above this value (h);
// otherwise the calling method's default is used.
constexpr float kOwnStorageThreshold = 0.01f;

struct RoutingCoefficients {
  float storage;  // Ks, h
  float c0;
  float c1;
  float c2;
};

std::string point_label(const RunContext& ctx) { return std::string(ctx.point.point_name.trimmed()); }

// C0 + C1 + C2 = 1 always: C2 takes what C0 (after its clamp at 0) and C1
// leave. A negative C0 would make the outflow react against the inflow.
RoutingCoefficients coefficients(RunContext& ctx, float default_storage) {
  static const Layout kZeroDenominator(
      "(/,3X,\"INPUT ERROR : POINT \",A,\" : MUSKINGUM STORAGE CONSTANT\",F9.3,\" (hr) AND RATIO CONSTANT\",F7.3,/,"
      "3X,\"GIVE K*(1-X)+DT/2 = 0 : NO ROUTING IS POSSIBLE !\")");
  const MuskingumBlock& b = ctx.musk;
  RoutingCoefficients c{};
  c.storage = b.storage > kOwnStorageThreshold ? b.storage : default_storage;
  float d = 0.5f * ctx.rain.unit_time;
  float denominator = c.storage * (1.0f - b.ratio) + d;
  if (denominator == 0.0f) {
    std::string name = point_label(ctx);
    stop_refused(kZeroDenominator, {name, c.storage, b.ratio});
  }
  c.c0 = (d - c.storage * b.ratio) / denominator;
  if (c.c0 < 0.0f) c.c0 = 0.0f;
  c.c1 = (c.storage * b.ratio + d) / denominator;
  c.c2 = 1.0f - c.c0 - c.c1;
  return c;
}

void write_routing(RunContext& ctx, const RoutingCoefficients& c, std::span<const float> inflow,
                   std::span<const float> outflow) {
  static const Layout kTitle(
      "(/,/,/,3X,\"{DIAMOND} COMPUTATION OF FLOOD ROUTING IN CAHNNEL\",\" BY MUSKINGUM METHOD {DIAMOND}\")");
  static const Layout kCoefficients(
      "(/,11X,\"STORAGE CONSTANT = \",F6.3,\" (hr)\",10X,\"RATIO CONSTANT   = \",F6.3,/,"
      "11X,\"C0 VALUE         = \",F6.3,15X,\"C1 VALUE         = \",F6.3,/,11X,\"C2 VALUE         = \",F6.3)");
  static const Layout kInflowHead("(/,7X,\"[ UPPERSITE INFLOW (CMS) ]\",/,7X,26(\"-\"))");
  static const Layout kOutflowHead("(/,7X,\"[ UPPERSITE OUTFLOW (CMS) ]\",/,7X,27(\"-\"))");
  static const Layout kValues("(12F8.2)");

  write_record(ctx.report, kTitle, {});
  write_record(ctx.report, kCoefficients, {c.storage, ctx.musk.ratio, c.c0, c.c1, c.c2});
  write_record(ctx.report, kInflowHead, {});
  // The same inflow (and, with the same constants, outflow) before every
  // method's composition: formatted once.
  ctx.report_tables.write(ctx.report, kValues, ItemList().add_reals(inflow));
  write_record(ctx.report, kOutflowHead, {});
  ctx.report_tables.write(ctx.report, kValues, ItemList().add_reals(outflow));
}

}  // namespace

void muskingum_read(RunContext& ctx) {
  static const Layout kTooMany(
      "(/,3X,\"INPUT ERROR : POINT \",A,\" : NO. OF UPPERSITE INFLOW ORDINATES IS\",I6,\", EXPECTED 0 TO\",I4,\" !\")");
  MuskingumBlock& b = ctx.musk;
  FreeRead(*ctx.deck)
      .get(b.inflow_count, "the number of upstream inflow ordinates (MUSK)")
      .get(b.ratio, "the Muskingum ratio constant X (MUSK)")
      .get(b.storage, "the Muskingum storage constant K in hours (MUSK)")
      .end();
  if (b.inflow_count < 0 || b.inflow_count > kMaxInflowOrdinates) {
    std::string name = point_label(ctx);
    stop_refused(kTooMany, {name, b.inflow_count, kMaxInflowOrdinates});
  }

  // One read per design rainfall; the ordinates after the count are no
  // inflow at all. A null value keeps what the table held before.
  std::size_t nin = static_cast<std::size_t>(b.inflow_count);
  for (int i = 0; i < kMaxRainfalls; ++i) {
    auto& row = b.inflow[static_cast<std::size_t>(i)];
    for (std::size_t n = nin; n < row.size(); ++n) row[n] = 0.0f;
  }
  for (int i = 0; i < ctx.rain.rows(); ++i) {
    auto& row = b.inflow[static_cast<std::size_t>(i)];
    std::string what = "an upstream inflow ordinate of rainfall " + integer_string(i + 1) + " (MUSK)";
    FreeRead read(*ctx.deck);
    for (std::size_t n = 0; n < nin; ++n) read.get(row[n], what);
    read.end();
  }
}

void muskingum_route(RunContext& ctx, int i, float default_storage, std::array<float, kMaxInflowOrdinates>& outflow) {
  RoutingCoefficients c = coefficients(ctx, default_storage);
  static const std::array<float, kMaxInflowOrdinates> kNoInflow{};
  const auto& inflow = i >= 1 && i <= kMaxRainfalls ? ctx.musk.inflow[static_cast<std::size_t>(i - 1)] : kNoInflow;

  // O(1) = 0 whatever the first inflow; every step is computed, also after
  // the inflow has ended, so the recession reaches the point.
  outflow[0] = 0.0f;
  for (std::size_t n = 1; n < outflow.size(); ++n) {
    float o = c.c0 * inflow[n] + c.c1 * inflow[n - 1] + c.c2 * outflow[n - 1];
    outflow[n] = o < 0.0f ? 0.0f : o;
  }

  std::int32_t count = ctx.musk.inflow_count;
  std::size_t nin =
      static_cast<std::size_t>(count < 0 ? 0 : (count > kMaxInflowOrdinates ? kMaxInflowOrdinates : count));
  write_routing(ctx, c, std::span<const float>(inflow.data(), nin), std::span<const float>(outflow.data(), nin));
}

}  // namespace ruven

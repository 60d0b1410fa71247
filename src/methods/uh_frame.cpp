#include "methods/uh_frame.h"

#include <span>

#include "core/format.h"
#include "core/stop.h"
#include "model/units.h"

namespace ruven {

namespace {

int clamp_count(int count) {
  if (count < 0) return 0;
  return count > kMaxUnitOrdinates ? kMaxUnitOrdinates : count;
}

// The ordinates of the record as far as they are valid and fit the table.
std::span<const float> listed_ordinates(const UnitHydrograph& uh) {
  return std::span<const float>(uh.ordinates.data(), static_cast<std::size_t>(clamp_count(uh.ordinate_count)));
}

}  // namespace

void apply_factor(UnitHydrograph& uh, int count, float factor) {
  int n = clamp_count(count);
  for (int k = 0; k < n; ++k)
    uh.ordinates[static_cast<std::size_t>(k)] = uh.ordinates[static_cast<std::size_t>(k)] * factor;
}

float check_value(const UnitHydrograph& uh, int count, float unit_time) {
  int n = clamp_count(count);
  float s = 0.0f;
  for (int k = 0; k < n; ++k) {
    float term = uh.ordinates[static_cast<std::size_t>(k)] * unit_time * kKm2MmPerHourPerM3s;
    s = s + term;
  }
  return s;
}

void write_unit_listing(RunContext& ctx, float check) {
  static const Layout kListing(
      "(/,/,7X,\"[ UNIT HYDROGRAPH(C.M.S)  ORDINATE(RAINFALL=1.0mm)\",\" ]\",F9.2,/,7X,52(\"-\"),/,(12F8.2))");
  ItemList items;
  items.add(check).add_reals(listed_ordinates(ctx.unit));
  write_record(ctx.report, kListing, items);
}

void write_unit_listing_without_check(RunContext& ctx) {
  static const Layout kListing(
      "(/,/,7X,\"[ UNIT HYDROGRAPH(C.M.S)  ORDINATE(RAINFALL=1.0mm)\",\" ]\",/,7X,52(\"-\"),/,(12F8.2))");
  ItemList items;
  items.add_reals(listed_ordinates(ctx.unit));
  write_record(ctx.report, kListing, items);
}

}  // namespace ruven

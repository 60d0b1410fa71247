#include "report/unit_listing.h"

#include <span>

namespace ruven {

namespace {

// The ordinates of the unit hydrograph as far as they are valid and fit the table.
std::span<const float> listed_ordinates(const UnitHydrograph& uh) {
  return std::span<const float>(uh.ordinates.data(), static_cast<std::size_t>(uh.count()));
}

}  // namespace

void write_unit_listing(Sink& report, const UnitStep& step) {
  static const Layout kListing(
      "(/,/,7X,\"[ UNIT HYDROGRAPH(C.M.S)  ORDINATE(RAINFALL=1.0mm)\",\" ]\",F9.2,/,7X,52(\"-\"),/,(12F8.2))");
  static const Layout kListingWithoutCheck(
      "(/,/,7X,\"[ UNIT HYDROGRAPH(C.M.S)  ORDINATE(RAINFALL=1.0mm)\",\" ]\",/,7X,52(\"-\"),/,(12F8.2))");
  ItemList items;
  if (step.check) items.add(*step.check);
  items.add_reals(listed_ordinates(step.unit));
  write_record(report, step.check ? kListing : kListingWithoutCheck, items);
}

}  // namespace ruven

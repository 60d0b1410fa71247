// Tables that a point writes again and again with the same values: the
// rainfall and effective rainfall of each design storm under every
// unit-hydrograph method, the upstream inflow and outflow before every
// composition. A memo keeps the records of the last statements it wrote with
// a copy of their values, and when a layout comes again with the same values
// (bit for bit) copies the records instead of formatting them again.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/format.h"
#include "core/output.h"

namespace ruven {

class StatementMemo {
 public:
  // Room for the records of `entries` statements; the oldest is replaced.
  explicit StatementMemo(std::size_t entries = 64) : entries_(entries) {}

  // The same records as write_record(file, layout, items).
  void write(Sink& file, const Layout& layout, const ItemList& items);

 private:
  struct Entry {
    const Layout* layout = nullptr;
    std::string values;   // the items, serialised
    std::string records;  // each record with its CR LF
  };

  std::vector<Entry> entries_;
  std::size_t next_ = 0;  // the entry replaced next
  std::string values_;    // the items of the statement being written
};

}  // namespace ruven

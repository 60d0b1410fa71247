// The exchange files of a point: "TMP-RUVE.T1" to "TMP-RUVE.T10" in the
// current folder, one per design rainfall. The synthesis appends one entry per
// unit-hydrograph method; at the end of the point each file is rewound, read
// back into the hydrograph set for the flood drawings, closed and deleted.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "driver/context.h"

namespace ruven {

// "TMP-RUVE.T" followed by the digits of i.
std::string exchange_file_name(int i);

// Takes the lock on the current folder (waiting while another run holds it
// for one of its points), then creates (or replaces) exchange files
// 1 .. rain_count.
void open_exchange_files(RunContext& ctx);

// Appends the entry of one method to exchange file i (1-based): a header
// (ordinate count, peak ordinate, peak discharge, method name) and the
// ordinates q of its flood hydrograph, ten F10.3 fields to a line.
void write_exchange_entry(RunContext& ctx, int i, std::string_view name, std::span<const float> q,
                          std::int32_t peak_ordinate, float peak_flow);

// Rewinds exchange file i and reads its entries into the hydrograph set; the
// line codes and colours of the entries stay as the methods left them.
void read_back_exchange_file(RunContext& ctx, int i);

// Closes exchange file i and deletes it.
void delete_exchange_file(RunContext& ctx, int i);

// Closes the exchange files still open, without deleting them, and releases
// the folder lock: at the end of a point, once its files are deleted, and on
// a stop, which leaves the files of the point in the folder.
void release_exchange_files(RunContext& ctx);

}  // namespace ruven

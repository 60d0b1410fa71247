// The exchange files of a point: "TMP-RUVE.T1" to "TMP-RUVE.T10", one per
// design rainfall, each holding one entry per unit-hydrograph method: a
// header (ordinate count, peak ordinate, peak discharge, method name) and the
// ordinates of the flood hydrograph as the method made it (before any
// upstream inflow), ten F10.3 fields to a line.
//
// The drawings of a point take its flood hydrographs with exactly the values
// that an entry holds: every discharge rounded to three decimals, as the
// field gives it. The files themselves are written only when a run stops
// within a point, for inspection.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/fixed_text.h"
#include "core/output.h"
#include "model/hydrograph.h"

namespace ruven {

// "TMP-RUVE.T" followed by the digits of i.
std::string exchange_file_name(int i);

// One method's flood hydrograph of one rainfall.
struct ExchangeEntry {
  FixedText<11> name;
  std::vector<float> q;  // m3/s, as computed
  std::int32_t peak_ordinate = 0;
  float peak_flow = 0.0f;
};

// The value a discharge has once written as F10.3 and read back; none when
// the field cannot hold it (a million m3/s or more, below -99999.999, or not
// a number), which the file shows as asterisks.
std::optional<float> exchange_value(float value);

// The entries of one rainfall as the drawings take them, with the line codes
// and colours of the point's unit hydrographs (the methods' order is the
// same); false when a value does not fit its field.
bool exchange_hydrographs(const std::vector<ExchangeEntry>& entries, const HydrographSet& units, HydrographSet& floods);

// The entries as the file holds them.
void write_exchange_entries(Sink& file, const std::vector<ExchangeEntry>& entries);

}  // namespace ruven

#include "report/exchange_file.h"

#include <array>
#include <bit>
#include <cstdint>

#include "core/decimal.h"
#include "core/fields.h"
#include "core/format.h"
#include "core/number_text.h"

namespace ruven {

namespace {

const Layout kHeader = Layout("(2I5,F10.3,5X,A11)");
const Layout kOrdinates = Layout("(10F10.3)");
constexpr int kWidth = 10;
constexpr int kDecimals = 3;

}  // namespace

std::string exchange_file_name(int i) {
  std::array<char, 5> digits{};
  int e = integer_text(i, digits, 5, 0);
  return "TMP-RUVE.T" + std::string(digits.data(), static_cast<std::size_t>(e));
}

namespace {

// The value of an F10.3 field written and read back, for |v| < 10^4, where
// all three decimals are kept: |v| * 1000 rounded halfway away from zero
// (the field's rounding, on the exact binary value), then read as the
// nearest float to that many thousandths; a value that rounds to zero is
// written without its sign. False for any other value.
bool exchange_value_below_ten_thousand(float value, float& read) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  const std::uint32_t biased = (bits >> 23) & 0xffu;
  if (biased >= 150) return false;  // |v| >= 2^23, or not finite
  const std::uint64_t mantissa = (bits & 0x7fffffu) | (biased != 0 ? 0x800000u : 0u);
  int shift = 150 - static_cast<int>(biased);
  if (shift > 63) shift = 63;
  if ((mantissa >> shift) >= 10000u) return false;
  const std::uint64_t q = (mantissa * 1000u + (std::uint64_t{1} << (shift - 1))) >> shift;
  const float v = static_cast<float>(q) / 1000.0f;  // q < 10^7: exact, and one rounding
  read = (bits >> 31) != 0 && q != 0 ? -v : v;
  return true;
}

}  // namespace

std::optional<float> exchange_value(float value) {
  if (float read = 0.0f; exchange_value_below_ten_thousand(value, read)) return read;
  // The field as the file has it, converted the way the ordinates are.
  static const fields::RealFields kField(kWidth, kDecimals);
  std::array<char, kWidth + fields::kPad> field{};
  kField.put(field.data(), value);
  const std::string_view text(field.data(), kWidth);
  if (text[0] == '*') return std::nullopt;  // a field that cannot hold the value is all asterisks
  float read = 0.0f;
  decimal::parse_written_field(text, kDecimals, read);  // a field as F10.3 writes it always reads back
  return read;
}

bool exchange_hydrographs(const std::vector<ExchangeEntry>& entries, const HydrographSet& units,
                          HydrographSet& floods) {
  floods.count = 0;
  for (const ExchangeEntry& e : entries) {
    if (floods.count == kMaxHydrographs) break;
    const std::size_t slot = static_cast<std::size_t>(floods.count);
    floods.count += 1;
    std::optional<float> peak = exchange_value(e.peak_flow);
    if (!peak) return false;
    const std::size_t n = e.q.size() < kMaxFloodOrdinates ? e.q.size() : kMaxFloodOrdinates;
    floods.ordinate_count[slot] = static_cast<std::int32_t>(n);
    floods.peak_ordinate[slot] = e.peak_ordinate;
    floods.peak_flow[slot] = *peak;
    floods.method_name[slot] = e.name;
    floods.line_code[slot] = units.line_code[slot];
    floods.colour[slot] = units.colour[slot];
    for (std::size_t k = 0; k < n; ++k) {
      std::optional<float> v = exchange_value(e.q[k]);
      if (!v) return false;
      floods.ordinates[slot][k] = *v;
    }
  }
  return true;
}

void write_exchange_entries(Sink& file, const std::vector<ExchangeEntry>& entries) {
  for (const ExchangeEntry& e : entries) {
    write_record(file, kHeader, {static_cast<std::int32_t>(e.q.size()), e.peak_ordinate, e.peak_flow, e.name.view()});
    write_record(file, kOrdinates, ItemList().add_reals(e.q));
  }
}

}  // namespace ruven

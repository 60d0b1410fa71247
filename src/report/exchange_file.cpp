#include "report/exchange_file.h"

#include <array>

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

std::optional<float> exchange_value(float value) {
  std::array<char, kWidth> field{};
  put_real(field.data(), value, kWidth, kDecimals);
  const std::string_view text(field.data(), field.size());
  if (text.find('*') != std::string_view::npos) return std::nullopt;
  float read = 0.0f;
  if (decimal::parse_written_field(text, kDecimals, read) || decimal::parse_fixed(text, read)) return read;
  return std::nullopt;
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
    write_record(file, kHeader,
                 {static_cast<std::int32_t>(e.q.size()), e.peak_ordinate, e.peak_flow, e.name.view()});
    write_record(file, kOrdinates, ItemList().add_reals(e.q));
  }
}

}  // namespace ruven

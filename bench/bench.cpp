// Timing of the formatting core, the convolution, the read-back of a field,
// the number texts of the drawing script and whole points of a maximal deck
// (Google Benchmark).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/decimal.h"
#include "core/fields.h"
#include "core/fmath.h"
#include "core/format.h"
#include "core/number_text.h"
#include "deck_generator.h"
#include "driver/run.h"
#include "synthesis/convolution.h"

namespace {

// A sink that only counts bytes, so the benchmark times the formatting.
class NullSink : public ruven::Sink {
 public:
  void put_record(std::string_view bytes, bool) override { bytes_ += bytes.size(); }
  std::size_t bytes_ = 0;
};

void BM_RealField(benchmark::State& state) {
  std::string out;
  float v = 0.0f;
  for (auto _ : state) {
    out.clear();
    ruven::format_real(out, v, 8, 2);
    v += 0.37f;
    if (v > 99999.0f) v = 0.0f;
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RealField);

void BM_IntField(benchmark::State& state) {
  std::string out;
  std::int32_t v = 0;
  for (auto _ : state) {
    out.clear();
    ruven::format_int(out, v++, 5);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IntField);

void BM_Line12F8(benchmark::State& state) {
  static const ruven::Layout layout("(12F8.2)");
  std::vector<ruven::Item> items;
  for (int i = 0; i < 12; ++i) items.emplace_back(123.456f * static_cast<float>(i + 1));
  NullSink sink;
  for (auto _ : state) ruven::write_record(sink, layout, items);
  state.SetItemsProcessed(state.iterations() * 12);
}
BENCHMARK(BM_Line12F8);

// A whole flood hydrograph as the report writes it: 380 ordinates rising
// from 0 to about 2,000 m3/s and falling back, twelve F8.2 fields to a line,
// so that the fields have every number of integer digits.
void BM_Hydrograph12F8(benchmark::State& state) {
  static const ruven::Layout layout("(12F8.2)");
  ruven::ItemList items;
  for (int n = 0; n < 380; ++n) {
    float t = static_cast<float>(n) / 40.0f;
    items.add(2000.0f * t * t * t * ruven::fm::exp(-1.5f * t));
  }
  NullSink sink;
  for (auto _ : state) ruven::write_record(sink, layout, items);
  state.SetItemsProcessed(state.iterations() * 380);
}
BENCHMARK(BM_Hydrograph12F8);

// The same hydrograph as the report passes it: one item that refers to the
// array of ordinates.
void BM_Hydrograph12F8Run(benchmark::State& state) {
  static const ruven::Layout layout("(12F8.2)");
  std::vector<float> q;
  for (int n = 0; n < 380; ++n) {
    float t = static_cast<float>(n) / 40.0f;
    q.push_back(2000.0f * t * t * t * ruven::fm::exp(-1.5f * t));
  }
  ruven::ItemList items;
  items.add_reals(q);
  NullSink sink;
  for (auto _ : state) ruven::write_record(sink, layout, items);
  state.SetItemsProcessed(state.iterations() * 380);
}
BENCHMARK(BM_Hydrograph12F8Run);

// The F8.2 conversions of the same ordinates alone, side by side in one
// buffer: what formatting the hydrograph costs at least.
void BM_Hydrograph12F8Fields(benchmark::State& state) {
  std::vector<float> q;
  for (int n = 0; n < 380; ++n) {
    float t = static_cast<float>(n) / 40.0f;
    q.push_back(2000.0f * t * t * t * ruven::fm::exp(-1.5f * t));
  }
  std::vector<char> buffer(380 * 8 + ruven::fields::kPad);
  const ruven::fields::RealFields fields(8, 2);
  for (auto _ : state) {
    char* at = buffer.data();
    for (float v : q) {
      fields.put(at, v);
      at += 8;
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(state.iterations() * 380);
}
BENCHMARK(BM_Hydrograph12F8Fields);

// Lines of literals and a few fields: a row of the rational method's table
// and a line of the summary, single items each.
void BM_MixedLines(benchmark::State& state) {
  static const ruven::Layout row("(8X,I5,F12.2,F10.2,F9.2,3F11.2,F12.2)");
  static const ruven::Layout summary("(5X,A11,10F10.2)");
  const std::vector<ruven::Item> row_items = {12, 3.5f, 12.25f, 0.62f, 45.5f, 120.75f, 1234.5f, 987.25f};
  std::vector<ruven::Item> summary_items = {"NAKAYASU   "};
  for (int i = 0; i < 10; ++i) summary_items.emplace_back(100.0f + 37.25f * static_cast<float>(i));
  NullSink sink;
  for (auto _ : state) {
    ruven::write_record(sink, row, row_items);
    ruven::write_record(sink, summary, summary_items);
  }
  state.SetItemsProcessed(state.iterations() * 18);
}
BENCHMARK(BM_MixedLines);

// A line of the drawing script passed character by character (80A1), and a
// line of an exchange text (10F10.3 of an array).
void BM_ScriptAndExchangeLines(benchmark::State& state) {
  static const ruven::Layout text("(\"TEXT \",80A1)");
  static const ruven::Layout exchange("(10F10.3)");
  const std::string words = "25.000,150.000 2.5 0 PEAK DISCHARGE = 1234.56 C.M.S";
  std::vector<float> values;
  for (int i = 0; i < 10; ++i) values.push_back(12.345f * static_cast<float>(i + 1));
  ruven::ItemList text_items;
  text_items.add_characters(words);
  ruven::ItemList exchange_items;
  exchange_items.add_reals(values);
  NullSink sink;
  for (auto _ : state) {
    ruven::write_record(sink, text, text_items);
    ruven::write_record(sink, exchange, exchange_items);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_ScriptAndExchangeLines);

// The convolution of one design rainfall (240 steps) with a unit hydrograph
// of 100 ordinates: 24,000 products into 339 ordinates.
void BM_Convolution(benchmark::State& state) {
  std::vector<float> u(100);
  std::vector<float> e(240);
  for (std::size_t m = 0; m < u.size(); ++m)
    u[m] = 9.0f * static_cast<float>(m + 1) / (1.0f + 0.01f * static_cast<float>(m * m));
  for (std::size_t k = 0; k < e.size(); ++k) e[k] = 40.0f / (1.0f + 0.05f * static_cast<float>(k));
  std::vector<float> q(u.size() + e.size() - 1);
  for (auto _ : state) {
    ruven::convolve_ordinates(u, e, q);
    benchmark::DoNotOptimize(q.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(u.size() * e.size()));
}
BENCHMARK(BM_Convolution);

// Reading back an exchange-file value (an F10.3 field).
void BM_ParseField(benchmark::State& state) {
  std::vector<std::string> fields;
  for (int i = 0; i < 1024; ++i) {
    std::string f;
    ruven::format_real(f, 0.731f * static_cast<float>(i * i % 5000), 10, 3);
    fields.push_back(f);
  }
  std::size_t i = 0;
  float v = 0.0f;
  for (auto _ : state) {
    const std::string& field = fields[i++ & 1023];
    if (!ruven::decimal::parse_written_field(field, 3, v)) ruven::decimal::parse_fixed(field, v);
    benchmark::DoNotOptimize(v);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseField);

// A coordinate of the drawing script (number_text with 3 decimals).
void BM_NumberText(benchmark::State& state) {
  float v = 0.0f;
  for (auto _ : state) {
    std::string s = ruven::number_string(v, 3);
    benchmark::DoNotOptimize(s.data());
    v += 0.37f;
    if (v > 250.0f) v = 0.0f;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumberText);

// One whole point of the maximal deck (ten rainfalls of 240 steps, eight
// unit-hydrograph methods), output files included.
void BM_WholePoint(benchmark::State& state) {
  char tmpl[] = "/tmp/ruven-bench-XXXXXX";
  if (mkdtemp(tmpl) == nullptr) std::abort();
  std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(tmpl);
  std::string deck = ruven::bench::maximal_deck(1, 7);
  std::FILE* f = std::fopen("MAX.DAT", "wb");
  std::fwrite(deck.data(), 1, deck.size(), f);
  std::fclose(f);
  ruven::RunOptions options;
  options.date = ruven::RunDate{2026, 12, 17};
  options.batch = true;
  options.decks = {"MAX"};
  for (auto _ : state) {
    ruven::Console console(nullptr, nullptr);
    if (ruven::run(console, options) != 0) state.SkipWithError("the deck stopped");
  }
  state.SetItemsProcessed(state.iterations());
  std::filesystem::current_path(old);
  std::filesystem::remove_all(tmpl);
}
BENCHMARK(BM_WholePoint)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

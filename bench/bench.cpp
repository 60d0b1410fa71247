// Timing of the formatting core, the convolution and whole points of a
// maximal deck (Google Benchmark).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/format.h"
#include "deck_generator.h"
#include "driver/run.h"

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

// libFuzzer target: the whole program on an arbitrary input deck. Every input
// is a fresh run (a fresh run context) of one deck in batch mode, in a
// temporary folder that holds the deck, its output files and the exchange
// files. A stop unwinds to run(); nothing may call exit() or keep state.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "driver/run.h"

namespace {

bool enter_work_folder() {
  char tmpl[] = "/tmp/ruven-fuzz-XXXXXX";
  if (mkdtemp(tmpl) == nullptr) return false;
  return chdir(tmpl) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = enter_work_folder();
  if (!ready) std::abort();
  std::FILE* deck = std::fopen("FUZZ.DAT", "wb");
  if (deck == nullptr) std::abort();
  if (size > 0) std::fwrite(data, 1, size, deck);
  std::fclose(deck);

  ruven::Console console(nullptr, nullptr);
  ruven::RunOptions options;
  options.date = ruven::RunDate{2026, 12, 17};
  options.batch = true;
  options.decks = {"FUZZ"};
  ruven::run(console, options);
  return 0;
}

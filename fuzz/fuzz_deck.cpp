// libFuzzer targets: the whole program on arbitrary input decks. Every input
// is a fresh run (a fresh run context) in batch mode, in a temporary folder
// that holds the decks, their output files and the exchange files, with the
// files beside (CSV tables, report page, workbook). A stop unwinds to run();
// nothing may call exit() or keep state.
//
// fuzz_deck runs the input as one deck. fuzz_decks_side_by_side (this file
// built with RUVEN_FUZZ_DECKS=4) runs four decks side by side on four
// threads, as `ruven --jobs 4 FUZZ1 FUZZ2 FUZZ3 FUZZ4` does: the input cut at
// the bytes 0x1E into decks, taken again from the first when there are fewer
// pieces than decks (an input without 0x1E is one deck four times). What the
// threads share (the converters of the Korean texts, the folder's lock, the
// threads kept for the next task) is then used at once by several decks.
//
// The run works in the current folder (the exchange files live there), so the
// target enters the temporary folder for the run only and returns afterwards:
// libFuzzer's own paths (corpus, artifacts) may be relative to where it was
// started. The folder is emptied after every input, so no file of one input
// is seen by the next, and removed when the fuzzer ends.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "driver/run.h"
#include "report/workbook.h"

namespace {

#ifndef RUVEN_FUZZ_DECKS
#define RUVEN_FUZZ_DECKS 1
#endif
constexpr int kDecks = RUVEN_FUZZ_DECKS;

std::string& work_folder() {
  static std::string folder;
  return folder;
}

void empty_work_folder() {
  DIR* dir = opendir(work_folder().c_str());
  if (dir == nullptr) return;
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    unlink((work_folder() + "/" + name).c_str());
  }
  closedir(dir);
}

void remove_work_folder() {
  empty_work_folder();
  rmdir(work_folder().c_str());
}

bool make_work_folder() {
  char tmpl[] = "/tmp/ruven-fuzz-XXXXXX";
  if (mkdtemp(tmpl) == nullptr) return false;
  work_folder() = tmpl;
  std::atexit(remove_work_folder);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = make_work_folder();
  if (!ready) std::abort();
  int home = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (home < 0 || chdir(work_folder().c_str()) != 0) std::abort();

  // The decks: the input whole, or its pieces between the bytes 0x1E.
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> pieces;
  if (kDecks == 1) {
    pieces.push_back(input);
  } else {
    for (std::size_t from = 0;;) {
      const std::size_t cut = input.find('\x1E', from);
      pieces.push_back(input.substr(from, cut == std::string_view::npos ? std::string_view::npos : cut - from));
      if (cut == std::string_view::npos) break;
      from = cut + 1;
    }
  }
  std::vector<std::string> names;
  for (int k = 0; k < kDecks; ++k) {
    names.push_back(kDecks == 1 ? std::string("FUZZ") : "FUZZ" + std::to_string(k + 1));
    const std::string_view piece = pieces[static_cast<std::size_t>(k) % pieces.size()];
    std::FILE* deck = std::fopen((names.back() + ".DAT").c_str(), "wb");
    if (deck == nullptr) std::abort();
    if (!piece.empty()) std::fwrite(piece.data(), 1, piece.size(), deck);
    std::fclose(deck);
  }
  {
    ruven::Console console(nullptr, nullptr);
    ruven::RunOptions options;
    options.date = ruven::RunDate{2026, 12, 17};
    options.batch = true;
    options.decks = names;
    if (kDecks > 1) {
      options.jobs = kDecks;
      options.jobs_given = true;
    }
    // The files beside too (tables, page, workbook), so their writers meet
    // every deck, stopped ones included.
    options.side.csv = true;
    options.side.page = true;
    options.side.workbook = ruven::workbook_built();
    ruven::run(console, options);
  }
  empty_work_folder();

  if (fchdir(home) != 0) std::abort();
  close(home);
  return 0;
}

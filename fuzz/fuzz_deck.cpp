// libFuzzer target: the whole program on an arbitrary input deck. Every input
// is a fresh run (a fresh run context) of one deck in batch mode, in a
// temporary folder that holds the deck, its output files and the exchange
// files, with the CSV tables of --csv. A stop unwinds to run(); nothing may
// call exit() or keep state.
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

#include "driver/run.h"
#include "report/workbook.h"

namespace {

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

  std::FILE* deck = std::fopen("FUZZ.DAT", "wb");
  if (deck == nullptr) std::abort();
  if (size > 0) std::fwrite(data, 1, size, deck);
  std::fclose(deck);
  {
    ruven::Console console(nullptr, nullptr);
    ruven::RunOptions options;
    options.date = ruven::RunDate{2026, 12, 17};
    options.batch = true;
    options.decks = {"FUZZ"};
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

#include "driver/python/deck_run.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <system_error>
#include <thread>

#include "core/messages.h"
#include "core/output.h"
#include "core/platform.h"
#include "core/stop.h"

#if defined(__linux__)
#include <sched.h>
#include <unistd.h>
#endif

namespace ruven::python {

namespace {

namespace fs = std::filesystem;

// The dialogue's limit of a typed deck name (bytes).
constexpr std::size_t kTypedNameLimit = 50;

// The console of a run in memory. The records the run writes while it
// handles its stop (everything from the stop's messages to "Stop - Program
// terminated.") are also kept as the stop's lines: the run shows them from
// inside its handler of the stop, where an exception is being handled, and
// shows nothing else there.
class KeptConsole : public Console {
 public:
  KeptConsole() : Console(nullptr, nullptr) { capture(&text_); }

  void put_record(std::string_view bytes, bool hold_open) override {
    if (std::current_exception() != nullptr && bytes.size() > 1) stop_lines_.emplace_back(bytes.substr(1));
    Console::put_record(bytes, hold_open);
  }

  std::string& text() { return text_; }
  std::vector<std::string>& stop_lines() { return stop_lines_; }

 private:
  std::string text_;
  std::vector<std::string> stop_lines_;
};

// A stop found before the run started: its message lines, as the console
// would show them (without the carriage-control bytes and empty lines).
DeckOutcome refused(const std::vector<Record>& records) {
  DeckOutcome out;
  out.exit_status = 1;
  for (const Record& r : records) {
    if (r.bytes.size() > 1) out.stop_lines.push_back(r.bytes.substr(1));
  }
  return out;
}

DeckOutcome refused_line(Msg id, std::initializer_list<Item> items) {
  DeckOutcome out;
  out.exit_status = 1;
  out.stop_lines.push_back(message_line(id, items));
  return out;
}

// The run of `typed` in the current folder of the calling thread.
DeckOutcome run_typed(const DeckRequest& request, const std::string& typed) {
  RunOptions options;
  options.date = request.date;
  options.batch = true;
  options.decks = {typed};
  options.cad_answer = request.cad_answer;
  options.strict = request.strict;
  options.durations = request.durations;
  options.depths_file = request.depths_file;
  options.interrupt = request.interrupt;
  if (request.write_files) options.side = request.side;
  DeckOutcome out;
  options.deck_results = [&out](const RunResults& results) { out.results = results; };
  KeptConsole console;
  out.exit_status = run(console, options);
  out.console = std::move(console.text());
  out.stop_lines = std::move(console.stop_lines());
  return out;
}

// Why a thread could not work in a folder: the system's error number (0:
// it could), and whether it was the thread's own current folder that was
// refused rather than the folder.
struct FolderFailure {
  int error = 0;
  bool own_folder = false;
};

// Runs `work` in a new thread whose current folder is `folder`, its own: the
// process's current folder and that of every other thread stay as they are.
// On a failure `work` is not run.
template <class Work>
FolderFailure in_own_folder(const std::string& folder, Work work) {
  FolderFailure failure;
  std::exception_ptr thrown;
  std::thread worker([&] {
#if defined(__linux__)
    if (unshare(CLONE_FS) != 0) {
      failure = {errno, true};
      return;
    }
    if (chdir(folder.c_str()) != 0) {
      failure = {errno, false};
      return;
    }
    try {
      work();
    } catch (...) {
      thrown = std::current_exception();
    }
#else
    failure = {ENOSYS, true};
#endif
  });
  worker.join();
  if (thrown) std::rethrow_exception(thrown);
  return failure;
}

// The message of a failure to work in `folder`.
DeckOutcome folder_refused(const FolderFailure& failure, const std::string& folder) {
  if (failure.own_folder) return refused_line(Msg::LibraryOwnFolder, {platform::reason(failure.error)});
  return refused_line(Msg::LibraryDeckFolder, {folder, platform::reason(failure.error)});
}

// A path the run can use from another current folder.
std::string absolute(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(path), ec);
  return ec ? path : p.string();
}

// The deck's folder ("." when the path names none) and its last component.
std::pair<std::string, std::string> split_path(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The deck file a typed name opens: its base up to the first period, ".DAT"
// over the next four bytes, the rest kept ("RIVER" and "RIVER.TXT" open
// RIVER.DAT, "ABC.DATA" opens ABC.DATA).
std::string deck_file_name(const std::string& name) {
  std::size_t end = name.find('.');
  if (end == std::string::npos) {
    const std::size_t last = name.find_last_not_of(' ');
    end = last == std::string::npos ? 0 : last + 1;
  }
  std::string file = name.substr(0, end) + ".DAT";
  if (end + 4 < name.size()) file += name.substr(end + 4);
  return file;
}

// A run that writes no files: in a new private folder under TMPDIR, with a
// copy of the deck, removed with everything in it afterwards.
DeckOutcome run_in_scratch(DeckRequest request) {
  const auto [folder, name] = split_path(request.path);
  const std::string deck = (folder == "." ? std::string() : folder + "/") + deck_file_name(name);
  std::string content;
  int error = platform::read_regular_file(deck, content);
  if (error == ENOENT) {
    // As the run does: a file differing only in letter case, when it is the
    // only one.
    const std::vector<std::string> others = platform::names_differing_in_case(deck);
    if (others.size() == 1) error = platform::read_regular_file(others.front(), content);
  }
  if (error == platform::kNotRegular) {
    const Item items[] = {Item(deck)};
    return refused(message_records(Msg::DeckNotRegular, items));
  }
  if (error != 0) {
    const std::string why = platform::reason(error);
    const Item items[] = {Item(deck), Item(why)};
    return refused(message_records(Msg::DeckNotFound, items));
  }

  const char* tmp = std::getenv("TMPDIR");
  const std::string base = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
  std::string scratch = base + "/ruven-XXXXXX";
#if defined(__linux__)
  if (mkdtemp(scratch.data()) == nullptr) {
    return refused_line(Msg::LibraryScratchFolder, {base, platform::reason(errno)});
  }
#else
  return refused_line(Msg::LibraryOwnFolder, {platform::reason(ENOSYS)});
#endif
  DeckOutcome out;
  try {
    std::FILE* file = nullptr;
    const std::string copy = scratch + "/" + deck_file_name(name);
    error = platform::create_fresh(copy, file);
    if (error == 0) {
      if (std::fwrite(content.data(), 1, content.size(), file) != content.size()) error = errno;
      if (std::fclose(file) != 0 && error == 0) error = errno;
    }
    if (error != 0) {
      out = refused_line(Msg::LibraryScratchFolder, {base, platform::reason(error)});
    } else {
      if (request.depths_file) request.depths_file = absolute(*request.depths_file);
      const FolderFailure failure = in_own_folder(scratch, [&, typed = name] { out = run_typed(request, typed); });
      if (failure.error != 0) out = folder_refused(failure, scratch);
    }
  } catch (...) {
    std::error_code ec;
    fs::remove_all(scratch, ec);
    throw;
  }
  std::error_code ec;
  fs::remove_all(scratch, ec);
  return out;
}

}  // namespace

bool fits_typed_name(const std::string& typed) {
  const std::size_t slash = typed.rfind('/');
  const std::size_t period = typed.find('.', slash == std::string::npos ? 0 : slash + 1);
  const std::size_t last = typed.find_last_not_of(' ');
  const std::size_t length = last == std::string::npos ? 0 : last + 1;
  const std::size_t base_end = period != std::string::npos ? period : length;
  return length <= kTypedNameLimit && base_end + 4 <= kTypedNameLimit;
}

DeckOutcome run_deck(const DeckRequest& request) {
  if (!request.write_files) return run_in_scratch(request);
  if (fits_typed_name(request.path)) return run_typed(request, request.path);
  // Too long to be typed: run in the deck's folder under its own name.
  const auto [folder, name] = split_path(request.path);
  DeckRequest in_folder = request;
  if (in_folder.depths_file) in_folder.depths_file = absolute(*in_folder.depths_file);
  DeckOutcome out;
  const FolderFailure failure = in_own_folder(folder, [&, typed = name] { out = run_typed(in_folder, typed); });
  return failure.error != 0 ? folder_refused(failure, folder) : out;
}

}  // namespace ruven::python

// ruven-view: pictures of the drawings of ruven drawing scripts.
//
//   ruven-view [--html] [--paper] [--inch-linetypes] SCRIPT...
//
// Each SCRIPT is a drawing script (RIVER.SCR) or a deck's name (RIVER,
// RIVER.DAT), whose script is found as ruven names it (script_name_for).
// Replays every script and writes one SVG per saved drawing next to it,
// named after the last component of the drawing's name (RIVERA.svg,
// RIVERAB.svg, ...). With --html it also writes DECK.html: the project title
// and, per calculation point, the peaks of the summary file (DECK.SUM next to
// the script) and the drawings inline. --paper draws the pictures and the
// page on the paper palette. Warnings about lines it cannot replay go to
// standard error; the rest is still drawn. A script that fails is named and
// the next one is still drawn.
//
// Exit status: 0 when the pictures of every script are written (warnings or
// not), 1 when a script cannot be read, a picture cannot be written, a
// drawing is larger than the viewer draws or memory runs out, for any of
// the scripts; 2 for a wrong command line.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/messages.h"
#include "core/platform.h"
#include "view/deck.h"
#include "view/encoding.h"
#include "view/file_names.h"
#include "view/files.h"
#include "view/html.h"
#include "view/summary.h"

namespace {

namespace fs = std::filesystem;
using namespace ruven::view;
using ruven::message_line;
using ruven::Msg;

constexpr const char* kUsage =
    "Usage: ruven-view [OPTION]... SCRIPT...\n"
    "Pictures of ruven's drawing scripts: one SVG per drawing of each script, next to it.\n"
    "A SCRIPT is DECK.SCR or the deck's name (DECK, DECK.DAT: the script is DECK.SCR).\n"
    "\n"
    "Options:\n"
    "  --html            also write DECK.html with the summary peaks and the drawings\n"
    "  --paper           colours for white paper: yellow and cyan darkened, texts black,\n"
    "                    grid light\n"
    "  --inch-linetypes  dash patterns in inches whatever the script's LTSCALE\n"
    "                    (a script for CAD versions before 14, LTSCALE 10, gets them anyway)\n"
    "  --help            show this text and exit\n"
    "  --version         show the version and exit\n"
    "\n"
    "Exit status: 0 when every script was drawn, 1 when one could not be, 2 for a wrong\n"
    "command line.\n";

constexpr const char* kVersion = "ruven-view 3.0 (pictures of the drawing scripts)\n";

// The list of written files on standard output. When standard output can no
// longer be written (a closed pipe, a full disk) the list is given up
// silently: the pictures matter, not their list.
void list_written(const std::string& path) {
  static bool given_up = false;
  if (given_up) return;
  const std::string line = path + "\n";
  if (std::fwrite(line.data(), 1, line.size(), stdout) != line.size() || std::fflush(stdout) != 0) given_up = true;
}

// The summary file beside the script: the deck's base name with the
// extension's first three letters SCR turned into SUM, keeping their case
// (RIVER.SCR gives RIVER.SUM, ABC.SCRA gives ABC.SUMA).
fs::path summary_path(const fs::path& script) {
  std::string file = script.filename().string();
  std::size_t dot = file.find('.');
  if (dot == std::string::npos || file.size() < dot + 4)
    return script.parent_path() / ((dot == std::string::npos ? file : file.substr(0, dot)) + ".SUM");
  const char* sum = "SUM";
  for (int i = 0; i < 3; ++i) {
    char& c = file[dot + 1 + i];
    bool lower = c >= 'a' && c <= 'z';
    c = lower ? static_cast<char>(sum[i] - 'A' + 'a') : sum[i];
  }
  return script.parent_path() / file;
}

// The deck's name for the page: the script's file name up to its first dot,
// in the safe set of file names (the drawing names it is compared with are).
std::string deck_stem(const fs::path& script) {
  std::string file = script.filename().string();
  return safe_file_name(file.substr(0, file.find('.')));
}

struct ViewOptions {
  bool html = false;
  SvgOptions svg;
};

// The scripts of one run. Files written for one script and then again for
// another (ABC.SCR and ABC.SCRA draw the same drawing names and the same
// page) are replaced, and the run says so.
//
// A name from the command line (a script's, and the names of the summary and
// the files made from it) reaches the terminal in a message with its control
// bytes blanked (terminal_text): an escape sequence or a carriage return in
// a file name would act on the terminal. The list of written files on
// standard output keeps the names as they are, so that it names the files.
class Run {
 public:
  explicit Run(const ViewOptions& options) : options_(options) {}

  // Views one script; false when it failed (the message has been given).
  bool view(const fs::path& script_path) {
    script_ = terminal_text(script_path.string());
    try {
      return view_script(script_path);
    } catch (const std::bad_alloc&) {
      std::cerr << "ruven-view: not enough memory for the pictures of " << script_ << "\n";
      return false;
    }
  }

 private:
  // Writes one file beside the script and lists it; says why when it fails.
  bool write_beside(const fs::path& folder, const std::string& name, std::string_view content) {
    fs::path target = folder / name;
    if (std::optional<std::string> reason = write_file_replacing(folder, name, content)) {
      std::cerr << "ruven-view: cannot write " << terminal_text(target.string()) << ": " << *reason << "\n";
      return false;
    }
    std::error_code error;
    fs::path absolute = fs::absolute(target, error).lexically_normal();
    auto [at, fresh] = written_by_.try_emplace(error ? target.string() : absolute.string(), script_);
    if (!fresh && at->second != script_) {
      std::cerr << "ruven-view: " << terminal_text(target.string()) << " of " << script_
                << " replaces the one written for " << at->second << "\n";
      at->second = script_;
    }
    list_written(target.string());
    return true;
  }

  bool view_script(const fs::path& script_path) {
    ReadFile script_file = read_whole_file(script_path);
    if (!script_file.bytes) {
      std::cerr << "ruven-view: " << message_line(Msg::ViewScriptNotRead, {script_, script_file.reason}) << "\n";
      return false;
    }
    const fs::path folder = script_path.parent_path();
    const std::string stem = deck_stem(script_path);
    if (options_.html && stem.empty()) {
      std::cerr << "ruven-view: the script's name " << terminal_text(script_path.filename().string())
                << " gives no name for the page\n";
      return false;
    }

    DeckOptions options;
    options.svg = options_.svg;
    options.page = options_.html;
    // The script's name as the warnings name it.
    ScriptSource script(terminal_text(script_path.filename().string()), *script_file.bytes);
    script_file.bytes.reset();
    DeckPictures pictures = draw_deck(
        script, options,
        [&](const std::string& file, const std::string& svg) { return write_beside(folder, file, svg); }, std::cerr);
    if (pictures.stopped) return false;
    bool failed = pictures.failed;

    if (options_.html) {
      fs::path sum = summary_path(script_path);
      const std::string sum_name = terminal_text(sum.filename().string());
      std::optional<Summary> summary;
      std::string note;
      ReadFile sum_file = read_whole_file(sum);
      if (sum_file.bytes) {
        summary = read_summary(*sum_file.bytes, sum_name, std::cerr);
      } else {
        note = message_line(Msg::ViewSummaryNotRead, {sum_name, sum_file.reason});
        std::cerr << "ruven-view: " << note << "\n";
      }
      std::string page = render_html(stem, summary, pictures.page, note, options_.svg.palette);
      if (!write_beside(folder, stem + ".html", page)) failed = true;
    }
    return !failed;
  }

  const ViewOptions& options_;
  std::string script_;                                       // the script being viewed, as named in messages
  std::unordered_map<std::string, std::string> written_by_;  // file written -> its script
};

}  // namespace

int main(int argc, char** argv) {
  // Descriptors 0, 1 and 2 open before any file is: a descriptor left closed
  // by the caller would otherwise be handed to the first file opened, and the
  // list of written files or the warnings would land in a picture. A closed
  // pipe on standard output is met as a failed write, not a signal.
  ruven::platform::prepare_process();

  ViewOptions options;
  std::vector<std::string> names;
  bool only_scripts = false;
  bool help = false;
  bool version = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (only_scripts || a.size() < 2 || a[0] != '-') {
      names.push_back(a);
    } else if (a == "--") {
      only_scripts = true;
    } else if (a == "--html") {
      options.html = true;
    } else if (a == "--paper") {
      options.svg.palette = Palette::Paper;
    } else if (a == "--inch-linetypes") {
      options.svg.inch_linetypes = true;
    } else if (a == "--help" || a == "-h") {
      help = true;
    } else if (a == "--version") {
      version = true;
    } else {
      std::cerr << "ruven-view: unknown option: " << terminal_text(a)
                << "\nTry 'ruven-view --help' for more information.\n";
      return 2;
    }
  }
  // As ruven: --help wins over --version, and either ends the run at once.
  if (help || version) {
    std::cout << (help ? kUsage : kVersion) << std::flush;
    return std::cout ? 0 : 1;
  }
  if (names.empty()) {
    std::cerr << "ruven-view: no script named\nTry 'ruven-view --help' for more information.\n";
    return 2;
  }

  // Each script once, in the order first named (RIVER and RIVER.SCR are one).
  Run run(options);
  std::unordered_set<std::string> seen;
  bool failed = false;
  for (const std::string& name : names) {
    fs::path script = script_name_for(name);
    std::error_code error;
    fs::path absolute = fs::absolute(script, error).lexically_normal();
    if (!seen.insert(error ? script.string() : absolute.string()).second) continue;
    if (!run.view(script)) failed = true;
  }
  return failed ? 1 : 0;
}

// ruven-view: pictures of the drawings of a ruven drawing script.
//
//   ruven-view [--html] [--inch-linetypes] DECK.SCR
//
// Replays the script and writes one SVG per saved drawing next to the
// script, named after the last component of the drawing's name (RIVERA.svg,
// RIVERAB.svg, ...). With --html it also writes DECK.html: the project title
// and, per calculation point, the peaks of the summary file (DECK.SUM next to
// the script) and the drawings inline. Warnings about lines it cannot replay
// go to standard error; the rest is still drawn.
//
// Exit status: 0 when the pictures are written (warnings or not), 1 when the
// script cannot be read, a picture cannot be written, a drawing is larger
// than the viewer draws or memory runs out, 2 for a wrong command line.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "view/deck.h"
#include "view/file_names.h"
#include "view/files.h"
#include "view/html.h"
#include "view/summary.h"

namespace {

namespace fs = std::filesystem;
using namespace ruven::view;

constexpr const char* kUsage =
    "usage: ruven-view [--html] [--inch-linetypes] DECK.SCR\n"
    "  writes one SVG picture per drawing of the script next to it;\n"
    "  --html            also writes DECK.html with the summary peaks and the drawings\n"
    "  --inch-linetypes  dash patterns in inches (for scripts made for CAD versions before 14)\n";

// Descriptors 0, 1 and 2 open before any file is: a descriptor left closed by
// the caller would otherwise be handed to the first file opened, and the
// list of written files or the warnings would land in a picture.
bool open_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    int null = ::open("/dev/null", O_RDWR);
    if (null != fd) return false;
  }
  return true;
}

// The list of written files on standard output. When standard output can no
// longer be written (a closed pipe, a full disk) the list is given up
// silently: the pictures matter, not their list.
void list_written(const std::string& path) {
  static bool given_up = false;
  std::string line = path + "\n";
  std::string_view rest = line;
  while (!given_up && !rest.empty()) {
    ssize_t n = ::write(STDOUT_FILENO, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) given_up = true;
    if (n > 0) rest.remove_prefix(static_cast<std::size_t>(n));
  }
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

// Writes one file beside the script and lists it; says why when it fails.
bool write_beside(const fs::path& folder, const std::string& name, std::string_view content) {
  fs::path target = folder / name;
  if (std::optional<std::string> reason = write_file_replacing(folder, name, content)) {
    std::cerr << "ruven-view: cannot write " << target.string() << ": " << *reason << "\n";
    return false;
  }
  list_written(target.string());
  return true;
}

int view(bool html, const SvgOptions& svg_options, const fs::path& script_path) {
  ReadFile script_file = read_whole_file(script_path);
  if (!script_file.bytes) {
    std::cerr << "ruven-view: cannot read the script " << script_path.string() << ": " << script_file.reason << "\n";
    return 1;
  }
  const fs::path folder = script_path.parent_path();
  const std::string stem = deck_stem(script_path);
  if (html && stem.empty()) {
    std::cerr << "ruven-view: the script's name " << script_path.filename().string() << " gives no name for the page\n";
    return 1;
  }

  DeckOptions options;
  options.svg = svg_options;
  options.page = html;
  ScriptSource script(script_path.filename().string(), *script_file.bytes);
  script_file.bytes.reset();
  DeckPictures pictures = draw_deck(
      script, options, [&](const std::string& file, const std::string& svg) { return write_beside(folder, file, svg); },
      std::cerr);
  if (pictures.stopped) return 1;
  bool failed = pictures.failed;

  if (html) {
    fs::path sum = summary_path(script_path);
    std::optional<Summary> summary;
    std::string note;
    ReadFile sum_file = read_whole_file(sum);
    if (sum_file.bytes) {
      summary = read_summary(*sum_file.bytes, sum.filename().string(), std::cerr);
    } else {
      note = "No summary file " + sum.filename().string() + " beside the script (" + sum_file.reason +
             "): the peaks are not shown.";
      std::cerr << "ruven-view: " << note << "\n";
    }
    if (!write_beside(folder, stem + ".html", render_html(stem, summary, pictures.page, note))) failed = true;
  }
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!open_standard_descriptors()) return 1;
  // A closed pipe on standard output is met as a failed write, not a signal.
  std::signal(SIGPIPE, SIG_IGN);

  bool html = false;
  SvgOptions svg_options;
  std::optional<fs::path> script_path;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--html") {
      html = true;
    } else if (a == "--inch-linetypes") {
      svg_options.inch_linetypes = true;
    } else if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      std::cerr << "ruven-view: unknown option " << a << "\n" << kUsage;
      return 2;
    } else if (script_path) {
      std::cerr << "ruven-view: one script at a time\n" << kUsage;
      return 2;
    } else {
      script_path = a;
    }
  }
  if (!script_path) {
    std::cerr << kUsage;
    return 2;
  }
  try {
    return view(html, svg_options, *script_path);
  } catch (const std::bad_alloc&) {
    std::cerr << "ruven-view: not enough memory for the pictures of " << script_path->string() << "\n";
    return 1;
  }
}

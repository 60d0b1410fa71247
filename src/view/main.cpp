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
// script cannot be read or a picture cannot be written, 2 for a wrong command
// line.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "view/encoding.h"
#include "view/html.h"
#include "view/replay.h"
#include "view/svg.h"

namespace {

namespace fs = std::filesystem;
using namespace ruven::view;

constexpr const char* kUsage =
    "usage: ruven-view [--html] [--inch-linetypes] DECK.SCR\n"
    "  writes one SVG picture per drawing of the script next to it;\n"
    "  --html            also writes DECK.html with the summary peaks and the drawings\n"
    "  --inch-linetypes  dash patterns in inches (for scripts made for CAD versions before 14)\n";

std::optional<std::string> read_whole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool write_whole(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  return static_cast<bool>(out);
}

// The last component of a drawing name such as C:\WORK\RIVERA.
std::string last_component(const std::string& name) {
  std::size_t cut = name.find_last_of("\\/:");
  return cut == std::string::npos ? name : name.substr(cut + 1);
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

std::string deck_stem(const fs::path& script) {
  std::string file = script.filename().string();
  return file.substr(0, file.find('.'));
}

}  // namespace

int main(int argc, char** argv) {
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

  std::optional<std::string> bytes = read_whole(*script_path);
  if (!bytes) {
    std::cerr << "ruven-view: cannot read the script " << script_path->string() << "\n";
    return 1;
  }
  const fs::path folder = script_path->parent_path();
  bool failed = false;
  std::vector<PageDrawing> page;

  ScriptSource script(script_path->filename().string(), *bytes);
  replay(
      script,
      [&](const std::string& name, const Drawing& drawing, int line) {
        std::string file = euc_kr_to_utf8(last_component(name));
        if (file.empty()) {
          std::cerr << "ruven-view: " << script.name() << " line " << line << ": SAVE " << name
                    << " names no file; the drawing is not written\n";
          return;
        }
        fs::path target = folder / (file + ".svg");
        if (!write_whole(target, render_svg(drawing, file, svg_options))) {
          std::cerr << "ruven-view: cannot write " << target.string() << "\n";
          failed = true;
          return;
        }
        std::cout << target.string() << "\n";
        if (!html) return;
        SvgOptions inline_options = svg_options;
        inline_options.for_html = true;
        PageDrawing d{file, render_svg(drawing, file, inline_options)};
        // A drawing saved twice under one name is one file: the page shows
        // its last version, where its first one stood.
        for (PageDrawing& existing : page) {
          if (existing.name == file) {
            existing = d;
            return;
          }
        }
        page.push_back(d);
      },
      std::cerr);

  if (html) {
    fs::path sum = summary_path(*script_path);
    std::optional<Summary> summary;
    std::string note;
    if (std::optional<std::string> text = read_whole(sum)) {
      summary = read_summary(*text, sum.filename().string(), std::cerr);
    } else {
      note = "No summary file " + sum.filename().string() + " beside the script: the peaks are not shown.";
      std::cerr << "ruven-view: " << note << "\n";
    }
    fs::path target = folder / (deck_stem(*script_path) + ".html");
    if (!write_whole(target, render_html(deck_stem(*script_path), summary, page, note))) {
      std::cerr << "ruven-view: cannot write " << target.string() << "\n";
      failed = true;
    } else {
      std::cout << target.string() << "\n";
    }
  }
  return failed ? 1 : 0;
}

// ruven: design flood runoff for every calculation point of a river basin.
#include <cstdio>
#include <string>
#include <vector>

#include "core/encoding.h"
#include "core/output.h"
#include "core/platform.h"
#include "driver/command_line.h"
#include "driver/run.h"

namespace {

// The console for UTF-8 terminals (a UTF-8 locale, or --utf8): texts
// converted from EUC-KR on their way out.
class Utf8Console : public ruven::Console {
 public:
  using ruven::Console::Console;

 protected:
  void emit(std::string_view bytes) override { ruven::Console::emit(ruven::euc_kr_to_utf8(bytes)); }
};

}  // namespace

int main(int argc, char** argv) {
  // Before any file is opened: a closed standard output would otherwise be
  // taken by the report, and the console text would go into it.
  ruven::platform::prepare_process();
  std::vector<std::string> args(argv + 1, argv + argc);
  ruven::CommandLine cl = ruven::parse_command_line(args);
  switch (cl.action) {
    case ruven::CommandLine::Action::Help:
      std::fputs(ruven::usage_text().c_str(), stdout);
      return 0;
    case ruven::CommandLine::Action::Version:
      std::fputs(ruven::kVersionText, stdout);
      return 0;
    case ruven::CommandLine::Action::Error:
      // The message quotes the argument: an escape sequence typed or pasted
      // into it must not act on the terminal.
      std::fprintf(stderr, "ruven: %s\nTry 'ruven --help' for more information.\n",
                   ruven::blank_terminal_controls(cl.error).c_str());
      return 2;
    case ruven::CommandLine::Action::Run:
      break;
  }
  // An interrupted run leaves no staged file behind; the program alone sets
  // this up, the Python module leaves the signals to its interpreter.
  ruven::remove_staged_files_on_interrupt();
  cl.options.keyboard = ruven::platform::input_is_terminal();
  const bool utf8 = cl.console == ruven::CommandLine::ConsoleCode::Utf8 ||
                    (cl.console == ruven::CommandLine::ConsoleCode::Locale && ruven::platform::locale_is_utf8());
  if (utf8) {
    Utf8Console console(stdin, stdout);
    return ruven::run(console, cl.options);
  }
  ruven::Console console(stdin, stdout);
  console.show_korean_bytes();
  return ruven::run(console, cl.options);
}

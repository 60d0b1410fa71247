// The command line: without arguments the dialogue; with deck names, batch
// work as a Unix tool does it.
#pragma once

#include <string>
#include <vector>

#include "driver/run.h"

namespace ruven {

struct CommandLine {
  enum class Action { Run, Help, Version, Error };
  // The code of the console texts: the locale's (UTF-8 in a UTF-8 locale,
  // else EUC-KR), or the one an option names.
  enum class ConsoleCode { Locale, Utf8, EucKr };
  Action action = Action::Run;
  RunOptions options;
  ConsoleCode console = ConsoleCode::Locale;
  std::string error;  // for Action::Error
};

CommandLine parse_command_line(const std::vector<std::string>& args);

// The text of --help.
std::string usage_text();

inline constexpr const char* kVersionText = "ruven 3.0 (design runoff and graphs)\n";

}  // namespace ruven

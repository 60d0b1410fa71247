// The command line: without arguments the dialogue; with deck names, batch
// work as a Unix tool does it.
#pragma once

#include <string>
#include <vector>

#include "driver/run.h"

namespace ruven {

struct CommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  RunOptions options;
  bool utf8 = false;
  std::string error;  // for Action::Error
};

CommandLine parse_command_line(const std::vector<std::string>& args);

// The text of --help.
std::string usage_text();

inline constexpr const char* kVersionText = "ruven 3.0 (design runoff and graphs)\n";

}  // namespace ruven

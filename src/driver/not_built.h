// Placeholder for operations whose subsystem has not been built yet: reaching
// one stops the run with a message that names it, never skips it silently.
#pragma once

#include <string>

#include "core/stop.h"

namespace ruven {

[[noreturn]] inline void not_built(const std::string& what) {
  stop_run({"NOT BUILT YET : " + what + " is not part of this version of the program"});
}

}  // namespace ruven

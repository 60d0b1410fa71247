// The method keywords of a point block.
#pragma once

#include <string_view>

#include "driver/context.h"

namespace ruven {

// Performs the action of a 4-byte method word. Returns false for the words
// that end the point ("NEXT", "STOP"), true when the next word is to be read.
bool dispatch_keyword(RunContext& ctx, std::string_view word);

}  // namespace ruven

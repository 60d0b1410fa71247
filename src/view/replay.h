// Replays a drawing script command by command, as the CAD package would, and
// hands every saved drawing to the caller. The vocabulary is the one that
// ruven's script writer uses (the drawing opening and closing lines, COLOR,
// STYLE, LTSCALE, FILL, LINETYPE, LIMITS, ZOOM, LINE, PLINE, PEDIT, TEXT,
// ARRAY, SAVE and a blank line start repeating the previous command), with
// the usual answers of each. Anything else is reported as a warning naming
// the script line, the line is skipped, and the replay goes on. A drawing
// that would grow beyond ReplayLimits stops the replay.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "view/drawing.h"
#include "view/script_source.h"

namespace ruven::view {

// Called at every SAVE with the name it saves under (the drawing's own name
// when SAVE is answered with Enter) and the script line of the SAVE.
using SaveHandler = std::function<void(const std::string& name, const Drawing& drawing, int line)>;

// The most elements (see elements_of) one drawing may hold. ruven's drawings
// hold a few thousand; a script that asks for more is not one of its scripts.
constexpr std::size_t kMostDrawingElements = 2'000'000;
// The largest coordinate, distance, width, height, scale or angle the replay
// accepts, in drawing units or degrees (ruven's sheet is 250 by 160 units).
// A number beyond it, or a point that lands beyond it after its arithmetic
// (@ relative points, distance<angle, ARRAY copies), is refused like any
// answer that does not fit its prompt: pictures readers take their numbers
// in single precision, where a larger number has lost every digit of its
// drawing.
constexpr double kLargestNumber = 1e9;

struct ReplayLimits {
  std::size_t drawing_elements = kMostDrawingElements;
};

struct ReplayResult {
  // The replay stopped before the end of the script, at a drawing that
  // would hold more than the limit of elements (named in the warnings).
  bool stopped = false;
};

// Replays the whole script; warnings go to `warnings`, one line each.
ReplayResult replay(ScriptSource& script, const SaveHandler& on_save, std::ostream& warnings,
                    const ReplayLimits& limits = {});

}  // namespace ruven::view

// Replays a drawing script command by command, as the CAD package would, and
// hands every saved drawing to the caller. The vocabulary is the one that
// ruven's script writer uses (the drawing opening and closing lines, COLOR,
// STYLE, LTSCALE, FILL, LINETYPE, LIMITS, ZOOM, LINE, PLINE, PEDIT, TEXT,
// ARRAY, SAVE and a blank line start repeating the previous command), with
// the usual answers of each. Anything else is reported as a warning naming
// the script line, the line is skipped, and the replay goes on.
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

// Replays the whole script; warnings go to `warnings`, one line each.
void replay(ScriptSource& script, const SaveHandler& on_save, std::ostream& warnings);

}  // namespace ruven::view

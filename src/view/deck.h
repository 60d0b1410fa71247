// The pictures of one script: the replay, an SVG for every saved drawing and
// the drawings kept for the deck's page. Files are written by the caller
// (main writes them beside the script; the fuzzer writes none), so the whole
// viewer runs in one process on a script held in memory.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "view/html.h"
#include "view/replay.h"
#include "view/script_source.h"
#include "view/svg.h"

namespace ruven::view {

struct DeckOptions {
  SvgOptions svg;
  bool page = false;  // keep every drawing for the page (--html)
  ReplayLimits limits;
  // The most elements drawn into pictures over the whole script; beyond it
  // the drawings saved are named in the warnings but not drawn. Unbounded
  // for the program; the fuzzer bounds the time of one input by it.
  std::size_t drawn_elements = std::numeric_limits<std::size_t>::max();
};

// Writes a picture: the file name (picture_name of the drawing with ".svg")
// and the SVG. Returns false when the file could not be written (the writer
// has said why).
using PictureWriter = std::function<bool(const std::string& file, const std::string& svg)>;

struct DeckPictures {
  // With DeckOptions::page: each drawing once (a drawing saved twice under
  // one name is one file), where it was first saved, in its last version.
  std::vector<PageDrawing> page;
  bool stopped = false;  // the replay stopped at the limit of a drawing
  bool failed = false;   // a picture could not be written
};

DeckPictures draw_deck(ScriptSource& script, const DeckOptions& options, const PictureWriter& write,
                       std::ostream& warnings);

}  // namespace ruven::view

/*
 * Replays a script and renders each drawing it saves, through a callback that names the picture,
 * checks the element budget, renders it and hands it to the writer. The count of elements drawn
 * and the index of page names live across the callbacks of one run. A refused drawing or a failed
 * write does not end the replay.
 */
#include "view/deck.h"

#include <unordered_map>

#include "view/encoding.h"
#include "view/file_names.h"

namespace ruven::view {

DeckPictures draw_deck(ScriptSource& script, const DeckOptions& options, const PictureWriter& write,
                       std::ostream& warnings) {
  DeckPictures result;
  std::unordered_map<std::string, std::size_t> on_page;  // picture name -> index in result.page
  std::size_t drawn = 0;
  auto on_save = [&](const std::string& name, const Drawing& drawing, int line) {
    std::string file = picture_name(name);
    if (file.empty()) {
      warnings << "ruven-view: " << script.name() << " line " << line << ": SAVE "
               << terminal_text(quoted_excerpt(name)) << " names no file; the drawing is not written\n";
      return;
    }
    std::size_t elements = 0;
    for (const Object& o : drawing.objects) elements += elements_of(o);
    // Compared by subtraction, so the total cannot overflow; drawn never exceeds the limit, so the
    // difference cannot wrap. With a limit of 100 and 70 drawn, 31 elements are refused, yet a
    // later drawing of 30 still fits.
    if (elements > options.drawn_elements - drawn) {
      warnings << "ruven-view: " << script.name() << " line " << line << ": drawing " << file
               << " is not drawn: the pictures of this run hold " << options.drawn_elements << " elements\n";
      return;
    }
    drawn += elements;
    if (!options.page) {
      SvgOptions own = options.svg;
      own.for_html = false;
      if (!write(file + ".svg", render_svg(drawing, file, own))) result.failed = true;
      return;
    }
    SvgPictures svg = render_svg_pictures(drawing, file, options.svg);
    if (!write(file + ".svg", svg.file)) {
      result.failed = true;
      return;
    }
    PageDrawing d{file, std::move(svg.inline_in_page)};
    // The index is stored only for a new name. Saves of A, B and A again leave the page as A, B,
    // with the newer A in the first place.
    auto [at, fresh] = on_page.try_emplace(file, result.page.size());
    if (fresh)
      result.page.push_back(std::move(d));
    else
      result.page[at->second] = std::move(d);
  };
  result.stopped = replay(script, on_save, warnings, options.limits).stopped;
  return result;
}

}  // namespace ruven::view

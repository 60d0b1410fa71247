// libFuzzer target: the whole picture viewer on one input, in memory. The
// input is a drawing script, optionally followed by a summary file after the
// first byte 0x1E (the record separator, which neither file holds): the
// script is replayed, every saved drawing drawn as its own SVG and inline for
// the page, the summary read by its fixed columns and the page of the deck
// made from both, as `ruven-view --html FUZZ.SCR` does, without writing files.
//
// The limits are those of the program, but for the elements drawn over the
// whole input: a script of a few kilobytes may ask for millions of elements,
// which the program draws in seconds; the fuzzer keeps its inputs quick.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "view/deck.h"
#include "view/html.h"
#include "view/summary.h"

namespace {

constexpr char kSeparator = '\x1E';
constexpr std::size_t kDrawnElements = 50'000;
constexpr std::size_t kDrawingElements = 20'000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t cut = input.find(kSeparator);
  std::string_view script_bytes = input.substr(0, cut);
  std::optional<std::string_view> summary_bytes;
  if (cut != std::string_view::npos) summary_bytes = input.substr(cut + 1);

  using namespace ruven::view;
  std::ostringstream warnings;
  DeckOptions options;
  options.page = true;
  options.limits.drawing_elements = kDrawingElements;
  options.drawn_elements = kDrawnElements;
  ScriptSource script("FUZZ.SCR", script_bytes);
  DeckPictures pictures = draw_deck(
      script, options, [](const std::string&, const std::string&) { return true; }, warnings);

  std::optional<Summary> summary;
  std::string note;
  if (summary_bytes)
    summary = read_summary(*summary_bytes, "FUZZ.SUM", warnings);
  else
    note = "No summary file FUZZ.SUM beside the script: the peaks are not shown.";
  render_html("FUZZ", summary, pictures.page, note);
  return 0;
}

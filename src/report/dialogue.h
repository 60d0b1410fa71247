// The console of the dialogue, every line of it that is not a message: the
// banner, the prompt for a deck name, the names of a deck's four files, the
// question about the CAD version, the project line, a point's SITE line with
// its unit-hydrograph methods, a line of text, and the closing line.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/format.h"
#include "model/hydrograph.h"

namespace ruven {

void write_banner(Sink& console, std::int16_t year, std::int16_t month, std::int16_t day);
// Left open for the answer typed after it.
void write_deck_prompt(Sink& console);

// The four files of a deck, in the order the console names them.
enum class DeckFile { Input, Report, Summary, Script };
void write_file_name(Sink& console, DeckFile file, std::string_view name);

// Left open for the answer typed after it.
void write_cad_question(Sink& console);
void write_project_line(Sink& console, std::string_view project_title);

// The progress line of a point that ended: its number in the deck and its
// unit-hydrograph methods, numbered.
void write_site_line(Sink& console, int site_number, const HydrographSet& units);

// One line of text (a warning, a stop's message), after a blank column.
void write_console_text(Sink& console, std::string_view text);

void write_closing(Sink& console);

}  // namespace ruven

// Text for the pictures: the script and the summary hold Korean texts as
// EUC-KR bytes, decoded by the program's one Korean decoder
// (ruven::euc_kr_to_utf8 of core/encoding.h, the same as the console's and
// the tables'), while SVG and HTML pages are written in UTF-8. Both files are
// read line by line, whether their lines end with CR LF or LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/encoding.h"

namespace ruven::view {

// The text made safe for XML and HTML content and attribute values.
std::string xml_escape(std::string_view utf8);

// The text (UTF-8) with its control characters as blanks, the C1 ones
// (U+0080 to U+009F) among them: file names and script texts shown in a
// message on the user's terminal, where an escape sequence or a carriage
// return would act.
std::string terminal_text(std::string_view text);

// The most bytes of a script text a warning quotes: a line of 50 MB is named
// by its beginning, not copied to the terminal.
constexpr std::size_t kLongestQuote = 80;

// A script text (EUC-KR) as a warning quotes it: in UTF-8, its first
// kLongestQuote bytes at most, cut at a character boundary and followed by
// "..." when there is more.
std::string quoted_excerpt(std::string_view euc_kr);

// The lines of a text file, cut at each LF with one CR before it dropped, so
// CR LF and LF files read alike. A final LF starts no further line.
std::vector<std::string_view> split_lines(std::string_view bytes);

}  // namespace ruven::view

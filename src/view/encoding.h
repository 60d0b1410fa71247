// Text conversion for the pictures: the script and the summary hold Korean
// texts as EUC-KR bytes, while SVG and HTML pages are written in UTF-8. Both
// files are read line by line, whether their lines end with CR LF or LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ruven::view {

// The EUC-KR bytes converted to UTF-8. ASCII passes unchanged; the extended
// Korean code page (a superset of EUC-KR) is accepted too, since scripts
// edited by hand on Korean systems may hold its syllables. A byte sequence
// that is not Korean text becomes U+FFFD, and the conversion goes on.
std::string euc_kr_to_utf8(std::string_view bytes);

// The text made safe for XML and HTML content and attribute values.
std::string xml_escape(std::string_view utf8);

// The lines of a text file, cut at each LF with one CR before it dropped, so
// CR LF and LF files read alike. A final LF starts no further line.
std::vector<std::string_view> split_lines(std::string_view bytes);

}  // namespace ruven::view

// The names of the files the viewer writes. They come from the script (a
// drawing's name) or from the script's own file name, and are written into
// the script's folder, so the viewer derives them itself: the last component
// of the name, in a safe set of characters, with its own extension added by
// the caller (.svg, .html). No name can leave the folder, hide a file, cut
// itself short at a NUL byte or land on another extension.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ruven::view {

// The longest name derived, in bytes (file systems allow 255, and the
// temporary name of a file being written adds to it).
constexpr std::size_t kLongestFileName = 120;

// `utf8` in the safe set: ASCII letters and digits, '-', '_', Korean
// syllables (a deck's name may be Korean, kept in UTF-8), and '.' where it
// neither begins nor ends the name nor follows another '.'; every other
// character (a blank, a separator, a control byte, a byte that is not UTF-8)
// becomes '_'. Cut to kLongestFileName bytes at a character boundary. Empty
// only for an empty name.
std::string safe_file_name(std::string_view utf8);

// The file name of a drawing (without extension): the last component of its
// name as the script gives it (after the last '\', '/' or ':'), decoded from
// EUC-KR, in the safe set. Empty when the name ends in a separator.
std::string picture_name(std::string_view drawing_name);

// The script of a name given on the command line, found as ruven names the
// files of a deck: the base name runs up to the first period after the last
// '/' (to the end when there is none), and the four bytes after it become
// ".SCR", so RIVER, RIVER.DAT and RIVER.SCR give RIVER.SCR and ABC.DATA gives
// ABC.SCRA. A name whose four bytes after the base are already ".SCR" in any
// letter case (river.scr, ABC.SCRA) is the script as given, and so is a name
// without a base name (".SCR", "deck/"), which then reads as it is.
std::string script_name_for(std::string_view given);

}  // namespace ruven::view

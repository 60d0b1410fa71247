// Reading the script and the summary, and writing the pictures and the page.
//
// A file is written under a temporary name in its folder, created anew (never
// through a link planted there), and renamed over its real name only when
// every byte is written and the file is closed: a reader never sees a cut
// picture under the real name, a symbolic link at the real name is replaced
// rather than followed, and a failed write leaves the folder as it was.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ruven::view {

// The largest script or summary read: 1 GiB, far beyond the script of the
// largest deck, so line numbers stay within 32 bits.
constexpr std::size_t kLargestInputFile = std::size_t{1} << 30;

struct ReadFile {
  std::optional<std::string> bytes;  // nothing when the file cannot be read
  std::string reason;                // why not: the system's reason, what stands there, or the size
};

// The whole file, when it is a regular file (a link to one is followed), by
// the rule ruven reads its deck by (platform::read_regular_file): a folder, a
// FIFO or a device is refused before a byte is read, so none can block the
// viewer or feed it without end, and the reason names what stands there. A
// file larger than kLargestInputFile is not read.
ReadFile read_whole_file(const std::filesystem::path& path);

// Writes `content` as `folder / name` by way of a temporary file beside it.
// Returns the reason of a failure (the system's message for the write, flush,
// close or rename that failed), or nothing.
std::optional<std::string> write_file_replacing(const std::filesystem::path& folder, const std::string& name,
                                                std::string_view content);

}  // namespace ruven::view

#include "view/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/messages.h"
#include "core/platform.h"

namespace ruven::view {

namespace {

std::string system_reason(int error) { return std::strerror(error); }

// What stands at a name that is no regular file, as the reason says it. The
// name is looked at again after the refusal, so what is named is what stands
// there now; a name gone meanwhile is "a special file".
std::string found_instead(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  switch (fs::status(path, error).type()) {
    case fs::file_type::directory:
      return "a folder";
    case fs::file_type::fifo:
      return "a FIFO";
    case fs::file_type::character:
      return "a character device";
    case fs::file_type::block:
      return "a block device";
    case fs::file_type::socket:
      return "a socket";
    default:
      return "a special file";
  }
}

std::string too_large() { return message_line(Msg::ViewInputTooLarge, {"1 GiB"}); }

}  // namespace

ReadFile read_whole_file(const std::filesystem::path& path) {
  ReadFile r;
  // A regular file beyond the limit is refused by its size, unread; one that
  // grows beyond it while it is read is refused after.
  std::error_code size_error;
  const std::uintmax_t size = std::filesystem::file_size(path, size_error);
  if (!size_error && size > kLargestInputFile) {
    r.reason = too_large();
    return r;
  }
  std::string bytes;
  const int error = platform::read_regular_file(path.string(), bytes);
  if (error == platform::kNotRegular) {
    r.reason = message_line(Msg::ViewInputNotRegular, {found_instead(path)});
  } else if (error != 0) {
    r.reason = platform::reason(error);
  } else if (bytes.size() > kLargestInputFile) {
    r.reason = too_large();
  } else {
    r.bytes = std::move(bytes);
  }
  return r;
}

std::optional<std::string> write_file_replacing(const std::filesystem::path& folder, const std::string& name,
                                                std::string_view content) {
  const std::string target = (folder / name).string();
  std::string temporary;
  std::FILE* file = nullptr;
  std::intptr_t claim = platform::kNoClaim;
  // Created exclusively under a name of its own, with the permissions the
  // user's umask leaves, as for any file the user makes.
  if (int error = platform::create_beside(target, temporary, file, claim); error != 0) return system_reason(error);
  // The C library sets errno for a failed write; EIO where it does not say.
  const auto failure = [] { return errno != 0 ? errno : EIO; };
  int error = 0;
  errno = 0;
  if (!content.empty() && std::fwrite(content.data(), 1, content.size(), file) != content.size()) error = failure();
  if (error == 0 && std::fflush(file) != 0) error = failure();
  if (std::fclose(file) != 0 && error == 0) error = failure();
  if (error == 0) error = platform::replace_file(temporary, target);
  if (error != 0) platform::remove_file(temporary);
  platform::release_claim(claim);
  if (error != 0) return system_reason(error);
  return std::nullopt;
}

}  // namespace ruven::view

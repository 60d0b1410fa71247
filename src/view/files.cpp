#include "view/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/platform.h"

namespace ruven::view {

namespace {

std::string system_reason(int error) { return std::strerror(error); }

}  // namespace

ReadFile read_whole_file(const std::filesystem::path& path) {
  ReadFile r;
  std::string bytes;
  const int error = platform::read_file(path.string(), kLargestInputFile, bytes);
  if (error == EFBIG) {
    r.reason = "larger than 1 GiB";
  } else if (error != 0) {
    r.reason = system_reason(error);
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

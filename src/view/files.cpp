#include "view/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace ruven::view {

namespace {

std::string system_reason(int error) { return std::strerror(error); }

// A fresh suffix for a temporary name; exclusive creation makes any clash
// harmless (the next suffix is tried).
std::string next_suffix() {
  static std::uint64_t state = static_cast<std::uint64_t>(::getpid()) << 32 ^
                               static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  state = state * 6364136223846793005ULL + 1442695040888963407ULL;
  char buf[17];
  std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(state >> 32));
  return buf;
}

bool write_all(int fd, std::string_view content) {
  while (!content.empty()) {
    ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

ReadFile read_whole_file(const std::filesystem::path& path) {
  ReadFile r;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    r.reason = system_reason(errno);
    return r;
  }
  struct stat st {};
  std::string bytes;
  int error = 0;
  if (::fstat(fd, &st) != 0) {
    error = errno;
  } else if (S_ISDIR(st.st_mode)) {
    error = EISDIR;
  } else if (S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) > kLargestInputFile) {
    error = EFBIG;
  } else {
    if (S_ISREG(st.st_mode)) bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    while (true) {
      ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = errno;
        break;
      }
      if (n == 0) break;
      if (bytes.size() + static_cast<std::size_t>(n) > kLargestInputFile) {
        error = EFBIG;
        break;
      }
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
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
  const std::string start = (folder / ("." + name + ".")).string();
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = start + next_suffix();
    // 0666: the user's umask decides, as for any file the user makes.
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return system_reason(errno);
  }
  if (fd < 0) return system_reason(EEXIST);
  int error = 0;
  if (!write_all(fd, content)) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return system_reason(error);
  }
  return std::nullopt;
}

}  // namespace ruven::view

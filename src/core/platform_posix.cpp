#include "core/platform.h"

#include <dirent.h>
#include <dlfcn.h>
#include <sched.h>
#include <fcntl.h>
#include <iconv.h>
#include <langinfo.h>
#ifdef __GLIBC__
#endif
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <string_view>
#include <thread>

namespace ruven::platform {

namespace {

// Created files get 0666 less the user's umask, as any editor's would.
constexpr mode_t kFileMode = 0666;

int open_descriptor_file(int fd, std::FILE*& file) {
  file = fdopen(fd, "w+b");
  if (file == nullptr) {
    int e = errno;
    close(fd);
    return e;
  }
  return 0;
}

// The folder part of `path` with its slash ("" for a bare name) and the
// name after it.
struct PathParts {
  std::string folder;
  std::string name;
};
PathParts split_path(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {std::string(), path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// A name of six letters and digits, different in every process and call.
// Threads that run decks side by side draw from the one engine in turn.
std::string random_tag() {
  static std::mutex engine_mutex;
  const std::lock_guard<std::mutex> hold(engine_mutex);
  static std::mt19937 engine = [] {
    std::random_device device;
    std::seed_seq seed{device(), static_cast<unsigned>(getpid()), static_cast<unsigned>(std::time(nullptr))};
    return std::mt19937(seed);
  }();
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kLetters) - 2);
  std::string tag;
  for (int i = 0; i < 6; ++i) tag += kLetters[pick(engine)];
  return tag;
}

volatile sig_atomic_t g_interrupted = 0;

extern "C" void note_interrupt(int) { g_interrupted = 1; }

}  // namespace

std::string reason(int error) {
  if (error == kNotRegular) return "not a regular file";
  return std::strerror(error);
}

void prepare_process() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      // open() gives the lowest free descriptor: this one.
      int n = open("/dev/null", O_RDWR);
      if (n >= 0 && n != fd) close(n);
    }
  }
  signal(SIGPIPE, SIG_IGN);
}

int read_regular_file(const std::string& path, FileBytes& bytes) {
  bytes = {};
  // Not blocking in open(): a FIFO would wait there for a writer.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    int e = errno;
    close(fd);
    return e;
  }
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    return kNotRegular;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // Room for the whole file and a byte more, to see its end in one read; a
  // file that grows meanwhile is read to its end all the same.
  std::size_t room = static_cast<std::size_t>(st.st_size) + 1;
  std::unique_ptr<char[]> data(new char[room]);
  std::size_t length = 0;
  while (true) {
    if (length == room) {
      std::unique_ptr<char[]> larger(new char[room * 2]);
      std::memcpy(larger.get(), data.get(), length);
      data = std::move(larger);
      room *= 2;
    }
    const ssize_t n = read(fd, data.get() + length, room - length);
    if (n > 0) {
      length += static_cast<std::size_t>(n);
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      const int e = errno;
      close(fd);
      return e;
    }
  }
  close(fd);
  bytes.data = std::move(data);
  bytes.size = length;
  return 0;
}

int read_regular_file(const std::string& path, std::string& content) {
  FileBytes bytes;
  const int e = read_regular_file(path, bytes);
  content.assign(bytes.view());
  return e;
}

int read_file(const std::string& path, std::size_t limit, std::string& content) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  std::string bytes;
  int error = 0;
  if (fstat(fd, &st) != 0) {
    error = errno;
  } else if (S_ISDIR(st.st_mode)) {
    error = EISDIR;
  } else if (S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) > limit) {
    error = EFBIG;
  } else {
    if (S_ISREG(st.st_mode)) bytes.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[1 << 16];
    while (true) {
      ssize_t n = read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = errno;
        break;
      }
      if (n == 0) break;
      if (bytes.size() + static_cast<std::size_t>(n) > limit) {
        error = EFBIG;
        break;
      }
      bytes.append(chunk, static_cast<std::size_t>(n));
    }
  }
  close(fd);
  if (error == 0) content = std::move(bytes);
  return error;
}

std::vector<std::string> names_differing_in_case(const std::string& path) {
  const auto [folder, name] = split_path(path);
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  std::vector<std::string> found;
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return found;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view candidate(entry->d_name);
    if (candidate.size() != name.size() || candidate == name) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i) same = lower(candidate[i]) == lower(name[i]);
    if (same) found.push_back(folder + std::string(candidate));
  }
  closedir(dir);
  std::sort(found.begin(), found.end());
  return found;
}

bool input_is_terminal() { return isatty(STDIN_FILENO) == 1; }

int available_cores() {
#ifdef CPU_COUNT
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
#endif
  const long n = sysconf(_SC_NPROCESSORS_ONLN);
  return n > 0 ? static_cast<int>(n) : 1;
}

int create_fresh(const std::string& path, std::FILE*& file) {
  file = nullptr;
  if (int e = remove_file(path); e != 0) return e;
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
  if (fd < 0) return errno;
  return open_descriptor_file(fd, file);
}

namespace {

// Whether the descriptor `fd` and the name `name` are the same file.
bool same_file(int fd, const std::string& name) {
  struct stat opened {};
  struct stat named {};
  return fstat(fd, &opened) == 0 && lstat(name.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

// Claims the file just created as `name` on `fd`: 0 when it is claimed,
// EEXIST when another run's removal of leftovers took it first (it opened
// the file between its creation and this lock, and removes it), another
// error where the file system has no such locks (then no other run removes
// the file either: it cannot lock it).
int claim_new_file(int fd, const std::string& name) {
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    return errno == EWOULDBLOCK ? EEXIST : errno;
  }
  return same_file(fd, name) ? 0 : EEXIST;
}

}  // namespace

int create_beside(const std::string& path, std::string& temporary, std::FILE*& file, std::intptr_t& claim) {
  file = nullptr;
  claim = kNoClaim;
  const auto [folder, last] = split_path(path);
  int e = EEXIST;
  for (int attempt = 0; attempt < 100 && e == EEXIST; ++attempt) {
    temporary = folder + "." + last + std::string(kStagedMarker) + random_tag();
    int fd = open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
    if (fd < 0) {
      e = errno;
      continue;
    }
    if (claim_new_file(fd, temporary) == EEXIST) {
      close(fd);
      continue;
    }
    // The lock belongs to the open file, which a second descriptor keeps
    // open after the stream is closed: until the file is moved over its
    // name, and while a library writes it by name.
    const int held = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    if (held < 0) {
      e = errno;
      close(fd);
      unlink(temporary.c_str());
      return e;
    }
    e = open_descriptor_file(fd, file);
    if (e != 0) {
      close(held);
      unlink(temporary.c_str());
      return e;
    }
    claim = held;
    return 0;
  }
  return e;
}

void release_claim(std::intptr_t& claim) {
  if (claim == kNoClaim) return;
  close(static_cast<int>(claim));
  claim = kNoClaim;
}

std::vector<std::string> staged_names_beside(const std::string& path) {
  const auto [folder, last] = split_path(path);
  std::vector<std::string> found;
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return found;
  while (const dirent* entry = readdir(dir)) {
    if (is_staged_name(entry->d_name, last)) found.push_back(folder + entry->d_name);
  }
  closedir(dir);
  return found;
}

int remove_unclaimed(const std::string& name) {
  // Not blocking in open(): a FIFO planted at the name would wait there.
  const int fd = open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  int e = 0;
  if (fstat(fd, &st) != 0) {
    e = errno;
  } else if (!S_ISREG(st.st_mode)) {
    e = kNotRegular;
  } else {
    // A shared lock is refused while the writer holds its exclusive one; it
    // needs only reading, also where flock() is carried out by the file
    // system's byte-range locks (NFS).
    while (e == 0 && flock(fd, LOCK_SH | LOCK_NB) != 0) {
      if (errno != EINTR) e = errno == EWOULDBLOCK ? EBUSY : errno;
    }
    // The name is removed only while it still is the file locked here.
    if (e == 0 && same_file(fd, name) && unlink(name.c_str()) != 0) e = errno;
  }
  close(fd);
  return e;
}

namespace {

// An interrupt is passed from its signal handler to a thread that waits for
// it, through a pipe: write() is safe in a signal handler, the cleanup that
// follows (locks, file names) is not.
int g_interrupt_pipe[2] = {-1, -1};
void (*g_cleanup)() = nullptr;

extern "C" void pass_interrupt(int signal_number) {
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(signal_number);
  [[maybe_unused]] const ssize_t n = write(g_interrupt_pipe[1], &byte, 1);
  errno = saved;
}

void wait_for_interrupt() {
  unsigned char signal_number = 0;
  while (read(g_interrupt_pipe[0], &signal_number, 1) != 1) {
    if (errno != EINTR) return;
  }
  g_cleanup();
  // The process ends as the signal ends it, so the shell sees which.
  signal(signal_number, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal_number);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal_number);
  _exit(128 + signal_number);
}

}  // namespace

void on_interrupt(void (*cleanup)()) {
  if (g_cleanup != nullptr || pipe2(g_interrupt_pipe, O_CLOEXEC) != 0) return;
  // Signals that come faster than the thread takes them are dropped, never
  // waited for in the handler.
  fcntl(g_interrupt_pipe[1], F_SETFL, fcntl(g_interrupt_pipe[1], F_GETFL) | O_NONBLOCK);
  g_cleanup = cleanup;
  std::thread(wait_for_interrupt).detach();
  struct sigaction ours {};
  ours.sa_handler = pass_interrupt;
  sigemptyset(&ours.sa_mask);
  ours.sa_flags = SA_RESTART;
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction before {};
    if (sigaction(signal_number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(signal_number, &ours, nullptr);
  }
}

void* load_library(const char* name, std::string& why) {
  void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* reason = dlerror();
    why = reason != nullptr ? reason : name;
  }
  return library;
}

void* library_function(void* library, const char* name) { return dlsym(library, name); }

int check_replaceable(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
  if (S_ISLNK(st.st_mode)) return 0;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return kNotRegular;
  return access(path.c_str(), W_OK) == 0 ? 0 : errno;
}

int replace_file(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int remove_file(const std::string& path) {
  if (unlink(path.c_str()) == 0 || errno == ENOENT) return 0;
  return errno;
}

namespace {

// A conversion descriptor keeps its shift state and buffers between calls, so
// two threads must never share one: every thread opens its own pair when it
// first converts a text, and closes them when it ends.
class KoreanConverters {
 public:
  KoreanConverters()
      : encoder_(open("CP949", "UTF-8", "EUC-KR", "UTF-8")), decoder_(open("UTF-8", "CP949", "UTF-8", "EUC-KR")) {}
  KoreanConverters(const KoreanConverters&) = delete;
  KoreanConverters& operator=(const KoreanConverters&) = delete;
  ~KoreanConverters() {
    if (encoder_ != kNone) iconv_close(encoder_);
    if (decoder_ != kNone) iconv_close(decoder_);
  }
  iconv_t get(bool to_korean) const { return to_korean ? encoder_ : decoder_; }

 private:
  static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);
  // CP949 is the superset of EUC-KR that Korean systems write; a C library
  // without it still knows EUC-KR.
  static iconv_t open(const char* to, const char* from, const char* plain_to, const char* plain_from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == kNone) cd = iconv_open(plain_to, plain_from);
    return cd;
  }

  iconv_t encoder_;
  iconv_t decoder_;
};

iconv_t korean_converter(bool to_korean) {
  thread_local const KoreanConverters converters;
  return converters.get(to_korean);
}

bool convert(iconv_t cd, std::string_view in, std::string& out) {
  out.clear();
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string input(in);
  char* ip = input.data();
  std::size_t il = input.size();
  char buffer[1024];
  while (il > 0) {
    char* op = buffer;
    std::size_t ol = sizeof buffer;
    const std::size_t r = iconv(cd, &ip, &il, &op, &ol);
    out.append(buffer, static_cast<std::size_t>(op - buffer));
    if (r == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
  }
  return true;
}

// "UTF-8", "utf8" and "UTF8" name the same code set.
bool names_utf8(std::string_view codeset) {
  std::string folded;
  for (char c : codeset) {
    if (c != '-' && c != '_') folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return folded == "utf8";
}

}  // namespace

bool korean_to_utf8(std::string_view in, std::string& out) { return convert(korean_converter(false), in, out); }

bool utf8_to_korean(std::string_view in, std::string& out) { return convert(korean_converter(true), in, out); }

bool locale_is_utf8() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string saved = current != nullptr ? current : "C";
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    const bool utf8 = names_utf8(nl_langinfo(CODESET));
    std::setlocale(LC_CTYPE, saved.c_str());
    return utf8;
  }
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    // language_territory.codeset@modifier
    std::string_view name(value);
    std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) return false;
    std::string_view codeset = name.substr(dot + 1);
    return names_utf8(codeset.substr(0, codeset.find('@')));
  }
  return false;
}

std::tm local_time(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

std::string current_folder() {
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer) == nullptr) return ".";
  return buffer;
}

FolderLock::Outcome FolderLock::try_acquire() {
  if (held()) return Outcome::Taken;
  int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Outcome::Unlockable;
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    int e = errno;
    close(fd);
    return e == EWOULDBLOCK ? Outcome::Busy : Outcome::Unlockable;
  }
  handle_ = fd;
  return Outcome::Taken;
}

FolderLock::Outcome FolderLock::wait_acquire() {
  // The lock is asked for again every 50 ms rather than waited for in the
  // system, so an interrupt that arrives at any moment ends the wait.
  struct sigaction ours {};
  ours.sa_handler = note_interrupt;
  sigemptyset(&ours.sa_mask);
  struct sigaction old_int {};
  struct sigaction old_term {};
  g_interrupted = 0;
  sigaction(SIGINT, &ours, &old_int);
  sigaction(SIGTERM, &ours, &old_term);
  Outcome outcome;
  while (true) {
    if (g_interrupted != 0) {
      outcome = Outcome::Interrupted;
      break;
    }
    outcome = try_acquire();
    if (outcome != Outcome::Busy) break;
    struct timespec pause {0, 50'000'000};
    nanosleep(&pause, nullptr);
  }
  sigaction(SIGINT, &old_int, nullptr);
  sigaction(SIGTERM, &old_term, nullptr);
  return outcome;
}

void FolderLock::release() {
  if (!held()) return;
  const int fd = static_cast<int>(handle_);
  flock(fd, LOCK_UN);
  close(fd);
  handle_ = kNone;
}

long FolderLock::holder() {
  // The system's table of locks: "1: FLOCK  ADVISORY  WRITE 4711 fd:01:393218 0 EOF",
  // the device as major:minor in hexadecimal, then the inode; waiting
  // requests are marked "->".
  struct stat st {};
  if (stat(".", &st) != 0) return 0;
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    std::istringstream fields(line);
    std::string number, kind, mode, access, where;
    long pid = 0;
    if (!(fields >> number >> kind) || kind != "FLOCK") continue;
    if (!(fields >> mode >> access >> pid >> where)) continue;
    unsigned major_number = 0;
    unsigned minor_number = 0;
    unsigned long long inode = 0;
    if (std::sscanf(where.c_str(), "%x:%x:%llu", &major_number, &minor_number, &inode) != 3) continue;
    if (major_number == major(st.st_dev) && minor_number == minor(st.st_dev) && inode == st.st_ino) return pid;
  }
  return 0;
}

}  // namespace ruven::platform

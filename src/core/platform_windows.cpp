// The platform's calls on Windows. File names reach the program as the bytes
// of its arguments and the deck, in the code page of the system (949 on a
// Korean Windows); they are converted to the system's wide names here, so a
// Korean file name opens as it was typed. Errors of the system are turned
// into the C library's numbers (platform.h), whose texts the messages show.
#include "core/platform.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <random>
#include <string_view>

namespace ruven::platform {

namespace {

// The folder lock's file, beside the exchange files TMP-RUVE.T1, .T2, ...
constexpr wchar_t kLockFile[] = L"TMP-RUVE.LCK";

// The C library's number for an error of the system.
int error_number(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
      return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_CANNOT_MAKE:
      return EACCES;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
      return EPIPE;
    default:
      return EIO;
  }
}

int last_error() { return error_number(GetLastError()); }

// A name of the program (bytes in the system's code page) as the system's
// wide name, and back.
std::wstring wide(const std::string& name) {
  if (name.empty()) return std::wstring();
  const int n = MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), out.data(), n);
  return out;
}

std::string narrow(const wchar_t* name) {
  const int n = WideCharToMultiByte(CP_ACP, 0, name, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return std::string();
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, name, -1, out.data(), n, nullptr, nullptr);
  out.pop_back();  // the terminating zero
  return out;
}

// The folder part of `path` with its separator ("" for a bare name) and the
// last component; Windows takes both '\' and '/'.
std::size_t last_separator(const std::string& path) { return path.find_last_of("\\/"); }

// Files are shared as on POSIX systems: another program may read, write,
// rename or remove a file this one holds open.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opens an existing name for reading; a folder opens too (so it can be
// told from a file), a link is followed as any reader follows it.
HANDLE open_for_reading(const std::string& path) {
  return CreateFileW(wide(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool is_folder(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION info{};
  return GetFileInformationByHandle(h, &info) != 0 && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Reads `h` to its end, at most `limit` bytes (EFBIG beyond).
int read_all(HANDLE h, std::size_t limit, std::string& bytes) {
  char chunk[1 << 16];
  while (true) {
    DWORD n = 0;
    if (ReadFile(h, chunk, sizeof chunk, &n, nullptr) == 0) {
      const DWORD error = GetLastError();
      if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;  // the writer has gone: the end
      return error_number(error);
    }
    if (n == 0) return 0;
    if (bytes.size() + n > limit) return EFBIG;
    bytes.append(chunk, n);
  }
}

// Creates `path` exclusively (never through whatever stands at the name: a
// link planted there makes the creation fail) and opens it as a stream.
int create_new(const std::string& path, std::FILE*& file) {
  HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return last_error();
  const int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(h), _O_RDWR | _O_BINARY);
  if (fd < 0) {
    CloseHandle(h);
    return EMFILE;
  }
  file = _fdopen(fd, "w+b");
  if (file == nullptr) {
    const int e = errno;
    _close(fd);
    return e;
  }
  return 0;
}

// A name of six letters and digits, different in every process and call.
std::string random_tag() {
  // Runs side by side in one process share the engine.
  static std::mutex engine_mutex;
  const std::lock_guard<std::mutex> lock(engine_mutex);
  static std::mt19937 engine = [] {
    std::random_device device;
    std::seed_seq seed{device(), static_cast<unsigned>(GetCurrentProcessId()),
                       static_cast<unsigned>(std::time(nullptr)), static_cast<unsigned>(GetTickCount())};
    return std::mt19937(seed);
  }();
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kLetters) - 2);
  std::string tag;
  for (int i = 0; i < 6; ++i) tag += kLetters[pick(engine)];
  return tag;
}

std::atomic<bool> g_interrupted{false};

// Ctrl-C, Ctrl-Break and the closing of the console window while the run
// waits for the folder lock: noted, and the wait ends.
BOOL WINAPI note_interrupt(DWORD) {
  g_interrupted = true;
  return TRUE;
}

}  // namespace

std::string reason(int error) {
  if (error == kNotRegular) return "not a regular file";
  return std::strerror(error);
}

void prepare_process() {
  // A descriptor without a handle of the system (a closed one) is opened on
  // the null device.
  const struct {
    std::FILE* stream;
    const char* mode;
  } standard[] = {{stdin, "rb"}, {stdout, "wb"}, {stderr, "wb"}};
  for (const auto& s : standard) {
    const int fd = _fileno(s.stream);
    if (fd < 0 || _get_osfhandle(fd) == -1 || _get_osfhandle(fd) == -2) {
      if (std::freopen("NUL", s.mode, s.stream) == nullptr) continue;
    }
  }
  // The console's bytes as on every system: a line ends in LF, and a
  // keyboard's CR LF reaches the reader, which drops the CR.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}

int read_regular_file(const std::string& path, std::string& content) {
  HANDLE h = open_for_reading(path);
  if (h == INVALID_HANDLE_VALUE) return last_error();
  // A pipe, a console or a device (CON, NUL, COM1) is no regular file.
  if (GetFileType(h) != FILE_TYPE_DISK || is_folder(h)) {
    CloseHandle(h);
    return kNotRegular;
  }
  std::string bytes;
  const int error = read_all(h, static_cast<std::size_t>(-1), bytes);
  CloseHandle(h);
  if (error == 0) content = std::move(bytes);
  return error;
}

int read_regular_file(const std::string& path, FileBytes& bytes) {
  bytes = {};
  std::string content;
  const int e = read_regular_file(path, content);
  if (e != 0) return e;
  bytes.data.reset(new char[content.size() + 1]);
  std::memcpy(bytes.data.get(), content.data(), content.size());
  bytes.size = content.size();
  return 0;
}

int read_file(const std::string& path, std::size_t limit, std::string& content) {
  HANDLE h = open_for_reading(path);
  if (h == INVALID_HANDLE_VALUE) return last_error();
  int error = 0;
  std::string bytes;
  LARGE_INTEGER size{};
  if (is_folder(h)) {
    error = EISDIR;
  } else if (GetFileType(h) == FILE_TYPE_DISK && GetFileSizeEx(h, &size) != 0 &&
             static_cast<unsigned long long>(size.QuadPart) > limit) {
    error = EFBIG;
  } else {
    error = read_all(h, limit, bytes);
  }
  CloseHandle(h);
  if (error == 0) content = std::move(bytes);
  return error;
}

std::vector<std::string> names_differing_in_case(const std::string& path) {
  const std::size_t slash = last_separator(path);
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  std::vector<std::string> found;
  WIN32_FIND_DATAW entry{};
  HANDLE search = FindFirstFileW(wide(folder + "*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return found;
  do {
    const std::string candidate = narrow(entry.cFileName);
    if (candidate.size() != name.size() || candidate == name) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i) same = lower(candidate[i]) == lower(name[i]);
    if (same) found.push_back(folder + candidate);
  } while (FindNextFileW(search, &entry) != 0);
  FindClose(search);
  std::sort(found.begin(), found.end());
  return found;
}

bool input_is_terminal() { return _isatty(_fileno(stdin)) != 0; }

int available_cores() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  int n = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) != 0) {
    for (; process != 0; process &= process - 1) ++n;
  }
  return n > 0 ? n : 1;
}

int create_fresh(const std::string& path, std::FILE*& file) {
  file = nullptr;
  if (int e = remove_file(path); e != 0) return e;
  return create_new(path, file);
}

namespace {

// The claim of a staged file: a lock on one byte far past any end the file
// will have, so it never stands in the way of the file's own bytes. The
// system releases it when the last handle of the file goes, also when the
// process is ended.
constexpr DWORD kClaimOffsetHigh = 0x40000000;

bool lock_claim_byte(HANDLE h, DWORD flags) {
  OVERLAPPED beyond{};
  beyond.OffsetHigh = kClaimOffsetHigh;
  return LockFileEx(h, flags | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &beyond) != 0;
}

// Whether the handle `h` and the name `name` are the same file.
bool same_file(HANDLE h, const std::string& name) {
  HANDLE named = CreateFileW(wide(name).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                             FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (named == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION a{};
  BY_HANDLE_FILE_INFORMATION b{};
  const bool same = GetFileInformationByHandle(h, &a) != 0 && GetFileInformationByHandle(named, &b) != 0 &&
                    a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
                    a.nFileIndexLow == b.nFileIndexLow;
  CloseHandle(named);
  return same;
}

}  // namespace

int create_beside(const std::string& path, std::string& temporary, std::FILE*& file, std::intptr_t& claim) {
  file = nullptr;
  claim = kNoClaim;
  const std::size_t slash = last_separator(path);
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
  int e = EEXIST;
  for (int attempt = 0; attempt < 100 && e == EEXIST; ++attempt) {
    temporary = folder + "." + last + std::string(kStagedMarker) + random_tag();
    e = create_new(temporary, file);
    if (e != 0) continue;
    // A second handle of the same open file holds the claim after the
    // stream is closed, until the file is moved over its name.
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    HANDLE held = INVALID_HANDLE_VALUE;
    if (DuplicateHandle(GetCurrentProcess(), h, GetCurrentProcess(), &held, 0, FALSE, DUPLICATE_SAME_ACCESS) == 0) {
      held = INVALID_HANDLE_VALUE;
    } else if (!lock_claim_byte(held, LOCKFILE_EXCLUSIVE_LOCK)) {
      // Another run's removal of leftovers took the file first: another
      // name. Any other failure: a file system without locks, where no
      // other run removes the file either.
      if (GetLastError() == ERROR_LOCK_VIOLATION) e = EEXIST;
      CloseHandle(held);
      held = INVALID_HANDLE_VALUE;
    } else if (!same_file(held, temporary)) {
      e = EEXIST;
    }
    if (e == EEXIST) {
      if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
      std::fclose(file);
      file = nullptr;
      continue;
    }
    if (held != INVALID_HANDLE_VALUE) claim = reinterpret_cast<std::intptr_t>(held);
  }
  return e;
}

void release_claim(std::intptr_t& claim) {
  if (claim == kNoClaim) return;
  HANDLE h = reinterpret_cast<HANDLE>(claim);
  OVERLAPPED beyond{};
  beyond.OffsetHigh = kClaimOffsetHigh;
  UnlockFileEx(h, 0, 1, 0, &beyond);
  CloseHandle(h);
  claim = kNoClaim;
}

std::vector<std::string> staged_names_beside(const std::string& path) {
  const std::size_t slash = last_separator(path);
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
  std::vector<std::string> found;
  WIN32_FIND_DATAW entry{};
  HANDLE search = FindFirstFileW(wide(folder + "." + last + std::string(kStagedMarker) + "*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return found;
  do {
    const std::string name = narrow(entry.cFileName);
    if (is_staged_name(name, last)) found.push_back(folder + name);
  } while (FindNextFileW(search, &entry) != 0);
  FindClose(search);
  return found;
}

int remove_unclaimed(const std::string& name) {
  HANDLE h = CreateFileW(wide(name).c_str(), GENERIC_READ | DELETE, kShareAll, nullptr, OPEN_EXISTING,
                         FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return last_error();
  BY_HANDLE_FILE_INFORMATION info{};
  int e = 0;
  if (GetFileInformationByHandle(h, &info) == 0) {
    e = last_error();
  } else if ((info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0 ||
             GetFileType(h) != FILE_TYPE_DISK) {
    e = kNotRegular;
  } else if (!lock_claim_byte(h, 0)) {
    e = GetLastError() == ERROR_LOCK_VIOLATION ? EBUSY : last_error();
  } else {
    // Removed through this handle: the name goes with the very file checked.
    FILE_DISPOSITION_INFO dispose{};
    dispose.DeleteFile = TRUE;
    if (SetFileInformationByHandle(h, FileDispositionInfo, &dispose, sizeof dispose) == 0) e = last_error();
  }
  CloseHandle(h);
  return e;
}

namespace {

void (*g_cleanup)() = nullptr;

// On a thread the system starts for the event; FALSE passes the event on to
// the system's handler, which ends the process.
BOOL WINAPI clean_up_on_interrupt(DWORD) {
  g_cleanup();
  return FALSE;
}

}  // namespace

void on_interrupt(void (*cleanup)()) {
  if (g_cleanup != nullptr) return;
  g_cleanup = cleanup;
  SetConsoleCtrlHandler(clean_up_on_interrupt, TRUE);
}

void* load_library(const char* name, std::string& why) {
  HMODULE library = LoadLibraryExW(wide(name).c_str(), nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
  if (library == nullptr) why = std::string(name) + ": " + reason(error_number(GetLastError()));
  return reinterpret_cast<void*>(library);
}

void* library_function(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

int check_replaceable(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? 0 : error_number(error);
  }
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return 0;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EISDIR;
  // A device name (NUL, CON, COM1) answers with attributes too.
  HANDLE h = CreateFileW(wide(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                         FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    const DWORD type = GetFileType(h);
    CloseHandle(h);
    if (type != FILE_TYPE_DISK) return kNotRegular;
  }
  return (attributes & FILE_ATTRIBUTE_READONLY) != 0 ? EACCES : 0;
}

int replace_file(const std::string& from, const std::string& to) {
  // MOVEFILE_REPLACE_EXISTING replaces a file or a link at `to`, never what a
  // link points to.
  if (MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_REPLACE_EXISTING) != 0) return 0;
  return last_error();
}

int remove_file(const std::string& path) {
  const std::wstring name = wide(path);
  if (DeleteFileW(name.c_str()) != 0) return 0;
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND) return 0;
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
      (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
    return EISDIR;
  return error_number(error);
}

std::tm local_time(std::time_t t) {
  std::tm local{};
  localtime_s(&local, &t);
  return local;
}

std::string current_folder() {
  const DWORD n = GetCurrentDirectoryW(0, nullptr);
  if (n == 0) return ".";
  std::wstring buffer(n, L'\0');
  if (GetCurrentDirectoryW(n, buffer.data()) == 0) return ".";
  return narrow(buffer.c_str());
}

namespace {

constexpr UINT kKoreanCodePage = 949;

// Whether `bytes` are made of CP949 characters: ASCII bytes, and two-byte
// characters of a lead byte 0x81 to 0xFE and a trail byte in 0x41 to 0x5A,
// 0x61 to 0x7A or 0x81 to 0xFE. The system's table of code page 949 also
// maps the single bytes 0x80 and 0xFF, which CP949 does not have.
bool korean_structure(std::string_view bytes) {
  const auto in = [](unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) continue;
    if (!in(lead, 0x81, 0xFE) || i + 1 == bytes.size()) return false;
    const auto trail = static_cast<unsigned char>(bytes[++i]);
    if (!in(trail, 0x41, 0x5A) && !in(trail, 0x61, 0x7A) && !in(trail, 0x81, 0xFE)) return false;
  }
  return true;
}

// `in` in the code page `from` as UTF-16; false for bytes without a form.
bool to_utf16(UINT from, std::string_view in, std::wstring& out) {
  out.clear();
  if (in.empty()) return true;
  const int n = MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, in.data(), static_cast<int>(in.size()), nullptr, 0);
  if (n <= 0) return false;
  out.resize(static_cast<std::size_t>(n));
  return MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, in.data(), static_cast<int>(in.size()), out.data(), n) == n;
}

// UTF-16 in the code page `to`; false where a character has no form there
// (the system's nearest look-alikes are not taken).
bool from_utf16(UINT to, const std::wstring& in, std::string& out) {
  out.clear();
  if (in.empty()) return true;
  const int size = static_cast<int>(in.size());
  const DWORD flags = to == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL defaulted = FALSE;
  BOOL* used_default = to == CP_UTF8 ? nullptr : &defaulted;
  const int n = WideCharToMultiByte(to, flags, in.data(), size, nullptr, 0, nullptr, used_default);
  if (n <= 0 || defaulted) return false;
  out.resize(static_cast<std::size_t>(n));
  return WideCharToMultiByte(to, flags, in.data(), size, out.data(), n, nullptr, used_default) == n && !defaulted;
}

}  // namespace

bool korean_to_utf8(std::string_view in, std::string& out) {
  out.clear();
  std::wstring text;
  return korean_structure(in) && to_utf16(kKoreanCodePage, in, text) && from_utf16(CP_UTF8, text, out);
}

bool utf8_to_korean(std::string_view in, std::string& out) {
  out.clear();
  std::wstring text;
  return to_utf16(CP_UTF8, in, text) && from_utf16(kKoreanCodePage, text, out) && korean_structure(out);
}

bool locale_is_utf8() { return GetConsoleOutputCP() == CP_UTF8; }

FolderLock::Outcome FolderLock::try_acquire() {
  if (held()) return Outcome::Taken;
  // OPEN_ALWAYS: the first run in a folder creates the file, every later one
  // opens it; it is never removed (platform.h).
  HANDLE h = CreateFileW(kLockFile, GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (h == INVALID_HANDLE_VALUE) return Outcome::Unlockable;
  OVERLAPPED first_byte{};
  if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &first_byte) == 0) {
    const DWORD error = GetLastError();
    CloseHandle(h);
    return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? Outcome::Busy : Outcome::Unlockable;
  }
  handle_ = reinterpret_cast<std::intptr_t>(h);
  return Outcome::Taken;
}

FolderLock::Outcome FolderLock::wait_acquire() {
  // The lock is asked for again every 50 ms rather than waited for in the
  // system, so an interrupt that arrives at any moment ends the wait.
  g_interrupted = false;
  SetConsoleCtrlHandler(note_interrupt, TRUE);
  Outcome outcome;
  while (true) {
    if (g_interrupted) {
      outcome = Outcome::Interrupted;
      break;
    }
    outcome = try_acquire();
    if (outcome != Outcome::Busy) break;
    Sleep(50);
  }
  SetConsoleCtrlHandler(note_interrupt, FALSE);
  return outcome;
}

void FolderLock::release() {
  if (!held()) return;
  HANDLE h = reinterpret_cast<HANDLE>(handle_);
  OVERLAPPED first_byte{};
  UnlockFileEx(h, 0, 1, 0, &first_byte);
  CloseHandle(h);
  handle_ = kNone;
}

long FolderLock::holder() { return 0; }

}  // namespace ruven::platform

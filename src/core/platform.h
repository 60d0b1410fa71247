// What the program asks of the operating system, in one place: creating,
// replacing and reading files in folders that other people may write to,
// the folder lock of the exchange files, and the standard descriptors.
// Every call that can fail returns an error number of the C library (EEXIST,
// EACCES, ...; 0 for success), so the caller can name the file and say why.
//
// Two implementations share this header, and the build compiles one:
// platform_posix.cpp (Linux and other POSIX systems) and platform_windows.cpp
// (Windows, where the system's error codes are turned into the C library's
// numbers and file names are in the code page of the program's arguments).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ruven::platform {

// The system's text for an error number ("No space left on device").
std::string reason(int error);

// Makes sure descriptors 0, 1 and 2 are open (on the null device where one is
// closed), so no file opened later takes the place of the console; and makes
// a console pipe that nobody reads any more an error of the write instead of
// a signal that ends the process. On Windows standard input and output are
// switched to binary mode, so the console gets the same bytes as on Linux
// (a line ends in LF, a CR of the keyboard's CR LF is dropped when read).
void prepare_process();

// An error number of this module for a name that exists but is no regular
// file (a folder, a FIFO, a device): the message says so in words.
inline constexpr int kNotRegular = -1;

// Reads the regular file `path` whole. A FIFO, a device or a folder is
// refused (kNotRegular) before a byte is read, so a deck can neither block the
// run nor feed it without end.
int read_regular_file(const std::string& path, std::string& content);

// The bytes of a file read whole into memory that is not cleared first (a
// deck of thousands of points is megabytes, which the read fills at once).
struct FileBytes {
  std::unique_ptr<char[]> data;
  std::size_t size = 0;
  std::string_view view() const { return {data.get(), size}; }
};
int read_regular_file(const std::string& path, FileBytes& bytes);

// Reads the file `path` whole, whatever it is (a pipe is read to its end)
// but a folder (EISDIR); a file of more than `limit` bytes is not read
// (EFBIG).
int read_file(const std::string& path, std::size_t limit, std::string& content);

// The names in the folder of `path` that differ from its last component only
// in the letter case of ASCII letters (`mybas.dat` for `MYBAS.DAT`), each
// with the folder as `path` gives it, in byte order; empty when the folder
// cannot be read. The name itself is not among them.
std::vector<std::string> names_differing_in_case(const std::string& path);

// Whether standard input is a terminal (someone at the keyboard), not a pipe
// or a file.
bool input_is_terminal();

// The cores this process may run on (at least 1).
int available_cores();

// Creates `path` anew for writing and reading: whatever stands at the name
// (a file a stopped run left, a symbolic link) is removed first, and the file
// is created exclusively, so nothing at the name is ever followed. When
// someone plants a new name in between, the creation fails (EEXIST).
int create_fresh(const std::string& path, std::FILE*& file);

// A file staged beside `path` is named after the whole last component of
// `path`: `.RIVER.OUT.ruven-Ab12Cd`, hidden, with a marker and a tag of six
// letters and digits. The tag's fixed length makes the name say which final
// name it stands for (`.R.OUT.ruven-...` can be no file of RIVER.OUT), and
// the marker keeps a user's own `.RIVER.OUT.backup` apart.
inline constexpr std::string_view kStagedMarker = ".ruven-";
inline constexpr std::size_t kStagedTagLength = 6;

// Whether `candidate` (a bare name) is a staged name of the final name `last`.
inline bool is_staged_name(std::string_view candidate, std::string_view last) {
  const std::size_t head = 1 + last.size() + kStagedMarker.size();
  if (candidate.size() != head + kStagedTagLength || candidate.front() != '.' ||
      candidate.substr(1, last.size()) != last || candidate.substr(1 + last.size(), kStagedMarker.size()) != kStagedMarker)
    return false;
  for (char c : candidate.substr(head)) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// What a process holds on a staged file while it may still move it over its
// final name: a claim tells every other process (and every other run in this
// one) that the file is in use, and goes when the process ends, however it
// ends. POSIX: a descriptor of the file holding an exclusive flock(). Windows:
// a handle of the file holding a lock on a byte far past any end it will
// have. kNoClaim where the file system offers no such lock.
inline constexpr std::intptr_t kNoClaim = -1;

// Creates a new file under a staged name of its own beside `path`,
// exclusively and without following links, and claims it; `temporary`
// receives its name and `claim` the claim, which the caller releases once
// the file is moved over its name or removed.
int create_beside(const std::string& path, std::string& temporary, std::FILE*& file, std::intptr_t& claim);
void release_claim(std::intptr_t& claim);

// The names of the files staged beside `path` (with the folder as `path`
// gives it), by their names alone: some may be in use.
std::vector<std::string> staged_names_beside(const std::string& path);

// Removes the staged file `name` when it is a leftover: a regular file (a
// link is never followed nor removed) that no process claims, as a run that
// was killed or lost its power leaves it. 0 when it was removed; otherwise
// the file stays (EBUSY while it is claimed, kNotRegular, the system's error
// where it cannot be opened or the file system cannot tell).
int remove_unclaimed(const std::string& name);

// For a program of its own (never a library, whose host owns the process's
// signals): an interrupt (SIGINT, Ctrl-C), a termination request (SIGTERM)
// or a hang-up (SIGHUP) calls `cleanup` on a thread of its own, outside
// signal context, and then ends the process as the signal would have (a
// shell sees 130 or 143). A signal the process was started ignoring (a
// background job, nohup) stays ignored. Windows: Ctrl-C, Ctrl-Break and the
// closing of the console call `cleanup`, and the system's handler then ends
// the process.
void on_interrupt(void (*cleanup)());

// Whether `path` may be replaced by a new file: 0 when nothing stands there
// or a regular file (or a link, which is replaced, not followed) that the
// user may write; EISDIR for a folder, kNotRegular for a FIFO or device,
// EACCES for a write-protected file.
int check_replaceable(const std::string& path);

// Moves `from` over `to` in one step: `to` is either the old file or the new.
int replace_file(const std::string& from, const std::string& to);


// Removes the name `path` (a link itself, never its target); 0 when it did
// not exist.
int remove_file(const std::string& path);

// A shared library loaded when it is first needed, by its file name as the
// system's loader finds it ("libxlsxwriter.so.4"); null with the loader's
// reason in `why` when it cannot be. It stays loaded until the process ends.
void* load_library(const char* name, std::string& why);
// A function of a loaded library; null when it has none of that name.
void* library_function(void* library, const char* name);

// The calendar date and time of `t` in the user's time zone.
std::tm local_time(std::time_t t);

// The absolute name of the current folder, for messages.
std::string current_folder();

// Converts `in` whole between the Korean code page CP949 (the extension of
// EUC-KR that Korean systems write) and UTF-8, with the system's converter
// (iconv on POSIX, code page 949 on Windows; plain EUC-KR where a C library
// has no CP949). False when some bytes have no form in the other code, are
// no character at all, or end in a cut character, or when the system has no
// converter; `out` is then undefined.
bool korean_to_utf8(std::string_view in, std::string& out);
bool utf8_to_korean(std::string_view in, std::string& out);

// Whether the user's console shows characters in UTF-8.
// POSIX: the character classification locale the C library takes from
// LC_ALL, LC_CTYPE or LANG (the first that is set and not empty). A locale
// named there but not installed is judged by the code set in its name
// ("ko_KR.UTF-8"). The program's own locale stays "C" either way.
// Windows: the console's output code page is 65001 (UTF-8, "chcp 65001");
// any other code page, or no console at all (output into a file or a pipe),
// gets the EUC-KR bytes as they are, which the Korean console (code page
// 949) shows as they are meant.
bool locale_is_utf8();

// An advisory lock on the current folder. POSIX: held by an open descriptor
// of the folder. Windows: a lock (LockFileEx) on the first byte of the hidden
// file TMP-RUVE.LCK in the folder, which stays there between runs (removing it
// while another run waits for it would let two runs hold two files).
class FolderLock {
 public:
  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock() { release(); }

  enum class Outcome { Taken, Busy, Unlockable, Interrupted };

  // Takes the lock without waiting: Busy when another run holds it,
  // Unlockable when the folder cannot be opened or locked (some network file
  // systems), which the caller treats as taken.
  Outcome try_acquire();
  // Waits for the lock; an interrupt (Ctrl-C) or a termination request ends
  // the wait with Interrupted.
  Outcome wait_acquire();
  void release();
  bool held() const { return handle_ != kNone; }

  // The process that holds the lock on the current folder, where the system
  // tells (0 when unknown; always on Windows).
  static long holder();

 private:
  // The open descriptor (POSIX) or handle (Windows) that holds the lock.
  static constexpr std::intptr_t kNone = -1;
  std::intptr_t handle_ = kNone;
};

}  // namespace ruven::platform

// What the program asks of the operating system, in one place: creating,
// replacing and reading files in folders that other people may write to,
// the folder lock of the exchange files, and the standard descriptors.
// Every call that can fail returns the system's error number (0 for success),
// so the caller can name the file and say why.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace ruven::platform {

// The system's text for an error number ("No space left on device").
std::string reason(int error);

// Makes sure descriptors 0, 1 and 2 are open (on the null device where one is
// closed), so no file opened later takes the place of the console; and makes
// a console pipe that nobody reads any more an error of the write instead of
// a signal that ends the process.
void prepare_process();

// An error number of this module for a name that exists but is no regular
// file (a folder, a FIFO, a device): the message says so in words.
inline constexpr int kNotRegular = -1;

// Reads the regular file `path` whole. A FIFO, a device or a folder is
// refused (kNotRegular) before a byte is read, so a deck can neither block the
// run nor feed it without end.
int read_regular_file(const std::string& path, std::string& content);

// The names in the folder of `path` that differ from its last component only
// in the letter case of ASCII letters (`mybas.dat` for `MYBAS.DAT`), each
// with the folder as `path` gives it, in byte order; empty when the folder
// cannot be read. The name itself is not among them.
std::vector<std::string> names_differing_in_case(const std::string& path);

// Whether standard input is a terminal (someone at the keyboard), not a pipe
// or a file.
bool input_is_terminal();

// Creates `path` anew for writing and reading: whatever stands at the name
// (a file a stopped run left, a symbolic link) is removed first, and the file
// is created exclusively, so nothing at the name is ever followed. When
// someone plants a new name in between, the creation fails (EEXIST).
int create_fresh(const std::string& path, std::FILE*& file);

// Creates a new file with a name of its own in the folder of `path` (hidden,
// derived from the last component of `path`), exclusively and without
// following links; `temporary` receives its name.
int create_beside(const std::string& path, std::string& temporary, std::FILE*& file);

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

// The absolute name of the current folder, for messages.
std::string current_folder();

// Whether the user's locale writes characters in UTF-8: the character
// classification locale the C library takes from LC_ALL, LC_CTYPE or LANG
// (the first that is set and not empty). A locale named there but not
// installed is judged by the code set in its name ("ko_KR.UTF-8"). The
// program's own locale stays "C" either way.
bool locale_is_utf8();

// An advisory lock on the current folder, held by an open descriptor of it.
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
  bool held() const { return fd_ >= 0; }

  // The process that holds the lock on the current folder, where the system
  // tells (0 when unknown).
  static long holder();

 private:
  int fd_ = -1;
};

}  // namespace ruven::platform

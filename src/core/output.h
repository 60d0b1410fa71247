// Destinations of records: files, whose records end with carriage return and
// line feed, and the console, where the first byte of every record is a
// carriage-control byte.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/format.h"

namespace ruven {

// A text file written record by record through a buffer, which is written
// out whenever it holds 64 KiB or more. Closing it writes the rest; so does
// flush(), which a stop calls before its message so nothing already written
// is lost. Every write is checked: the first that fails stops the run with a
// message naming the file and the system's reason, and later writes to the
// file are dropped.
//
// A file is created in one of two ways. open() creates it at its name at
// once (the exchange files): whatever stands there is removed first and the
// file is created exclusively, so a link planted at the name is never
// followed. open_staged() writes it under a temporary name in the same folder
// and commit() moves it over its name when the deck ends or stops: the file
// under the name is always the whole output of one run, an earlier file stays
// until its replacement is complete, and runs side by side never mix lines.
// The temporary name is hidden and made from the final name
// (.RIVER.OUT.ruven-Ab12Cd, platform.h); the process claims the file while
// it is staged, so the leftovers of a run that was killed are told from the
// files of runs still going, and open_staged() removes them.
class FileSink : public Sink {
 public:
  FileSink() = default;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;
  // Writes the rest and closes; a staged file not committed is removed.
  ~FileSink() override;

  // Creates the file anew at `path`; false when it cannot be (error() says why).
  bool open(const std::string& path);
  // Creates the file under a temporary name beside `path`; false when the
  // name cannot be replaced (a folder, a write-protected file) or the
  // temporary cannot be created. Files staged for `path` that a killed run
  // left (no process claims them) are removed first.
  bool open_staged(const std::string& path);
  bool is_open() const { return file_ != nullptr; }
  // The name the file has, or will have once committed.
  const std::string& path() const { return path_; }
  // The name a staged file has until it is committed (empty otherwise), for a
  // writer that needs a file name of its own to write to.
  const std::string& staged_path() const { return temporary_; }
  // The system's error number of the first failure, 0 while there is none.
  int error() const { return error_; }

  void put_record(std::string_view bytes, bool hold_open) override;
  // Statements build their records directly in the output buffer.
  std::string& record_room() override { return buffer_; }
  void end_record(std::size_t start, bool hold_open) override;
  // Records formatted before, each with its CR LF.
  void put_bytes(std::string_view records) override;
  // Writes the buffer out; a failed write stops the run.
  void flush();
  // Writes the rest and closes the file; false when anything written to it
  // was lost (error() says why). Never stops the run itself.
  bool close();
  // A staged file: closes it and moves it over `target` (its own name when
  // empty). False when a write, the close or the move failed; then the
  // temporary is removed and the name keeps what it had.
  bool commit(const std::string& target = {});
  // A staged file: closes it and removes the temporary; nothing is replaced.
  void abandon();

 private:
  // Writes the buffer to the file; false (and error_ set) when it fails.
  bool write_buffer();

  std::FILE* file_ = nullptr;
  std::string path_;
  std::string temporary_;  // the staged file's own name until it is committed
  std::intptr_t claim_ = -1;  // the staged file's claim (platform::kNoClaim: none)
  std::string buffer_;
  static constexpr std::size_t kFlushSize = std::size_t{1} << 16;  // the buffer is written out at this size
  int error_ = 0;
};

// Records as a file holds them, each ending with CR LF, kept in memory: a
// point's records, formatted on any thread and put into the run's file later
// in one piece.
class RecordText : public Sink {
 public:
  void put_record(std::string_view bytes, bool) override {
    text_.append(bytes);
    text_.append("\r\n", 2);
  }
  std::string& record_room() override { return text_; }
  void end_record(std::size_t, bool) override { text_.append("\r\n", 2); }
  void put_bytes(std::string_view records) override { text_.append(records); }
  const std::string& text() const { return text_; }
  // Empty, keeping its room for the next point.
  void clear() { text_.clear(); }
  // Exchanges the records with a string's bytes (the room goes with them).
  void swap(std::string& other) { text_.swap(other); }

 private:
  std::string text_;
};

// A file beside the documented ones (a table, the report page, the
// workbook), staged as they are. A deck that ends moves it over its name and
// removes the partial file an earlier stopped run left; a deck that stops
// leaves it under its partial name (BASE-peaks.partial.csv) and removes the
// complete file of an earlier run, which no longer matches the report. So a
// file that looks complete always is.
class SideFile {
 public:
  // Creates the staged file; a name that cannot be replaced or created stops
  // the run with the system's reason.
  void create(const std::string& name, const std::string& partial_name);
  FileSink& sink() { return file_; }
  // The end of the deck: close(), then commit() and forget_partial(); a
  // failure of the first two stops the run.
  void close();
  void commit();
  void forget_partial();
  // A stop: the file goes under its partial name; a failure to put it there
  // is added to `messages`.
  void commit_partial(std::vector<std::string>& messages);
  // Nothing is put in place.
  void abandon() { file_.abandon(); }

 private:
  FileSink file_;
  std::string partial_;
};

// For the command-line program alone: SIGINT, SIGTERM and SIGHUP (Ctrl-C,
// Ctrl-Break and the console's closing on Windows) remove every file the
// process has staged, of every deck and every side file, and end the process
// as the signal would have. Nothing staged is moved over a final name after
// the signal, so the files there are those of earlier complete runs. A
// library (the Python module) leaves the process's signals to its host.
void remove_staged_files_on_interrupt();

// The message of an output file that could not be written, with the
// system's reason: "CANNOT WRITE THE FILE : X.OUT (No space left on device)".
std::string write_failure_message(const std::string& path, int error);

// The stop of a run whose output file could not be written.
[[noreturn]] void stop_on_write_failure(const std::string& path, int error);

// The console. A record's carriage-control byte decides where it starts:
// blank or any other byte a new line, "0" an empty line first, "1" a new line
// (no form feed), "+" back to the start of the current line. The line break
// of a record is given only when the next record starts (or at finish()), so
// a prompt stays open for the answer typed after it.
class Console : public Sink {
 public:
  Console(std::FILE* in, std::FILE* out) : in_(in), out_(out) {}

  void put_record(std::string_view bytes, bool hold_open) override;
  // Reads one line of keyboard input without its terminator; nullopt at the
  // end of the input.
  std::optional<std::string> read_line();
  // Ends the open line at the end of the run.
  void finish();
  // Everything shown, when capture is on (tests).
  void capture(std::string* into) { capture_ = into; }
  // The Korean texts go to the terminal as EUC-KR bytes: a stray byte of the
  // C1 range is blanked as the ASCII control bytes are.
  void show_korean_bytes() { korean_bytes_ = true; }

 protected:
  // Bytes on their way to the screen; a subclass may convert them.
  virtual void emit(std::string_view bytes);

 private:
  void flush_screen();

  std::FILE* in_;
  std::FILE* out_;
  std::string* capture_ = nullptr;
  bool line_open_ = false;
  bool korean_bytes_ = false;
};

}  // namespace ruven

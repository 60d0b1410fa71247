// Destinations of records: files, whose records end with carriage return and
// line feed, and the console, where the first byte of every record is a
// carriage-control byte.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "core/format.h"

namespace ruven {

// A text file written record by record through a buffer, which is written
// out whenever it holds 64 KiB or more. Closing or destroying it writes the
// rest; so does flush(), which a stop calls before its message so nothing
// already written is lost.
class FileSink : public Sink {
 public:
  FileSink() = default;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;
  ~FileSink() override { close(); }

  // Creates or replaces the file; false when it cannot be created.
  bool open(const std::string& path);
  bool is_open() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }

  void put_record(std::string_view bytes, bool hold_open) override;
  // Statements build their records directly in the output buffer.
  std::string& record_room() override { return buffer_; }
  void end_record(std::size_t start, bool hold_open) override;
  // Records formatted before, each with its CR LF.
  void put_bytes(std::string_view records);
  void flush();
  void close();
  // Closes the file without writing what is still buffered: for a scratch
  // file that is deleted right after.
  void discard();

  // Everything written so far (the file is read back from its start, as an
  // exchange file is rewound at the end of a point). While the buffer holds
  // all of it, it is taken from the buffer and the file is written later.
  std::string read_back();

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string buffer_;
  bool spilled_ = false;  // part of what was written has gone to the file
};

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

 protected:
  // Bytes on their way to the screen; a subclass may convert them.
  virtual void emit(std::string_view bytes);

 private:
  std::FILE* in_;
  std::FILE* out_;
  std::string* capture_ = nullptr;
  bool line_open_ = false;
};

}  // namespace ruven

#include "core/output.h"

#include <cerrno>
#include <mutex>
#include <set>

#include "core/encoding.h"
#include "core/messages.h"
#include "core/platform.h"
#include "core/stop.h"

namespace ruven {

namespace {


constexpr std::string_view kControlBytes{
    "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F"
    "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F\x7F\x00",
    33};

static_assert(platform::kNoClaim == -1, "FileSink's claim starts as none");

// The names of the files this process has staged and not yet moved over
// their names or removed. A file is created and entered, moved and taken
// out, removed and taken out while the lock is held, so the cleanup after an
// interrupt, which takes the lock and keeps it, sees every staged file that
// exists and no file is staged or moved after it. Never destroyed: an
// interrupt may come while the program ends.
struct StagedFiles {
  std::mutex mutex;
  std::set<std::string> names;
};

StagedFiles& staged_files() {
  static StagedFiles* const files = new StagedFiles;
  return *files;
}

// Removes the files a run killed before it moved them over `path` left
// beside it. A file this process has staged is its own, whatever the file
// system's locks say.
void remove_leftovers(const std::string& path) {
  for (const std::string& name : platform::staged_names_beside(path)) {
    const std::lock_guard<std::mutex> hold(staged_files().mutex);
    if (staged_files().names.count(name) == 0) platform::remove_unclaimed(name);
  }
}

// After an interrupt, on a thread of its own; the process ends right after.
void remove_staged_files() {
  StagedFiles& files = staged_files();
  files.mutex.lock();  // kept
  for (const std::string& name : files.names) platform::remove_file(name);
}

}  // namespace

void remove_staged_files_on_interrupt() { platform::on_interrupt(remove_staged_files); }

std::string write_failure_message(const std::string& path, int error) {
  return message_line(Msg::FileNotWritten, {path, platform::reason(error)});
}

void stop_on_write_failure(const std::string& path, int error) {
  RunStop stop = message_stop(Msg::FileNotWritten, {path, platform::reason(error)});
  stop.output_failed = true;
  throw stop;
}

FileSink::~FileSink() {
  if (!temporary_.empty()) {
    abandon();
  } else {
    close();
  }
}

bool FileSink::open(const std::string& path) {
  if (!temporary_.empty()) abandon();
  close();
  path_ = path;
  error_ = platform::create_fresh(path, file_);
  // The sink buffers whole records itself; the stream passes them on.
  if (file_ != nullptr) std::setvbuf(file_, nullptr, _IONBF, 0);
  return file_ != nullptr;
}

bool FileSink::open_staged(const std::string& path) {
  if (!temporary_.empty()) abandon();
  close();
  path_ = path;
  error_ = platform::check_replaceable(path);
  if (error_ != 0) return false;
  remove_leftovers(path);
  const std::lock_guard<std::mutex> hold(staged_files().mutex);
  error_ = platform::create_beside(path, temporary_, file_, claim_);
  if (file_ == nullptr) {
    temporary_.clear();
    return false;
  }
  staged_files().names.insert(temporary_);
  std::setvbuf(file_, nullptr, _IONBF, 0);
  return true;
}

void FileSink::put_record(std::string_view bytes, bool) {
  buffer_.append(bytes);
  buffer_.append("\r\n", 2);
  if (buffer_.size() >= kFlushSize) flush();
}

void FileSink::end_record(std::size_t, bool) {
  buffer_.append("\r\n", 2);
  if (buffer_.size() >= kFlushSize) flush();
}

void FileSink::put_bytes(std::string_view records) {
  if (records.size() >= kFlushSize && file_ != nullptr) {
    // Many records at once (a whole point's): written from where they are.
    flush();
    if (error_ == 0) {
      errno = 0;
      const std::size_t written = std::fwrite(records.data(), 1, records.size(), file_);
      if (written != records.size()) error_ = errno != 0 ? errno : EIO;
    }
    if (error_ != 0) stop_on_write_failure(path_, error_);
    return;
  }
  buffer_.append(records);
  if (buffer_.size() >= kFlushSize) flush();
}

bool FileSink::write_buffer() {
  if (file_ == nullptr || error_ != 0) {
    buffer_.clear();
    return error_ == 0;
  }
  if (!buffer_.empty()) {
    errno = 0;
    std::size_t written = std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
    if (written != buffer_.size()) error_ = errno != 0 ? errno : EIO;
    buffer_.clear();
  }
  return error_ == 0;
}

void FileSink::flush() {
  if (!write_buffer()) stop_on_write_failure(path_, error_);
}

bool FileSink::close() {
  if (file_ == nullptr) return error_ == 0;
  write_buffer();
  errno = 0;
  if (std::fclose(file_) != 0 && error_ == 0) error_ = errno != 0 ? errno : EIO;
  file_ = nullptr;
  return error_ == 0;
}

bool FileSink::commit(const std::string& target) {
  if (temporary_.empty()) return close();
  bool written = close();
  {
    const std::lock_guard<std::mutex> hold(staged_files().mutex);
    if (written) {
      error_ = platform::replace_file(temporary_, target.empty() ? path_ : target);
      written = error_ == 0;
    }
    if (!written) platform::remove_file(temporary_);
    staged_files().names.erase(temporary_);
  }
  platform::release_claim(claim_);
  temporary_.clear();
  return written;
}

void FileSink::abandon() {
  buffer_.clear();
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  if (!temporary_.empty()) {
    const std::lock_guard<std::mutex> hold(staged_files().mutex);
    platform::remove_file(temporary_);
    staged_files().names.erase(temporary_);
  }
  platform::release_claim(claim_);
  temporary_.clear();
}



void SideFile::create(const std::string& name, const std::string& partial_name) {
  partial_ = partial_name;
  if (!file_.open_staged(name)) refuse(Msg::TableNotCreated, {name, platform::reason(file_.error())});
}

void SideFile::close() {
  if (!file_.close()) stop_on_write_failure(file_.path(), file_.error());
}

void SideFile::commit() {
  if (!file_.commit()) stop_on_write_failure(file_.path(), file_.error());
}

void SideFile::forget_partial() { platform::remove_file(partial_); }

void SideFile::commit_partial(std::vector<std::string>& messages) {
  if (file_.commit(partial_)) {
    platform::remove_file(file_.path());
  } else {
    messages.push_back(write_failure_message(partial_, file_.error()));
  }
}

void Console::put_record(std::string_view bytes, bool) {
  char control = bytes.empty() ? ' ' : bytes.front();
  std::string_view shown = bytes.empty() ? bytes : bytes.substr(1);
  switch (control) {
    case '0':
      emit(line_open_ ? "\n\n" : "\n");
      break;
    case '+':
      if (line_open_) emit("\r");
      break;
    default:
      if (line_open_) emit("\n");
      break;
  }
  // A control byte of a deck text (a carriage return in a point name, an
  // escape sequence in the title) would act on the user's terminal.
  if (korean_bytes_) {
    emit(blank_korean_control_bytes(shown));
  } else if (shown.find_first_of(kControlBytes) != std::string_view::npos) {
    emit(blank_control_bytes(shown));
  } else {
    emit(shown);
  }
  line_open_ = true;
}

std::optional<std::string> Console::read_line() {
  flush_screen();
  std::string line;
  int c;
  bool any = false;
  while ((c = std::fgetc(in_)) != EOF) {
    any = true;
    if (c == '\n') break;
    line.push_back(static_cast<char>(c));
  }
  if (!any) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void Console::finish() {
  if (line_open_) emit("\n");
  line_open_ = false;
  flush_screen();
}

// The files are the product: a console that can no longer be written (a
// pipe whose reader has gone, as with `ruven DECK | head -1`) is given up
// silently and the run goes on.
void Console::emit(std::string_view bytes) {
  if (capture_ != nullptr) capture_->append(bytes);
  if (out_ != nullptr && !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size())
    out_ = nullptr;
}

void Console::flush_screen() {
  if (out_ != nullptr && std::fflush(out_) != 0) out_ = nullptr;
}

}  // namespace ruven

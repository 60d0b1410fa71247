#include "core/output.h"

namespace ruven {

bool FileSink::open(const std::string& path) {
  close();
  file_ = std::fopen(path.c_str(), "w+b");
  path_ = path;
  spilled_ = false;
  // The sink buffers whole records itself; the stream passes them on.
  if (file_ != nullptr) std::setvbuf(file_, nullptr, _IONBF, 0);
  return file_ != nullptr;
}

namespace {

constexpr std::size_t kFlushSize = std::size_t{1} << 16;

}  // namespace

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
  buffer_.append(records);
  if (buffer_.size() >= kFlushSize) flush();
}

void FileSink::flush() {
  if (file_ == nullptr) return;
  if (!buffer_.empty()) {
    std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
    buffer_.clear();
    spilled_ = true;
  }
  std::fflush(file_);
}

void FileSink::close() {
  if (file_ == nullptr) return;
  flush();
  std::fclose(file_);
  file_ = nullptr;
}

void FileSink::discard() {
  if (file_ == nullptr) return;
  buffer_.clear();
  std::fclose(file_);
  file_ = nullptr;
}

std::string FileSink::read_back() {
  std::string out;
  if (file_ == nullptr) return out;
  // An exchange file of a point usually fits the buffer: then nothing has
  // reached the file yet and the buffer is everything written so far.
  if (!spilled_) return buffer_;
  flush();
  std::rewind(file_);
  char chunk[1 << 14];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file_)) > 0) out.append(chunk, n);
  std::fseek(file_, 0, SEEK_END);
  return out;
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
  emit(shown);
  line_open_ = true;
}

std::optional<std::string> Console::read_line() {
  if (out_ != nullptr) std::fflush(out_);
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
  if (out_ != nullptr) std::fflush(out_);
}

void Console::emit(std::string_view bytes) {
  if (capture_ != nullptr) capture_->append(bytes);
  if (out_ != nullptr && !bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), out_);
}

}  // namespace ruven

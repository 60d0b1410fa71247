// A stop ends the run at once. A stop is a value: it carries every message it
// still has to show, so a stage that finds a fault only describes it, and the
// driver writes the messages where they go (report first, then console, where
// that is the rule), flushes the files, and ends with "Stop - Program
// terminated." and a non-zero exit status. Because a stop is a value, it can
// also be kept and raised later, once the sections that come before it in the
// documented files have been written.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "core/writer.h"

namespace ruven {

// One formatted record (without its terminator), as a Sink receives it.
struct Record {
  std::string bytes;
  bool hold_open = false;
};

// A sink that keeps the records written to it, to be written to other sinks
// later, in the same order.
class RecordBuffer : public Sink {
 public:
  void put_record(std::string_view bytes, bool hold_open) override {
    records_.push_back({std::string(bytes), hold_open});
  }
  const std::vector<Record>& records() const { return records_; }
  std::vector<Record> take() { return std::move(records_); }

 private:
  std::vector<Record> records_;
};

inline void replay(Sink& sink, const std::vector<Record>& records) {
  for (const Record& r : records) sink.put_record(r.bytes, r.hold_open);
}

struct RunStop {
  std::vector<std::string> console_lines;  // ASCII or EUC-KR, without carriage control
  // The lines already say in which file and on which line the fault stands
  // (the reader's messages). Otherwise the run adds a line naming the deck
  // and the last line read from it before the lines of a check.
  bool placed = false;
  // An output file could not be written: the deck's files are not put in
  // place (earlier ones stay as they were).
  bool output_failed = false;
  // Message records for the report and for the console, written before the
  // console lines: the refusals of input values, in their own layouts.
  std::vector<Record> report_records;
  std::vector<Record> console_records;
  // The deck line the run had read up to when the fault was found; -1 while
  // that is where the deck stands.
  int deck_line = -1;
  // The exit status of the run: 1 for a fault; 3 when --strict stops at a
  // warning.
  int exit_status = 1;
  // For each console line of a check, the deck line that held the value it
  // names, where the reader kept it (0: not known). Lines of one deck line
  // follow a line naming it instead of the line about how far the deck was
  // read. Shorter than console_lines when the last lines name no value.
  std::vector<int> value_lines;
};

[[noreturn]] inline void stop_run() { throw RunStop{}; }

[[noreturn]] inline void stop_run(std::vector<std::string> lines) { throw RunStop{std::move(lines)}; }

// A stop whose lines name the file and line themselves.
[[noreturn]] inline void stop_run_placed(std::vector<std::string> lines) { throw RunStop{std::move(lines), true}; }

// The records of one message statement.
inline std::vector<Record> message_records(const Layout& layout, std::span<const Item> items) {
  RecordBuffer buffer;
  write_record(buffer, layout, items);
  return buffer.take();
}

}  // namespace ruven

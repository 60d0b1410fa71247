#include "driver/exchange.h"

#include <chrono>
#include <mutex>
#include <thread>

#include "core/format.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "driver/interrupt.h"

namespace ruven {

namespace {

// Decks run side by side in one process share the current folder and its
// exchange-file names; they take turns here before the folder lock, which
// guards against other processes only.
std::mutex& folder_turn() {
  static std::mutex turn;
  return turn;
}

// Takes the folder lock; when another run holds it, says so once and waits.
// False when an interrupt ended the wait: a signal, or the caller's request
// where it makes one (a library, whose host keeps the signals).
bool lock_folder(platform::FolderLock& lock, Console& console, const std::atomic<bool>* interrupt) {
  using Outcome = platform::FolderLock::Outcome;
  if (lock.try_acquire() != Outcome::Busy) return true;
  std::string folder = platform::current_folder();
  long pid = platform::FolderLock::holder();
  if (pid > 0) {
    show(console, Msg::FolderBusyByProcess, {folder, std::to_string(pid)});
  } else {
    show(console, Msg::FolderBusy, {folder});
  }
  console.finish();
  if (interrupt == nullptr) return lock.wait_acquire() != Outcome::Interrupted;
  constexpr std::chrono::milliseconds kPause(50);
  while (!interrupt_requested(interrupt)) {
    std::this_thread::sleep_for(kPause);
    if (lock.try_acquire() != Outcome::Busy) return true;
  }
  return false;
}

}  // namespace

void begin_exchange(PointExchange& x, int rainfalls) {
  x.rainfalls = rainfalls;
  x.first_present = 1;
  for (auto& e : x.entries) e.clear();
}

void add_exchange_entries(PointExchange& x, const FixedText<11>& name, const MethodFloods& floods) {
  for (std::size_t i = 0; i < floods.rainfalls.size() && i < x.entries.size(); ++i) {
    const FloodHydrograph& f = floods.rainfalls[i].own;
    x.entries[i].push_back({name, std::vector<float>(f.q.begin(), f.q.begin() + f.count), f.peak.index, f.peak.flow});
  }
}

std::optional<RunStop> handed_over_floods(const PointExchange& x, int i, const HydrographSet& units,
                                          std::string_view point_name, HydrographSet& floods) {
  // A discharge of a million m3/s or more (or below -99999.999) does not fit
  // F10.3 and is written as asterisks, which cannot be read back.
  if (!exchange_hydrographs(x.entries[static_cast<std::size_t>(i - 1)], units, floods)) {
    return message_stop(Msg::ExchangeDischargeOutOfRange, {point_name, integer_string(i), exchange_file_name(i)});
  }
  return std::nullopt;
}

void rainfall_drawn(PointExchange& x, int i) { x.first_present = i + 1; }

void end_exchange(PointExchange& x, platform::FolderLock& lock, Console& console,
                  const std::atomic<bool>* interrupt) {
  if (x.rainfalls > 0) {
    const std::lock_guard<std::mutex> turn(folder_turn());
    if (!lock_folder(lock, console, interrupt)) {
      x.rainfalls = 0;
      end_if_interrupted(interrupt);
      refuse(Msg::InterruptedWaiting, {platform::current_folder()});
    }
    for (int i = 1; i <= x.rainfalls; ++i) platform::remove_file(exchange_file_name(i));
    lock.release();
  }
  x.rainfalls = 0;
}

std::vector<std::string> leave_exchange_files(PointExchange& x, platform::FolderLock& lock, Console& console,
                                              const std::atomic<bool>* interrupt) {
  std::vector<std::string> lines;
  if (x.rainfalls <= 0) return lines;
  const int rainfalls = x.rainfalls;
  x.rainfalls = 0;
  const std::lock_guard<std::mutex> turn(folder_turn());
  if (!lock_folder(lock, console, interrupt)) {
    lines.push_back(message_line(Msg::InterruptedWaiting, {platform::current_folder()}));
    return lines;
  }
  for (int i = 1; i < x.first_present && i <= rainfalls; ++i) platform::remove_file(exchange_file_name(i));
  for (int i = x.first_present; i <= rainfalls; ++i) {
    const std::string name = exchange_file_name(i);
    FileSink file;
    if (!file.open(name)) {
      lines.push_back(message_line(Msg::ExchangeFileNotCreated, {name, platform::reason(file.error())}));
      continue;
    }
    write_exchange_entries(file, x.entries[static_cast<std::size_t>(i - 1)]);
    if (!file.close()) lines.push_back(write_failure_message(name, file.error()));
  }
  lock.release();
  return lines;
}

}  // namespace ruven

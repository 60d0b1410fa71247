#include "driver/exchange.h"

#include <array>
#include <cstdio>

#include "core/number_text.h"
#include "core/platform.h"
#include "core/reader.h"
#include "core/stop.h"

namespace ruven {

namespace {

// An entry is written and read back with the same two layouts.
const Layout kHeader = Layout("(2I5,F10.3,5X,A11)");
const Layout kOrdinates = Layout("(10F10.3)");
constexpr std::string_view kOverflowField = "**********";
const Layout kCannotCreate = Layout("(/,1X,\"CANNOT CREATE THE EXCHANGE FILE : \",A,\" (\",A,\")\")");
const Layout kWaiting = Layout("(/,1X,\"WAITING FOR THE FOLDER \",A,\" : ANOTHER RUN\",A,\" IS USING ITS EXCHANGE FILES\")");

// Takes the folder lock; when another run holds it, says so once and waits.
// An interrupt ends the wait with a stop.
void lock_folder(RunContext& ctx) {
  using Outcome = platform::FolderLock::Outcome;
  if (ctx.folder_lock.try_acquire() != Outcome::Busy) return;
  std::string folder = platform::current_folder();
  long pid = platform::FolderLock::holder();
  write_record(ctx.console, kWaiting,
               {folder, pid > 0 ? " (PROCESS " + std::to_string(pid) + ")" : std::string()});
  ctx.console.finish();
  if (ctx.folder_lock.wait_acquire() == Outcome::Interrupted)
    stop_run_placed({"INTERRUPTED WHILE WAITING FOR THE FOLDER " + folder});
}

}  // namespace

std::string exchange_file_name(int i) {
  std::array<char, 5> digits{};
  int e = integer_text(i, digits, 5, 0);
  return "TMP-RUVE.T" + std::string(digits.data(), static_cast<std::size_t>(e));
}

void open_exchange_files(RunContext& ctx) {
  lock_folder(ctx);
  for (int i = 1; i <= ctx.rain.rows(); ++i) {
    std::string name = exchange_file_name(i);
    FileSink& file = ctx.exchange[static_cast<std::size_t>(i - 1)];
    if (!file.open(name)) {
      write_record(ctx.console, kCannotCreate, {name, platform::reason(file.error())});
      stop_run();
    }
  }
}

void write_exchange_entry(RunContext& ctx, int i, std::string_view name, std::span<const float> q,
                          std::int32_t peak_ordinate, float peak_flow) {
  FileSink& file = ctx.exchange[static_cast<std::size_t>(i - 1)];
  write_record(file, kHeader, {static_cast<std::int32_t>(q.size()), peak_ordinate, peak_flow, name});
  write_record(file, kOrdinates, ItemList().add_reals(q));
}

void read_back_exchange_file(RunContext& ctx, int i) {
  FileSink& file = ctx.exchange[static_cast<std::size_t>(i - 1)];
  std::string content = file.read_back();
  // A discharge of a million m3/s or more (or below -99999.999) does not fit
  // F10.3 and was written as asterisks, which cannot be read back.
  if (content.find(kOverflowField) != std::string::npos) {
    stop_run_placed({"RESULT ERROR : POINT " + std::string(ctx.point.point_name.trimmed()) +
                     " : A FLOOD DISCHARGE OF RAINFALL " + integer_string(i) + " IS OUTSIDE -99999.999 TO " +
                     "999999.999 M3/S AND DOES NOT FIT THE EXCHANGE FILE " + file.path() + ", NO DRAWING CAN BE MADE"});
  }
  LineSource src(file.path(), std::move(content));
  HydrographSet& set = ctx.set;
  set.count = 0;
  while (set.count < kMaxHydrographs) {
    std::int32_t n = 0;
    std::int32_t peak_index = 0;
    float peak = 0.0f;
    std::array<char, 11> name{};
    const InItem header[] = {n, peak_index, peak, InItem(name.data(), 11)};
    if (!read_fields(src, kHeader, header, "an exchange-file header")) break;
    if (n < 0) n = 0;
    if (n > kMaxFloodOrdinates) n = kMaxFloodOrdinates;
    std::size_t slot = static_cast<std::size_t>(set.count);
    set.count += 1;
    set.ordinate_count[slot] = n;
    set.peak_ordinate[slot] = peak_index;
    set.peak_flow[slot] = peak;
    set.method_name[slot].assign(std::string_view(name.data(), name.size()));
    read_reals(src, kOrdinates, std::span<float>(set.ordinates[slot].data(), static_cast<std::size_t>(n)),
               "exchange-file ordinates");
  }
}

void delete_exchange_file(RunContext& ctx, int i) {
  FileSink& file = ctx.exchange[static_cast<std::size_t>(i - 1)];
  std::string name = file.path();
  file.discard();  // its entries were read back already; the file goes now
  std::remove(name.c_str());
}

void release_exchange_files(RunContext& ctx) {
  // On a stop the files stay for inspection; a write that failed there is
  // not news any more (the stop that follows it has been said).
  for (FileSink& file : ctx.exchange) file.close();
  ctx.folder_lock.release();
}

}  // namespace ruven

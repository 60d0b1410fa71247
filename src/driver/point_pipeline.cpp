#include "driver/point_pipeline.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "deck/point_reader.h"
#include "driver/interrupt.h"
#include "driver/point_pass.h"
#include "driver/thread_cache.h"
#include "point/point.h"

namespace ruven {

namespace {

// A point's records go into the files in two chains that run side by side,
// each in deck order: the report, and the summary with the script.
constexpr int kChains = 2;

// One point on its way from the deck to the files.
struct PointJob {
  // The reader's part.
  std::optional<PointReading> reading;
  std::exception_ptr read_stop;  // the records could not be read
  int deck_line = 0;  // where the deck stood once the point was read
  int site_number = 0;

  // A worker's part: the point's records, as they would have gone to the
  // files and the console, up to the end of its drawings or to its stop.
  FileSink report;
  FileSink summary;
  FileSink script;
  RecordBuffer console;
  PointExchange exchange;
  RunResults results;
  std::int32_t warnings = 0;
  std::exception_ptr stop;        // in its sections or drawings
  std::exception_ptr write_stop[kChains];  // its records could not be written
  std::optional<PointSweep> sweep;
  std::exception_ptr sweep_stop;

  std::size_t index = 0;  // the point's place in the deck, from 0
  // The sizes of the report, summary and script once its records are in.
  std::int64_t ends[3] = {0, 0, 0};
  int chains_written = 0;

  // Read: waiting for a worker or being formatted. Formatted: its records
  // wait for the points before (in each chain). Written: its records are in
  // the files, the rest waits for the main thread.
  enum class State { Free, Read, Formatted, Written };
  State state = State::Free;

  // Provided, so that a vector of slots does not first clear the whole of
  // each (the point's records read are tens of kilobytes, set when read).
  PointJob() {}

  // Holds the point's records for the run's files `files`.
  void hold_for(RunContext& files) {
    report.hold_for_later(files.report.path());
    summary.hold_for_later(files.summary.path());
    script.hold_for_later(files.script.path());
  }

  // Closes the scratch files; a later point would make them anew.
  void release_scratch() {
    report.close();
    summary.close();
    script.close();
  }

  // Ready for the next point; the buffers and scratch files keep their room.
  void clear() {
    reading.reset();
    read_stop = nullptr;
    report.drop_held();
    summary.drop_held();
    script.drop_held();
    console.take();
    results.points.clear();
    warnings = 0;
    stop = nullptr;
    for (std::exception_ptr& e : write_stop) e = nullptr;
    chains_written = 0;
    sweep.reset();
    sweep_stop = nullptr;
    state = State::Free;
  }
};

// Runs `step` and keeps what it raises, to be raised in the point's turn. A
// stop that does not say how far the deck was read came when the deck stood
// at `deck_line`, after the point's records.
template <class F>
std::exception_ptr kept_stop(int deck_line, F step) {
  try {
    step();
  } catch (RunStop& s) {
    if (s.deck_line < 0) s.deck_line = deck_line;
    return std::make_exception_ptr(std::move(s));
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

// Whether the computation of what the next point takes from this one found
// a stop: the deck ends with this point.
bool stops(const PointResult& r) {
  if (r.stop) return true;
  for (const MethodOutcome& m : r.methods) {
    if (m.stop) return true;
  }
  return false;
}

class Pipeline {
 public:
  Pipeline(RunContext& ctx, int jobs)
      : ctx_(ctx),
        slots_(static_cast<std::size_t>(2 * jobs + 2)),
        names_(drawing_names(ctx.state, 0)),
        date_(ctx.state.date),
        title_(ctx.state.project_title),
        keep_results_(ctx.results != nullptr),
        strict_(ctx.strict),
        sweep_(ctx.sweep) {
    first_site_ = ctx.state.site_number;
    for (PointJob& job : slots_) job.hold_for(ctx);
    // The first point is read here, before any thread is started: the
    // threads' start would slow it down, and nothing can be formatted
    // before it is read.
    if (!read_point_into_slot(0)) threads_.start([this] { read(1); });
    for (int i = 0; i < jobs; ++i) threads_.start([this] { work(); });
  }

  ~Pipeline() { end_threads(); }

  // Ends the points in deck order, each once its records are in the files.
  void write(const std::function<void()>& point_done) {
    for (std::size_t k = 0;; ++k) {
      PointJob* job = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        point_written_.wait(lock, [&] {
          return (read_all_ && k >= points_) || (slot(k).index == k && slot(k).state == PointJob::State::Written);
        });
        if (read_all_ && k >= points_) break;
        job = &slot(k);
      }
      try {
        end_if_interrupted(ctx_.interrupt);
        put_in_place(*job, point_done);
      } catch (...) {
        take_back_after(*job);
        throw;
      }
      bool slot_done = false;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        job->clear();
        placed_ = k + 1;
        slot_done = read_all_ && k + slots_.size() >= points_;
        write_in_turn(lock);
      }
      slot_freed_.notify_one();
      // No later point takes this slot: its scratch files go now, while the
      // last points are being written, rather than all at the end.
      if (slot_done) job->release_scratch();
    }
  }

 private:
  void end_threads() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ending_ = true;
    }
    slot_freed_.notify_all();
    point_read_.notify_all();
    point_written_.notify_all();
    threads_.wait();
  }

  PointJob& slot(std::size_t k) { return slots_[k % slots_.size()]; }

  // The reader: the points in deck order from the point `first` on, each
  // with what the one before hands on, until the deck ends or a point stops.
  void read(std::size_t first) {
    for (std::size_t k = first;; ++k) {
      if (read_point_into_slot(k)) return;
    }
  }

  // Reads point `k` into its slot, once the slot is free; true when the deck
  // ends with it (or the run is ending).
  bool read_point_into_slot(std::size_t k) {
    PointJob* job = nullptr;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      slot_freed_.wait(lock, [&] { return ending_ || slot(k).state == PointJob::State::Free; });
      if (ending_) return true;
      job = &slot(k);
    }
    bool last = false;
    try {
      job->reading.emplace(read_point(*ctx_.deck, ctx_.carried));
      const PointInput& in = job->reading->input;
      const PointResult r = compute_point(in, PointScope::Carried);
      carry_over(ctx_.carried, in, r);
      last = job->reading->end_word != "NEXT" || stops(r);
    } catch (...) {
      job->read_stop = std::current_exception();
      last = true;
    }
    job->deck_line = ctx_.deck->line_number();
    job->site_number = first_site_ + static_cast<int>(k) + 1;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      job->index = k;  // the writer looks at it while it waits
      job->state = PointJob::State::Read;
      waiting_.push_back(k);
      if (last) {
        points_ = k + 1;
        read_all_ = true;
      }
    }
    point_read_.notify_one();
    if (last) point_written_.notify_one();  // the main thread may wait for a point that is not there
    return last;
  }

  // A worker: the points read, earliest first.
  void work() {
    StatementMemo tables;
    while (true) {
      PointJob* job = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        point_read_.wait(lock, [&] { return ending_ || !waiting_.empty(); });
        if (ending_) return;
        job = &slot(waiting_.front());
        waiting_.pop_front();
      }
      format(*job, tables);
      {
        std::unique_lock<std::mutex> lock(mutex_);
        job->state = PointJob::State::Formatted;
        write_in_turn(lock);
      }
    }
  }

  // Puts the records of the points whose turn it is into the files, one
  // point at a time in each chain and in deck order, for as long as the next
  // point is formatted; a thread that finds a chain free writes, the others
  // go on formatting. Nothing goes in after a point that stops. With the
  // sweep, a point waits until the main thread has shown the sweep of the
  // point before, which goes into the report between them.
  void write_in_turn(std::unique_lock<std::mutex>& lock) {
    while (!ending_) {
      int c = 0;
      while (c < kChains && !may_write(c)) ++c;
      if (c == kChains) return;
      PointJob& job = slot(turn_[c]);
      writing_[c] = true;
      lock.unlock();
      put_records(job, c);
      lock.lock();
      writing_[c] = false;
      cut_off_[c] = job.stop != nullptr || job.write_stop[c] != nullptr;
      ++turn_[c];
      if (++job.chains_written == kChains) job.state = PointJob::State::Written;
      point_written_.notify_one();
    }
  }

  // Whether chain `c` is free and its next point formatted.
  bool may_write(int c) {
    if (writing_[c] || cut_off_[c]) return false;
    const PointJob& job = slot(turn_[c]);
    if (job.index != turn_[c] || job.state != PointJob::State::Formatted) return false;
    return sweep_ == nullptr || placed_ >= turn_[c];
  }

  // A stop the main thread finds once the point's records are in the files
  // (the folder cannot be had, a side table cannot be written): points after
  // it may be in the files already, and are taken out again.
  void take_back_after(PointJob& job) {
    bool cut[kChains];
    {
      std::unique_lock<std::mutex> lock(mutex_);
      ending_ = true;
      point_written_.wait(lock, [&] { return !writing_[0] && !writing_[1]; });
      for (int c = 0; c < kChains; ++c) cut[c] = turn_[c] > job.index + 1;
    }
    if (cut[0]) ctx_.report.cut_back(job.ends[0]);
    if (cut[1]) {
      ctx_.summary.cut_back(job.ends[1]);
      ctx_.script.cut_back(job.ends[2]);
    }
  }

  void format(PointJob& job, StatementMemo& tables) {
    PointWriting out{job.report, job.summary,   job.script,  job.console, tables,
                     job.exchange, keep_results_ ? &job.results : nullptr, strict_, job.warnings};
    job.stop = kept_stop(job.deck_line, [&] {
      write_point_header(out, date_, title_);
      if (job.read_stop) std::rethrow_exception(job.read_stop);
      const PointInput& in = job.reading->input;
      const PointResult r = compute_point(in);
      write_point(out, in, r);
      DrawingNames names = names_;
      names.site_number = job.site_number;
      draw_point(out, r, names);
      if (sweep_ != nullptr) job.sweep_stop = kept_stop(job.deck_line, [&] { job.sweep = sweep_point(in, r, *sweep_); });
    });
  }

  // A point's records into the run's files, a whole point at a time; a
  // write that fails is the point's stop.
  void put_records(PointJob& job, int chain) {
    if (chain == 0) {
      job.write_stop[0] = kept_stop(job.deck_line, [&] { ctx_.report.put_held(job.report); });
      job.ends[0] = ctx_.report.size();
    } else {
      job.write_stop[1] = kept_stop(job.deck_line, [&] {
        ctx_.summary.put_held(job.summary);
        ctx_.script.put_held(job.script);
      });
      job.ends[1] = ctx_.summary.size();
      job.ends[2] = ctx_.script.size();
    }
  }

  // The writer's part of a point once its records are in the files: its
  // console lines, warnings and numbers, then what the run does at the end
  // of a point.
  void put_in_place(PointJob& job, const std::function<void()>& point_done) {
    RunState& st = ctx_.state;
    for (const std::exception_ptr& e : job.write_stop) {
      if (e) std::rethrow_exception(e);
    }
    replay(ctx_.console, job.console.records());
    st.warning_count += job.warnings;
    if (ctx_.results != nullptr) {
      for (PointResults& p : job.results.points) ctx_.results->points.push_back(std::move(p));
    }
    if (job.reading) st.method_word = job.reading->end_word;
    if (job.stop) {
      // The exchange files of the rainfalls not drawn are left as the stop
      // finds them.
      std::swap(ctx_.exchange, job.exchange);
      std::rethrow_exception(job.stop);
    }
    st.site_number = job.site_number;
    std::swap(ctx_.exchange, job.exchange);
    end_exchange(ctx_.exchange, ctx_.folder_lock, ctx_.console, ctx_.interrupt);
    if (ctx_.results != nullptr) record_point_end(*ctx_.results);
    if (sweep_ != nullptr) {
      if (job.sweep_stop) std::rethrow_exception(job.sweep_stop);
      PointWriting out{ctx_.report,   ctx_.summary,   ctx_.script, ctx_.console,   ctx_.report_tables,
                       ctx_.exchange, ctx_.results, strict_,     st.warning_count};
      show_sweep(out, job.reading->input.point, *job.sweep);
    }
    point_done();
  }

  RunContext& ctx_;
  std::vector<PointJob> slots_;
  const DrawingNames names_;
  const RunDate date_;
  const FixedText<60> title_;
  const bool keep_results_;
  const bool strict_;
  const SweepSettings* const sweep_;
  int first_site_ = 0;

  std::mutex mutex_;
  std::condition_variable slot_freed_;     // the reader waits for the main thread
  std::condition_variable point_read_;     // the workers wait for the reader
  std::condition_variable point_written_;  // the main thread waits for a writer
  std::deque<std::size_t> waiting_;  // points read, not yet taken by a worker
  bool read_all_ = false;            // the reader has ended: the deck has points_ points
  std::size_t points_ = 0;
  bool ending_ = false;
  // Of each chain: the point whose records go into its files next, whether
  // a thread is putting them there now, and whether a point stopped (nothing
  // after it goes in).
  std::size_t turn_[kChains] = {0, 0};
  bool writing_[kChains] = {false, false};
  bool cut_off_[kChains] = {false, false};
  std::size_t placed_ = 0;   // the points the main thread has ended
  TaskGroup threads_;  // the reader and the workers
};

}  // namespace

void run_points_in_parallel(RunContext& ctx, int jobs, const std::function<void()>& point_done) {
  Pipeline pipeline(ctx, jobs < 1 ? 1 : jobs);
  pipeline.write(point_done);
}

}  // namespace ruven

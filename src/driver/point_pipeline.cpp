#include "driver/point_pipeline.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "deck/point_reader.h"
#include "driver/point_pass.h"
#include "point/point.h"

namespace ruven {

namespace {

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
  std::exception_ptr write_stop;  // its records could not be written
  std::optional<PointSweep> sweep;
  std::exception_ptr sweep_stop;

  std::size_t index = 0;  // the point's place in the deck, from 0

  enum class State { Free, Read, Done };
  State state = State::Free;

  PointJob() {
    report.hold_in_memory();
    summary.hold_in_memory();
    script.hold_in_memory();
  }

  // Ready for the next point; the buffers keep their room.
  void clear() {
    reading.reset();
    read_stop = nullptr;
    report.held().clear();
    summary.held().clear();
    script.held().clear();
    console.take();
    results.points.clear();
    warnings = 0;
    stop = nullptr;
    write_stop = nullptr;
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
        slots_(static_cast<std::size_t>(jobs + 2)),
        names_(drawing_names(ctx.state, 0)),
        date_(ctx.state.date),
        title_(ctx.state.project_title),
        keep_results_(ctx.results != nullptr),
        strict_(ctx.strict),
        sweep_(ctx.sweep) {
    first_site_ = ctx.state.site_number;
    reader_ = std::thread([this] { read(); });
    workers_.reserve(static_cast<std::size_t>(jobs));
    for (int i = 0; i < jobs; ++i) workers_.emplace_back([this] { work(); });
  }

  ~Pipeline() { end_threads(); }

  // Ends the points in deck order, each once its records are in the files.
  void write(const std::function<void()>& point_done) {
    for (std::size_t k = 0;; ++k) {
      PointJob* job = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] {
          return (read_all_ && k >= points_) || (slot(k).index == k && slot(k).state == PointJob::State::Done);
        });
        if (read_all_ && k >= points_) break;
        job = &slot(k);
      }
      put_in_place(*job, point_done);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        job->clear();
        turn_ = k + 1;
      }
      changed_.notify_all();
    }
  }

 private:
  void end_threads() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ending_ = true;
    }
    changed_.notify_all();
    if (reader_.joinable()) reader_.join();
    for (std::thread& t : workers_) {
      if (t.joinable()) t.join();
    }
  }

  PointJob& slot(std::size_t k) { return slots_[k % slots_.size()]; }

  // The reader: the points in deck order, each with what the one before
  // hands on, until the deck ends or a point stops.
  void read() {
    for (std::size_t k = 0;; ++k) {
      PointJob* job = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return ending_ || slot(k).state == PointJob::State::Free; });
        if (ending_) return;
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
      changed_.notify_all();
      if (last) return;
    }
  }

  // A worker: the points read, earliest first.
  void work() {
    StatementMemo tables;
    while (true) {
      PointJob* job = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return ending_ || !waiting_.empty(); });
        if (ending_) return;
        job = &slot(waiting_.front());
        waiting_.pop_front();
      }
      format(*job, tables);
      // The records go into the files from this core, where they still
      // are in its caches, once every point before has ended: one point at
      // a time, in deck order.
      bool turn = false;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return ending_ || turn_ == job->index; });
        turn = !ending_;
      }
      if (turn) put_records(*job);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        job->state = PointJob::State::Done;
      }
      changed_.notify_all();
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
  void put_records(PointJob& job) {
    job.write_stop = kept_stop(job.deck_line, [&] {
      ctx_.report.put_bytes(job.report.held());
      ctx_.summary.put_bytes(job.summary.held());
      ctx_.script.put_bytes(job.script.held());
    });
  }

  // The writer's part of a point once its records are in the files: its
  // console lines, warnings and numbers, then what the run does at the end
  // of a point.
  void put_in_place(PointJob& job, const std::function<void()>& point_done) {
    RunState& st = ctx_.state;
    if (job.write_stop) std::rethrow_exception(job.write_stop);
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
    end_exchange(ctx_.exchange, ctx_.folder_lock, ctx_.console);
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
  std::condition_variable changed_;
  std::deque<std::size_t> waiting_;  // points read, not yet taken by a worker
  bool read_all_ = false;            // the reader has ended: the deck has points_ points
  std::size_t points_ = 0;
  bool ending_ = false;
  // The point whose records go into the files next: the writer hands the
  // turn on once it has ended the point before.
  std::size_t turn_ = 0;
  std::thread reader_;
  std::vector<std::thread> workers_;
};

}  // namespace

void run_points_in_parallel(RunContext& ctx, int jobs, const std::function<void()>& point_done) {
  Pipeline pipeline(ctx, jobs < 1 ? 1 : jobs);
  pipeline.write(point_done);
}

}  // namespace ruven

#include "driver/point_pipeline.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "deck/point_reader.h"
#include "driver/point_outcome.h"
#include "point/point.h"

namespace ruven {

namespace {

// Reads the next point of the deck; a record the reader refuses is the
// point's stop. The deck stands after the point's records.
PointRead read_next(RunContext& ctx, int site_number) {
  PointRead read;
  try {
    read.reading.emplace(read_point(*ctx.deck, ctx.carried));
  } catch (RunStop& refused) {
    read.refused = std::move(refused);
  }
  read.deck_line = ctx.deck->line_number();
  read.site_number = site_number;
  return read;
}

// One thread: each point read, formatted and put in place before the next
// is read. The point is computed once, and what it hands on is taken from
// that computation.
void run_inline(RunContext& ctx, const std::function<void()>& before_point, const std::function<void()>& point_done) {
  const PointSettings settings = point_settings(ctx);
  StatementMemo tables;
  PointOutcome outcome;
  for (int site = ctx.state.site_number + 1;; ++site) {
    before_point();
    const PointRead read = read_next(ctx, site);
    format_point(settings, read, tables, outcome, &ctx.carried);
    put_in_place(ctx, outcome);
    point_done();
    if (ends_deck(outcome)) return;
  }
}

// Several threads: a reader reads the points in deck order, computing of
// each only what the next takes from it; workers compute and format the
// points read, earliest first; the calling thread puts them in place.
class Pipeline {
 public:
  Pipeline(RunContext& ctx, int jobs)
      : ctx_(ctx), settings_(point_settings(ctx)), slots_(static_cast<std::size_t>(jobs + 2)) {
    first_site_ = ctx.state.site_number + 1;
    threads_.emplace_back([this] { read(); });
    for (int i = 0; i < jobs; ++i) threads_.emplace_back([this] { work(); });
  }

  ~Pipeline() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      ending_ = true;
    }
    slot_freed_.notify_all();
    point_read_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  Pipeline(const Pipeline&) = delete;
  Pipeline& operator=(const Pipeline&) = delete;

  void put_in_place_in_order(const std::function<void()>& before_point, const std::function<void()>& point_done) {
    for (std::size_t k = 0;; ++k) {
      Slot* slot = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        in_turn_ = k;
        point_formatted_.wait(lock, [&] { return formatted(k); });
        slot = &at(k);
      }
      if (slot->failure) std::rethrow_exception(slot->failure);
      before_point();
      put_in_place(ctx_, slot->outcome);
      point_done();
      if (ends_deck(slot->outcome)) return;
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        slot->state = Slot::State::Free;
      }
      slot_freed_.notify_one();
    }
  }

 private:
  struct Slot {
    enum class State { Free, Read, Formatting, Formatted };
    State state = State::Free;
    std::size_t index = 0;  // the point's place in the deck, from 0
    PointRead read;
    PointOutcome outcome;
    std::exception_ptr failure;  // the memory ran out
  };

  Slot& at(std::size_t k) { return slots_[k % slots_.size()]; }
  bool formatted(std::size_t k) { return at(k).index == k && at(k).state == Slot::State::Formatted; }

  // The reader: the points in deck order, each with what the one before
  // hands on, until the deck ends, a point stops, or the run ends.
  void read() {
    for (std::size_t k = 0;; ++k) {
      Slot* slot = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        slot_freed_.wait(lock, [&] { return ending_ || at(k).state == Slot::State::Free; });
        if (ending_) return;
        slot = &at(k);
      }
      bool last = true;
      try {
        slot->read = read_next(ctx_, first_site_ + static_cast<int>(k));
        slot->failure = nullptr;
        if (slot->read.reading) {
          const PointInput& in = slot->read.reading->input;
          const PointResult r = compute_point(in, PointScope::Carried);
          carry_over(ctx_.carried, in, r);
          last = slot->read.reading->end_word != "NEXT" || stops(r);
        }
      } catch (...) {
        slot->failure = std::current_exception();
      }
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        slot->index = k;
        slot->state = Slot::State::Read;
        waiting_.push_back(k);
      }
      point_read_.notify_one();
      if (last) return;
    }
  }

  // A worker: the points read, earliest first.
  void work() {
    StatementMemo tables;
    while (true) {
      Slot* slot = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        point_read_.wait(lock, [&] { return ending_ || !waiting_.empty(); });
        if (ending_) return;
        slot = &at(waiting_.front());
        waiting_.pop_front();
        slot->state = Slot::State::Formatting;
      }
      if (!slot->failure) {
        try {
          format_point(settings_, slot->read, tables, slot->outcome);
        } catch (...) {
          slot->failure = std::current_exception();
        }
      }
      bool next_in_turn = false;
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        slot->state = Slot::State::Formatted;
        next_in_turn = slot->index == in_turn_;
      }
      // Only the point the writer waits for wakes it.
      if (next_in_turn) point_formatted_.notify_one();
    }
  }

  RunContext& ctx_;
  const PointSettings settings_;
  std::vector<Slot> slots_;
  int first_site_ = 1;

  std::mutex mutex_;
  std::condition_variable slot_freed_;       // the reader waits for the writer
  std::condition_variable point_read_;       // the workers wait for the reader
  std::condition_variable point_formatted_;  // the writer waits for a worker
  std::size_t in_turn_ = 0;                  // the point the writer puts in place next
  std::deque<std::size_t> waiting_;  // points read, not yet taken by a worker
  bool ending_ = false;
  std::vector<std::thread> threads_;  // the reader and the workers
};

}  // namespace

void run_points(RunContext& ctx, int jobs, const std::function<void()>& before_point,
                const std::function<void()>& point_done) {
  if (jobs <= 1) {
    run_inline(ctx, before_point, point_done);
    return;
  }
  Pipeline pipeline(ctx, jobs);
  pipeline.put_in_place_in_order(before_point, point_done);
}

}  // namespace ruven

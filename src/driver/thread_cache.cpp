#include "driver/thread_cache.h"

#include <thread>
#include <utility>
#include <vector>

namespace ruven {

namespace {

// A thread of the cache and the task it is given.
struct CachedThread {
  std::mutex mutex;
  std::condition_variable given;
  std::function<void()> task;
  std::function<void()> done;  // told once the thread waits for the next task again
};

// The threads waiting for a task. They are never destroyed: a thread of the
// cache lives until the process ends.
std::mutex& cache_mutex() {
  static auto* m = new std::mutex();
  return *m;
}

std::vector<CachedThread*>& waiting_threads() {
  static auto* waiting = new std::vector<CachedThread*>();
  return *waiting;
}

void serve(CachedThread* self) {
  std::unique_lock<std::mutex> lock(self->mutex);
  while (true) {
    self->given.wait(lock, [self] { return static_cast<bool>(self->task); });
    std::function<void()> task = std::move(self->task);
    std::function<void()> done = std::move(self->done);
    self->task = nullptr;
    self->done = nullptr;
    lock.unlock();
    task();
    task = nullptr;  // what the task holds goes before the thread waits
    {
      const std::lock_guard<std::mutex> hold(cache_mutex());
      waiting_threads().push_back(self);
    }
    // The thread is back among the waiting ones before its task is reported
    // ended, so the next tasks find it there.
    done();
    lock.lock();
  }
}

// Runs `task` on a waiting thread, or on a new one when none waits, and then
// `done` once the thread waits again.
void run_on_a_thread(std::function<void()> task, std::function<void()> done) {
  CachedThread* thread = nullptr;
  {
    const std::lock_guard<std::mutex> hold(cache_mutex());
    if (!waiting_threads().empty()) {
      thread = waiting_threads().back();
      waiting_threads().pop_back();
    }
  }
  if (thread != nullptr) {
    {
      const std::lock_guard<std::mutex> hold(thread->mutex);
      thread->task = std::move(task);
      thread->done = std::move(done);
    }
    thread->given.notify_one();
    return;
  }
  thread = new CachedThread;
  thread->task = std::move(task);
  thread->done = std::move(done);
  std::thread(serve, thread).detach();
}

}  // namespace

void TaskGroup::start(std::function<void()> task) {
  {
    const std::lock_guard<std::mutex> hold(mutex_);
    ++running_;
  }
  run_on_a_thread(std::move(task), [this] {
    // The group may be gone as soon as the count reaches 0, so the lock is
    // held until after the notification.
    const std::lock_guard<std::mutex> hold(mutex_);
    --running_;
    ended_.notify_all();
  });
}

void TaskGroup::wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  ended_.wait(lock, [this] { return running_ == 0; });
}

}  // namespace ruven

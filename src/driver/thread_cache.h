// Threads kept for the next task. A thread that has run its task waits for
// another instead of ending, so the points of the next deck of a batch find
// their threads started, and the end of a deck does not wait for threads to
// end (each hands its stack back to the system as it ends, which costs
// milliseconds on virtual machines). The threads left waiting end with the
// process.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

namespace ruven {

// Tasks run side by side, each on a thread of its own (one left waiting by
// an earlier task, or a new one), and waited for together. A task must not
// throw: it keeps what it raises for whoever waits.
class TaskGroup {
 public:
  TaskGroup() = default;
  TaskGroup(const TaskGroup&) = delete;
  TaskGroup& operator=(const TaskGroup&) = delete;
  // Waits for the tasks still running.
  ~TaskGroup() { wait(); }

  void start(std::function<void()> task);
  // Until every task started has ended.
  void wait();

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  int running_ = 0;
};

}  // namespace ruven

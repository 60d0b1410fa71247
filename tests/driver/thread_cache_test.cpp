// Tasks of a group run side by side, each on a thread of its own, and the
// threads of a group that has ended take the tasks of the next.
#include "driver/thread_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace ruven {
namespace {

// Runs `count` tasks that each wait until all of them have started (which
// only tasks on threads of their own can do) and returns their threads.
std::set<std::thread::id> run_together(int count) {
  std::mutex m;
  std::condition_variable all_started;
  int started = 0;
  std::set<std::thread::id> threads;
  TaskGroup group;
  for (int i = 0; i < count; ++i) {
    group.start([&] {
      std::unique_lock<std::mutex> lock(m);
      threads.insert(std::this_thread::get_id());
      ++started;
      all_started.notify_all();
      all_started.wait(lock, [&] { return started == count; });
    });
  }
  group.wait();
  EXPECT_EQ(started, count);
  return threads;
}

TEST(TaskGroup, TasksRunSideBySideAndThreadsAreKeptForTheNext) {
  const std::set<std::thread::id> first = run_together(6);
  EXPECT_EQ(first.size(), 6U);
  EXPECT_EQ(first.count(std::this_thread::get_id()), 0U);
  // The same six threads, waiting since, take the next group's tasks.
  EXPECT_EQ(run_together(6), first);
  // A larger group gets more threads beside them.
  const std::set<std::thread::id> more = run_together(9);
  EXPECT_EQ(more.size(), 9U);
}

TEST(TaskGroup, WaitReturnsOnceEveryTaskHasEnded) {
  std::atomic<int> ended{0};
  {
    TaskGroup group;
    for (int i = 0; i < 4; ++i) {
      group.start([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ++ended;
      });
    }
    group.wait();
    EXPECT_EQ(ended.load(), 4);
    group.start([&] { ++ended; });
  }  // the group's end waits too
  EXPECT_EQ(ended.load(), 5);
}

}  // namespace
}  // namespace ruven

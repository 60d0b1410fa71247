// A request of the caller of a run to end it at once: the Python module
// makes it when its interpreter is interrupted (Ctrl-C), and leaves the
// process's signals to the interpreter. The run looks at it before every
// point, before it puts the deck's files in place, and while it waits for the
// folder lock; it then gives the deck up: no file is put in place, every file
// it staged is removed, the files of an earlier run stay as they were, and
// nothing more is shown.
#pragma once

#include <atomic>

namespace ruven {

// The exit status of an interrupted run, as a shell reports a program ended
// by SIGINT.
inline constexpr int kInterruptedStatus = 130;

// Raised where the run finds the request; the run catches it.
struct RunInterrupted {};

inline bool interrupt_requested(const std::atomic<bool>* request) {
  return request != nullptr && request->load(std::memory_order_relaxed);
}

inline void end_if_interrupted(const std::atomic<bool>* request) {
  if (interrupt_requested(request)) throw RunInterrupted{};
}

}  // namespace ruven

// Decks run side by side (a batch with --jobs): each is computed and
// formatted at once, but puts its files in place, and makes its effects on
// the folder at a stop, only in its turn, once every deck before it has
// ended. A deck that stops ends the run there, as it would in a run of one
// deck after the other: the decks after it give up their files and their
// console lines, and the stop waits for them before it writes anything into
// the folder.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace ruven {

// The turns of the decks of one run, numbered from 0 in the order given.
class DeckTurns {
 public:
  // Deck i starts: the run counts it among those that may still touch the
  // folder. False, and nothing counted, once a deck has stopped the run.
  bool start() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (stopped_) return false;
    running_ += 1;
    return true;
  }

  // Whether a deck before `i` has stopped: deck i is given up.
  bool given_up(std::size_t i) {
    const std::lock_guard<std::mutex> lock(mutex_);
    return stopped_ && stop_index_ < i;
  }

  // Deck i has ended (or stopped, `stops`) and waits for its turn. False
  // when a deck before it stopped: its files are not put in place. A deck
  // that stops in its turn first waits for the decks after it to give up.
  bool wait_turn(std::size_t i, bool stops) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return next_ == i || (stopped_ && stop_index_ < i); });
    if (stopped_ && stop_index_ < i) return false;
    if (stops) {
      stopped_ = true;
      stop_index_ = i;
      changed_.notify_all();
      // Deck i itself is still running.
      changed_.wait(lock, [&] { return running_ == 1; });
    }
    return true;
  }

  // Deck i is done with the folder and its files.
  void finish(std::size_t i) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      running_ -= 1;
      if (next_ == i && !(stopped_ && stop_index_ == i)) next_ = i + 1;
    }
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t next_ = 0;  // the deck whose turn it is
  int running_ = 0;  // decks started and not yet finished
  bool stopped_ = false;
  std::size_t stop_index_ = 0;
};

}  // namespace ruven

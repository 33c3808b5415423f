// Work the event loop carries out between events: tasks that run in short slices while no
// input is waiting, and descriptors whose data is handled as soon as it arrives. Keys are
// never delayed by either: the loop takes input first and runs one slice at a time.
#pragma once

#include <poll.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace tv {

// A task of the loop for its lifetime: `step` does a short slice of the work (a few
// milliseconds at most) and answers whether more remains; once it answers false it is
// not called again until Resume().
class TBackgroundTask {
 public:
  explicit TBackgroundTask(std::function<bool()> step);
  ~TBackgroundTask();
  TBackgroundTask(const TBackgroundTask&) = delete;
  TBackgroundTask& operator=(const TBackgroundTask&) = delete;
  // Makes a finished task run again (new work arrived).
  void Resume();
  bool Running() const;

 private:
  std::uint64_t id_;
};

// A descriptor watched by the loop for its lifetime: `onReadable` runs on the loop
// whenever `fd` has data or was closed by its writer, while the watch is enabled.
class TDescriptorWatch {
 public:
  TDescriptorWatch(int fd, std::function<void()> onReadable);
  ~TDescriptorWatch();
  TDescriptorWatch(const TDescriptorWatch&) = delete;
  TDescriptorWatch& operator=(const TDescriptorWatch&) = delete;
  // A disabled watch keeps its descriptor but is not polled (nothing is wanted now).
  void Enable(bool enabled);

 private:
  std::uint64_t id_;
};

// Runs what is due without waiting: the handlers of readable watched descriptors, then one
// slice of each running task; true when a task still has work. Called by the event loop,
// and by tests in place of it. Nothing runs while a slice or handler is on the stack (a
// dialog it opened has its own loop): the work waits until that returns.
bool RunBackgroundWork();

// For the event loop: whether a task has work that may run now, and the descriptors
// whose data should end its wait for input (none while work is on the stack).
bool BackgroundTasksDue();
std::vector<pollfd> BackgroundDescriptors();

}  // namespace tv

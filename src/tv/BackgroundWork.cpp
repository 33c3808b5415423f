/*
 * Runs small pieces of work between events: steps of background tasks, and handlers for
 * descriptors that have become readable. The handle classes hold only an id; their constructors
 * add an entry to one shared registry and their destructors remove it. RunBackgroundWork serves
 * the ready watches first, then gives each running task one step, and reports whether tasks are
 * still due. While a step or handler runs, nested calls find nothing to do, so work is not entered
 * twice. No lock guards the registry, so its calls belong on one thread.
 */
#include "tv/BackgroundWork.h"

#include <poll.h>

#include <map>
#include <memory>
#include <utility>

namespace tv {
namespace {

struct Task {
  std::function<bool()> step;
  // A new task is due at once; a step that returns false pauses it until Resume, and the entry
  // stays.
  bool running = true;
};

struct Watch {
  int fd;
  std::function<void()> onReadable;
  bool enabled = true;
};

// Every task and watch of the loop. Entries are shared so that one removed while its own
// code runs lives until that code returns.
class BackgroundWork {
 public:
  std::uint64_t Add(std::function<bool()> step) {
    tasks_.emplace(nextId_, std::make_shared<Task>(Task{std::move(step)}));
    // Tasks and watches draw on one counter and ids are not used again, so the id of a removed
    // entry finds nothing.
    return nextId_++;
  }
  std::uint64_t Add(int fd, std::function<void()> onReadable) {
    watches_.emplace(nextId_, std::make_shared<Watch>(Watch{fd, std::move(onReadable)}));
    return nextId_++;
  }
  void RemoveTask(std::uint64_t id) { tasks_.erase(id); }
  void RemoveWatch(std::uint64_t id) { watches_.erase(id); }
  Task* FindTask(std::uint64_t id) { return Find(tasks_, id); }
  Watch* FindWatch(std::uint64_t id) { return Find(watches_, id); }

  bool TasksDue() const {
    // Run would refuse a nested call, so reporting work here would keep a nested event loop
    // spinning without progress.
    if (inside_) return false;
    for (const auto& [id, task] : tasks_)
      if (task->running) return true;
    return false;
  }

  std::vector<pollfd> Descriptors() const {
    std::vector<pollfd> fds;
    // A nested wait on these would wake at once for data whose handler cannot run yet.
    if (inside_) return fds;
    for (const auto& [id, watch] : watches_)
      if (watch->enabled) fds.push_back({watch->fd, POLLIN, 0});
    return fds;
  }

  bool Run() {
    if (inside_) return false;
    {
      const Inside inside(inside_);
      RunReadyWatches();
      RunSlices();
    }
    // Asked after the inner block has closed, because TasksDue answers false while inside_ is set.
    return TasksDue();
  }

 private:
  struct Inside {
    explicit Inside(bool& flag) : flag_(flag) { flag_ = true; }
    // Clearing the flag in the destructor also covers a step that throws; otherwise background
    // work would stay blocked.
    ~Inside() { flag_ = false; }
    Inside(const Inside&) = delete;
    Inside& operator=(const Inside&) = delete;
    bool& flag_;
  };

  template <typename Entry>
  static Entry* Find(std::map<std::uint64_t, std::shared_ptr<Entry>>& entries, std::uint64_t id) {
    const auto it = entries.find(id);
    return it == entries.end() ? nullptr : it->second.get();
  }

  // Ids taken before anything runs: code that runs may add or remove entries.
  template <typename Entry>
  static std::vector<std::uint64_t> Ids(const std::map<std::uint64_t, std::shared_ptr<Entry>>& entries) {
    std::vector<std::uint64_t> ids;
    for (const auto& [id, entry] : entries) ids.push_back(id);
    return ids;
  }

  void RunReadyWatches() {
    std::vector<std::uint64_t> ids;
    std::vector<pollfd> fds;
    for (const auto& [id, watch] : watches_) {
      if (!watch->enabled) continue;
      ids.push_back(id);
      fds.push_back({watch->fd, POLLIN, 0});
    }
    // A timeout of 0 only looks and does not wait; after an error the next pass simply polls
    // again.
    if (fds.empty() || ::poll(fds.data(), fds.size(), 0) <= 0) return;
    for (std::size_t i = 0; i < fds.size(); ++i) {
      // poll also reports hang-ups and errors unasked, so a handler can be called with no bytes to
      // read.
      if (fds[i].revents == 0) continue;
      // Looked up again because a handler earlier in this pass may have removed or disabled this
      // watch.
      const auto it = watches_.find(ids[i]);
      if (it == watches_.end() || !it->second->enabled) continue;
      const std::shared_ptr<Watch> watch = it->second;
      watch->onReadable();
    }
  }

  void RunSlices() {
    // A task added by a step waits for the next pass, since its id is not in this list.
    for (const std::uint64_t id : Ids(tasks_)) {
      const auto it = tasks_.find(id);
      if (it == tasks_.end() || !it->second->running) continue;
      const std::shared_ptr<Task> task = it->second;
      // A step that resumes its own task from inside keeps it running.
      task->running = false;
      // Storing the step's result directly would wipe out a Resume made inside a step that returns
      // false.
      if (task->step()) task->running = true;
    }
  }

  std::map<std::uint64_t, std::shared_ptr<Task>> tasks_;
  std::map<std::uint64_t, std::shared_ptr<Watch>> watches_;
  std::uint64_t nextId_ = 1;
  bool inside_ = false;  // a slice or handler is on the stack
};

// Not in State(): its Reset() would drop entries whose handles still hold their ids.
BackgroundWork& Work() {
  // Built on first use, so a handle with static lifetime can register in its constructor and still
  // find the registry in its destructor.
  static BackgroundWork work;
  return work;
}

}  // namespace

TBackgroundTask::TBackgroundTask(std::function<bool()> step) : id_(Work().Add(std::move(step))) {}

TBackgroundTask::~TBackgroundTask() { Work().RemoveTask(id_); }

void TBackgroundTask::Resume() {
  // Only marks the task as due; the step itself runs from RunBackgroundWork, not from here.
  if (Task* task = Work().FindTask(id_)) task->running = true;
}

bool TBackgroundTask::Running() const {
  const Task* task = Work().FindTask(id_);
  return task && task->running;
}

TDescriptorWatch::TDescriptorWatch(int fd, std::function<void()> onReadable)
    : id_(Work().Add(fd, std::move(onReadable))) {}

TDescriptorWatch::~TDescriptorWatch() { Work().RemoveWatch(id_); }

void TDescriptorWatch::Enable(bool enabled) {
  // Disabling takes effect even within a pass under way; enabling counts from the next poll.
  if (Watch* watch = Work().FindWatch(id_)) watch->enabled = enabled;
}

bool RunBackgroundWork() { return Work().Run(); }

bool BackgroundTasksDue() { return Work().TasksDue(); }

std::vector<pollfd> BackgroundDescriptors() { return Work().Descriptors(); }

}  // namespace tv

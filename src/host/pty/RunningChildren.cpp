/*
 * Keeps the kill targets of running children in a fixed table of atomics, where 0 marks a free
 * slot. Registering claims a free slot, unregistering frees it, and ending signals each recorded
 * target without changing the table.
 */
#include "host/pty/RunningChildren.h"

#include <signal.h>

#include <array>
#include <atomic>

namespace host::pty {
namespace {

// Lock-free slots: a signal handler may read them at any moment.
std::array<std::atomic<pid_t>, 8> running{};

}  // namespace

void RegisterRunningChild(pid_t target) {
  for (auto& slot : running) {
    // Set anew for each slot, because a failed exchange overwrites it with the slot's value.
    pid_t empty = 0;
    if (slot.compare_exchange_strong(empty, target)) return;
  }
}

void UnregisterRunningChild(pid_t target) {
  for (auto& slot : running) {
    pid_t expected = target;
    if (slot.compare_exchange_strong(expected, 0)) return;
  }
}

void EndRunningChildrenNow() {
  for (auto& slot : running) {
    const pid_t target = slot.load();
    if (target == 0) continue;
    kill(target, SIGHUP);
    kill(target, SIGKILL);
  }
}

}  // namespace host::pty

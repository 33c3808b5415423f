// The children that are running now, so that a termination signal can end them.
#pragma once

#include <sys/types.h>

namespace host::pty {

// `target` is what kill() takes: a pid, or a negative process-group id.
void RegisterRunningChild(pid_t target);
void UnregisterRunningChild(pid_t target);

// Kills every registered child; async-signal-safe (only kill(2) on recorded ids).
void EndRunningChildrenNow();

}  // namespace host::pty

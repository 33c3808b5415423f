// The user's default CUPS queue, reached through the client programs lp and lpoptions
// (they honour LPDEST, PRINTER, lpoptions files and CUPS_SERVER as every CUPS client does).
#pragma once

#include <string_view>

namespace print {

// True when lp is on the PATH.
[[nodiscard]] bool HasCupsClient();

// Whether lpoptions' description of a queue (its "name=value" options) says that the
// queue takes jobs and prints them: accepting, and not stopped. Nothing describes no
// queue at all.
[[nodiscard]] bool QueueOptionsSayReady(std::string_view options);

// Asks CUPS about the default queue; false when there is none, the server cannot be
// reached, or the queue is stopped or refuses jobs.
[[nodiscard]] bool DefaultQueueReady();

}  // namespace print

// The settings of the host layer (VELUTIX_VIDEO, VELUTIX_HEAP_KB, VELUTIX_PRINTER,
// VELUTIX_SNAPSHOT, VELUTIX_LIMITS, VELUTIX_SPOOL_MB), checked before the interface opens.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace app {

// Looks a variable up: its value, or nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// The one-line German message for the first setting with an unknown or malformed
// value, naming the valid values; nothing when all are fine or unset.
[[nodiscard]] std::optional<std::string> SettingsError(const EnvironmentLookup& lookup);

}  // namespace app

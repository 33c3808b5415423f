// The setting VELUTIX_LIMITS: "dos" (the default) keeps the designed limits (lines cut
// at 255 characters, hex windows for files up to 1,048,576 bytes); "none" lifts them.
#pragma once

#include <optional>
#include <string_view>

namespace host::dos {

enum class Limits { dos, none };

// The value named by the text, or nothing for an unknown one.
[[nodiscard]] std::optional<Limits> ParseLimits(std::string_view text);
// The limits in force: the setting's value as the process started, dos when unset.
[[nodiscard]] Limits CurrentLimits();

}  // namespace host::dos

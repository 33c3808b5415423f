// The setting VELUTIX_SPOOL_MB: how much a stream (standard input, a decompressed text)
// may spool into its temporary file, in MiB; 4096 when unset.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace host::dos {

inline constexpr std::uint64_t kDefaultSpoolMb = 4096;
// The largest value taken: 16 TiB.
inline constexpr std::uint64_t kMaxSpoolMb = std::uint64_t{1} << 24;

// The cap in bytes that a value of the setting names: a whole number of MiB from 1 to
// kMaxSpoolMb; nothing for any other text.
[[nodiscard]] std::optional<std::uint64_t> SpoolCapFromSetting(std::string_view text);
// The cap in force, in bytes: the setting as the process started (start-up refuses a
// malformed one before anything asks).
[[nodiscard]] std::uint64_t CurrentSpoolCap();

}  // namespace host::dos

/*
 * Turns the setting's text into a cap in bytes and keeps the result of the first query for the
 * rest of the process.
 */
#include "host/dos/SpoolCap.h"

#include <charconv>
#include <cstdlib>

namespace host::dos {

namespace {

constexpr std::uint64_t kMiB = 1 << 20;

}  // namespace

std::optional<std::uint64_t> SpoolCapFromSetting(std::string_view text) {
  std::uint64_t mb = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), mb);
  // from_chars stops at the first character that is no digit, so "12x" is caught by end, while
  // "12" gives 12,582,912 bytes.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || mb == 0 || mb > kMaxSpoolMb)
    return std::nullopt;
  return mb * kMiB;
}

std::uint64_t CurrentSpoolCap() {
  static const std::uint64_t cap = [] {
    const char* value = std::getenv("VELUTIX_SPOOL_MB");
    const std::optional<std::uint64_t> set = value ? SpoolCapFromSetting(value) : std::nullopt;
    return set ? *set : kDefaultSpoolMb * kMiB;
  }();
  return cap;
}

}  // namespace host::dos

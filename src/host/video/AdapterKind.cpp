/*
 * Finds an adapter kind by comparing a setting with a short table of names, and falls back to the
 * VGA for the environment's value.
 */
#include "host/video/AdapterKind.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace host::video {

namespace {

// Lengths must match too, so "vga" is not taken for "vga-mono". The casts are needed because
// std::tolower is undefined for negative values other than EOF.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::optional<AdapterKind> AdapterKindFromSetting(std::string_view setting) {
  static constexpr std::array<std::pair<std::string_view, AdapterKind>, 5> kNames{{
      {"vga", AdapterKind::Vga},
      {"ega", AdapterKind::Ega},
      {"hercules", AdapterKind::Hercules},
      {"cga", AdapterKind::Cga},
      {"vga-mono", AdapterKind::VgaMono},
  }};
  for (const auto& [name, kind] : kNames) {
    if (EqualsIgnoringCase(name, setting)) return kind;
  }
  return std::nullopt;
}

AdapterKind AdapterKindFromEnvironment() {
  const char* setting = std::getenv("VELUTIX_VIDEO");
  return setting == nullptr ? AdapterKind::Vga : AdapterKindFromSetting(setting).value_or(AdapterKind::Vga);
}

}  // namespace host::video

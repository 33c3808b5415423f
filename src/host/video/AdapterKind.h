// The display adapters the machine can have, chosen by the setting VELUTIX_VIDEO.
#pragma once

#include <optional>
#include <string_view>

namespace host::video {

enum class AdapterKind {
  Vga,       // VGA in colour text mode 3
  Ega,       // EGA, no VGA functions
  Hercules,  // monochrome text mode 7 with Hercules graphics
  Cga,       // colour text, neither EGA nor VGA
  VgaMono,   // VGA in monochrome text mode 7
};

// "vga", "ega", "hercules", "cga" or "vga-mono", in any case; nothing for anything else.
std::optional<AdapterKind> AdapterKindFromSetting(std::string_view setting);

// The names AdapterKindFromSetting takes, for a message: "vga, ega, ...".
inline constexpr std::string_view kAdapterNames = "vga, ega, hercules, cga, vga-mono";

// The adapter named by VELUTIX_VIDEO (a VGA when it is not set; start-up has refused
// other values).
AdapterKind AdapterKindFromEnvironment();

}  // namespace host::video

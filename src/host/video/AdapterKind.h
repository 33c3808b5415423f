// The display adapters the machine can have, chosen by the setting VELUTIX_VIDEO.
#pragma once

#include <string_view>

namespace host::video {

enum class AdapterKind {
  Vga,       // VGA in colour text mode 3
  Ega,       // EGA, no VGA functions
  Hercules,  // monochrome text mode 7 with Hercules graphics
  Cga,       // colour text, neither EGA nor VGA
  VgaMono,   // VGA in monochrome text mode 7
};

// "vga", "ega", "hercules", "cga" or "vga-mono", in any case; anything else is a VGA.
AdapterKind AdapterKindFromSetting(std::string_view setting);

// The adapter named by VELUTIX_VIDEO (a VGA when it is not set).
AdapterKind AdapterKindFromEnvironment();

}  // namespace host::video

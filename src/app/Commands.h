// The program's own commands.
#pragma once

#include "tv/Objects.h"

namespace app {

enum : tv::ushort {
  cmOpenFile = 100,
  cmAbout = 101,
  cmPrintFile = 102,
  cmHexOpen = 103,
};

}  // namespace app

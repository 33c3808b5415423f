// The framework's message box: a 40 x 9 box centred on the desktop, run modally.
#pragma once

#include <string_view>

#include "tv/Objects.h"

namespace tv {

enum : ushort {
  mfWarning = 0x0000,
  mfError = 0x0001,
  mfInformation = 0x0002,
  mfConfirmation = 0x0003,
  mfYesButton = 0x0100,
  mfNoButton = 0x0200,
  mfOKButton = 0x0400,
  mfCancelButton = 0x0800,
};

// Shows `text` literally (a '%' is an ordinary character) and answers the command of the
// button pressed, or cmCancel on Esc.
ushort MessageBox(std::string_view text, ushort options);

}  // namespace tv

// The video BIOS (INT 10h) of the emulated adapter, for the services a program calls:
//   00h        set video mode AL (bit 7 set: keep the memory)
//   1000h      set palette register BL to BH
//   1009h      read the 16 palette registers and the overscan register to ES:DX (VGA)
//   1010h      set DAC register BX to DH red, CH green, CL blue (VGA)
//   1012h      set CX DAC registers from BX on from the table at ES:DX (VGA)
//   12h BL=10h return EGA information: BH colour (0) or mono (1), BL memory (3 = 256 KB)
//   1A00h      read display combination: AL = 1Ah, BL the active display (VGA)
// A service the adapter does not have leaves the registers as they were.
#pragma once

#include "host/bios/Registers.h"

namespace host::bios {

void Int10h(Registers& regs);

}  // namespace host::bios

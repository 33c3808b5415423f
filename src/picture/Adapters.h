// Which adapter the machine has, and its graphics modes.
#pragma once

#include <cstdint>

namespace picture {

inline constexpr std::uint8_t kHerculesGraphicsMode = 7;

// INT 10h 1A00h answers with AL = 1Ah.
bool HasVga();
// INT 10h 12h with BL = 10h changes BL.
bool HasEga();

// 10h, 12h or 13h through the BIOS, or 7 for Hercules graphics, programmed directly
// (the BIOS mode byte stays 7). Sets RowLimit to the mode's number of lines.
void SetGraphicsMode(std::uint8_t mode);


}  // namespace picture

// DOS packed time stamps: date in the high word ((year-1980)<<9 | month<<5 | day), time
// in the low word (hour<<11 | minute<<5 | second/2).
#pragma once

#include <cstdint>
#include <ctime>

namespace host::dos {

struct DosDateTime {
  int year = 1980;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The local time of t, clamped to the range a DOS stamp holds (1980 to 2107).
[[nodiscard]] std::uint32_t PackDosTime(std::time_t t);

// The fields as stored; a damaged stamp gives damaged fields (month 0 or 13..15).
[[nodiscard]] DosDateTime UnpackDosTime(std::uint32_t stamp);

}  // namespace host::dos

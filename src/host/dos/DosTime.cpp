/*
 * Converts between host time and 32-bit DOS stamps. Packing takes local time and clamps it to the
 * years a stamp can hold; unpacking only shifts and masks, without checking the fields.
 */
#include "host/dos/DosTime.h"

namespace host::dos {
namespace {

constexpr int kFirstYear = 1980;
constexpr int kLastYear = kFirstYear + 127;

// 15 March 2000, 13:45:30 gives date 286Fh and time 6DAFh, so the stamp is 286F6DAFh. Seconds are
// halved, so an odd second comes back one lower.
std::uint32_t Pack(const DosDateTime& t) {
  const auto date = static_cast<std::uint32_t>(((t.year - kFirstYear) << 9) | (t.month << 5) | t.day);
  const auto time = static_cast<std::uint32_t>((t.hour << 11) | (t.minute << 5) | (t.second / 2));
  return (date << 16) | time;
}

}  // namespace

std::uint32_t PackDosTime(std::time_t t) {
  std::tm local{};
  // A time that cannot be converted gets the earliest stamp, as one before 1980 does.
  if (localtime_r(&t, &local) == nullptr) return Pack(DosDateTime{kFirstYear, 1, 1});
  const int year = local.tm_year + 1900;
  if (year < kFirstYear) return Pack(DosDateTime{kFirstYear, 1, 1});
  if (year > kLastYear) return Pack(DosDateTime{kLastYear, 12, 31, 23, 59, 58});
  return Pack(DosDateTime{year, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec});
}

DosDateTime UnpackDosTime(std::uint32_t stamp) {
  const std::uint32_t date = stamp >> 16;
  const std::uint32_t time = stamp & 0xFFFF;
  return DosDateTime{static_cast<int>(kFirstYear + (date >> 9)),
                     static_cast<int>((date >> 5) & 0x0F),
                     static_cast<int>(date & 0x1F),
                     static_cast<int>(time >> 11),
                     static_cast<int>((time >> 5) & 0x3F),
                     static_cast<int>((time & 0x1F) * 2)};
}

}  // namespace host::dos

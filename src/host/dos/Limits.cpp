/*
 * Reads the limits setting from the environment on first use and keeps it, so a later change of
 * the variable has no effect.
 */
#include "host/dos/Limits.h"

#include <cstdlib>

namespace host::dos {

std::optional<Limits> ParseLimits(std::string_view text) {
  if (text == "dos") return Limits::dos;
  if (text == "none") return Limits::none;
  return std::nullopt;
}

Limits CurrentLimits() { return LimitsSetting::Instance().Value(); }

LimitsSetting& LimitsSetting::Instance() {
  static LimitsSetting setting;
  return setting;
}

LimitsSetting::LimitsSetting() {
  const char* value = std::getenv("VELUTIX_LIMITS");
  // An unset variable gives a null pointer, which must not be made into a string_view.
  value_ = value ? ParseLimits(value).value_or(Limits::dos) : Limits::dos;
}

}  // namespace host::dos

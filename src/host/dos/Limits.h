// The setting VELUTIX_LIMITS: "dos" (the default) keeps the designed limits (lines cut
// at 255 characters, hex windows for files up to 1,048,576 bytes); "none" lifts them.
#pragma once

#include <optional>
#include <string_view>

namespace host::dos {

enum class Limits { dos, none };

// The values ParseLimits takes, for a message.
inline constexpr std::string_view kLimitsNames = "dos, none";

// The value named by the text, or nothing for an unknown one.
[[nodiscard]] std::optional<Limits> ParseLimits(std::string_view text);
// The limits in force: the setting's value as the process started, dos when unset.
[[nodiscard]] Limits CurrentLimits();

// The limits in force, read from the environment once; an unknown value counts as dos
// (start-up refuses it before anything asks).
class LimitsSetting {
 public:
  static LimitsSetting& Instance();
  Limits Value() const { return value_; }
  void Set(Limits limits) { value_ = limits; }

 private:
  LimitsSetting();
  Limits value_;
};

// Sets the limits for the lifetime of the scope (tests).
class ScopedLimits {
 public:
  explicit ScopedLimits(Limits limits) : saved_(CurrentLimits()) { LimitsSetting::Instance().Set(limits); }
  ~ScopedLimits() { LimitsSetting::Instance().Set(saved_); }
  ScopedLimits(const ScopedLimits&) = delete;
  ScopedLimits& operator=(const ScopedLimits&) = delete;

 private:
  Limits saved_;
};

}  // namespace host::dos

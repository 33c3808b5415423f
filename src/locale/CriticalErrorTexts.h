// The German texts of the system-error handler: one message per critical-error code and
// the prompt shown with every one of them.
#pragma once

#include <string>
#include <string_view>

namespace locale {

inline constexpr int kCriticalErrorCodes = 16;

// "~Enter~ Weiter ~Esc~ Zurück": the parts between tildes are highlighted.
inline constexpr std::string_view kCriticalErrorPrompt = "~Enter~ Weiter ~Esc~ Zurück";

// The message of a code 0..15 as a format: "%c" stands for the drive letter. Trailing
// blanks belong to the text. A code out of range gives the text of code 12 (general
// failure).
std::string_view CriticalErrorText(int code);

// The message with its "%c" replaced by the drive letter.
std::string CriticalErrorMessage(int code, char drive);

}  // namespace locale

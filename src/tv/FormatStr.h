// The framework's string formatting: "%[-][0][width]X" with X one of s (text), d
// (decimal), c (character) and x (upper-case hexadecimal); "%%" is one '%'. '-' pads on
// the right, '0' pads numbers with zeros, the width counts characters.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tv {

using FormatArg = std::variant<std::string, long, char>;
using FormatArgs = std::vector<FormatArg>;

// Expands `format` with `args` taken in order. Without arguments the text comes back
// unchanged; a conversion without an argument left expands to nothing.
std::string FormatStr(std::string_view format, const FormatArgs& args);

}  // namespace tv

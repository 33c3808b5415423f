// The compressed formats a text window reads through, recognised by their first bytes.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace decompress {

enum class Format { none, gzip, bzip2, xz, lzma, zstd, lz4, lzw };

// The first bytes that recognition looks at; fewer serve for a shorter file.
inline constexpr std::size_t kHeadBytes = 16;

// The format whose first bytes `head` holds; none for anything else.
[[nodiscard]] Format Recognize(std::span<const char> head);

// The format's usual name, for messages ("gzip", "xz", ...).
[[nodiscard]] std::string_view FormatName(Format format);

}  // namespace decompress

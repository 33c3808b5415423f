// Which names and link targets of an archive's entries stay inside the directory they
// are unpacked into, judged from the names alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace unpack {

// The entry's name as a path below the directory: "." and empty components dropped.
// Nothing for an absolute name, a name with a ".." component or one with no component.
[[nodiscard]] std::optional<std::string> InsideName(std::string_view name);

// True when a symbolic link at `linkName` (an InsideName) with `target` resolves inside
// the directory however the links it passes are set: the target is relative, its ".."
// components all come first and climb no higher than the directory itself.
[[nodiscard]] bool LinkStaysInside(std::string_view linkName, std::string_view target);

}  // namespace unpack

/*
 * Judges archive paths purely as text: both checks cut a path into components and then look at
 * where ".." stands.
 */
#include "unpack/EntryNames.h"

#include <algorithm>
#include <vector>

namespace unpack {
namespace {

// The components between slashes, without empty ones and ".".
std::vector<std::string_view> Components(std::string_view path) {
  // The parts are views into path's characters, which must outlive them.
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (!part.empty() && part != ".") parts.push_back(part);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return parts;
}

}  // namespace

std::optional<std::string> InsideName(std::string_view name) {
  if (name.starts_with('/')) return std::nullopt;
  std::string inside;
  for (const std::string_view part : Components(name)) {
    if (part == "..") return std::nullopt;
    if (!inside.empty()) inside += '/';
    inside += part;
  }
  if (inside.empty()) return std::nullopt;
  return inside;
}

bool LinkStaysInside(std::string_view linkName, std::string_view target) {
  if (target.empty() || target.starts_with('/')) return false;
  // The link a/b/c has two directories above it: ../../x passes, ../../../x fails. The max keeps
  // an empty name from wrapping below zero.
  const std::size_t linkDepth = std::max<std::size_t>(Components(linkName).size(), 1) - 1;  // directories above it
  std::size_t climbs = 0;
  bool descended = false;
  for (const std::string_view part : Components(target)) {
    if (part != "..") {
      // A component already entered may itself be a link, so ".." after it could lead anywhere:
      // a/../b is refused.
      descended = true;
    } else if (descended || ++climbs > linkDepth) {
      return false;
    }
  }
  return true;
}

}  // namespace unpack

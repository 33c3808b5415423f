// The picture drawn by the chafa module (velutix-chafa.so beside the program), which is
// loaded at the first picture and stays loaded.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "host/dos/LoadedModule.h"
#include "host/video/RendererEntry.h"

namespace host::video {

inline constexpr const char* kRendererModuleName = "velutix-chafa.so";

// What is shown when the module cannot be loaded.
inline std::string RendererMissingText() {
  return "Kann Bildausgabe " + std::string(kRendererModuleName) + " nicht laden!";
}

class PictureRenderer {
 public:
  // Loads the module at `path`; an empty path, a missing or a foreign file leaves the
  // renderer unusable.
  explicit PictureRenderer(const std::string& path);

  bool Loaded() const { return entry_ != nullptr; }
  // What RenderForTerminal gives; nothing if the module is not loaded or failed.
  std::optional<std::string> Render(const RgbImage& image, const TerminalTarget& target) const;

 private:
  host::dos::TLoadedModule module_;
  decltype(&VelutixRenderPicture) entry_;
};

// The module beside the running program; empty when the program's path is unknown.
std::string RendererModulePath();

// The picture through the module beside the program, loaded on the first call.
std::optional<std::string> RenderPicture(const RgbImage& image, const TerminalTarget& target);

}  // namespace host::video

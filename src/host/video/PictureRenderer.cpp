/*
 * Draws a picture through one C function looked up in a loaded module. RenderPicture builds a
 * single renderer on its first call and later calls reuse it, so an entry that was not found then
 * stays null and each later call gives nothing.
 */
#include "host/video/PictureRenderer.h"

#include <cstdlib>
#include <memory>

namespace host::video {

namespace {

struct FreeDeleter {
  void operator()(char* p) const { std::free(p); }
};

}  // namespace

// The module stays mapped: chafa's worker threads may outlive its handle.
PictureRenderer::PictureRenderer(const std::string& path)
    : module_(path), entry_(module_.Symbol<decltype(&VelutixRenderPicture)>("VelutixRenderPicture")) {}

std::optional<std::string> PictureRenderer::Render(const RgbImage& image, const TerminalTarget& target) const {
  if (entry_ == nullptr) return std::nullopt;
  std::size_t length = 0;
  // The module hands over malloc'ed memory, which must go back through free, not delete. The
  // length comes separately, so the copy does not stop at a zero byte.
  const std::unique_ptr<char, FreeDeleter> bytes(entry_(&image, &target, &length));
  if (!bytes) return std::nullopt;
  return std::string(bytes.get(), length);
}

std::string RendererModulePath() { return host::dos::ModuleBesideProgram(kRendererModuleName); }

std::optional<std::string> RenderPicture(const RgbImage& image, const TerminalTarget& target) {
  static const PictureRenderer renderer(RendererModulePath());
  return renderer.Render(image, target);
}

}  // namespace host::video

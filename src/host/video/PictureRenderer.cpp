/*
 * Drawing is delegated to a shared module found beside the program, and a load or drawing failure
 * reaches the caller as an empty optional.
 */
#include "host/video/PictureRenderer.h"

#include <dlfcn.h>

#include <cstdlib>
#include <memory>

#include "host/dos/Process.h"

namespace host::video {

namespace {

struct FreeDeleter {
  void operator()(char* p) const { std::free(p); }
};

}  // namespace

// RTLD_NODELETE: chafa's worker threads may outlive a dlclose; the module stays mapped.
PictureRenderer::PictureRenderer(const std::string& path)
    : handle_(path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {
  if (handle_ != nullptr)
    entry_ = reinterpret_cast<decltype(entry_)>(dlsym(handle_, "VelutixRenderPicture"));
}

PictureRenderer::~PictureRenderer() {
  if (handle_ != nullptr) dlclose(handle_);
}

std::optional<std::string> PictureRenderer::Render(const RgbImage& image, const TerminalTarget& target) const {
  if (entry_ == nullptr) return std::nullopt;
  std::size_t length = 0;
  // The module's buffer comes from malloc, so it must be released with free, not delete. Its
  // length travels separately because the bytes need not end in a null.
  const std::unique_ptr<char, FreeDeleter> bytes(entry_(&image, &target, &length));
  if (!bytes) return std::nullopt;
  return std::string(bytes.get(), length);
}

std::string RendererModulePath() {
  const std::string program = host::dos::ProgramPath();
  if (program.empty()) return {};
  // Without a slash, npos + 1 wraps to 0 and the bare module name remains.
  return program.substr(0, program.rfind('/') + 1) + kRendererModuleName;
}

std::optional<std::string> RenderPicture(const RgbImage& image, const TerminalTarget& target) {
  // Constructed once, so a failed load is not tried again.
  static const PictureRenderer renderer(RendererModulePath());
  return renderer.Render(image, target);
}

}  // namespace host::video

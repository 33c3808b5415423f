// The entry of the module that draws pictures with chafa; the program loads it at the
// first picture, so that it starts without chafa and glib.
#include <cstdlib>
#include <cstring>

#include "host/video/RendererEntry.h"
#include "host/video/TerminalPicture.h"

extern "C" char* VelutixRenderPicture(const host::video::RgbImage* image, const host::video::TerminalTarget* target,
                                      std::size_t* length) {
  const std::string bytes = host::video::RenderForTerminal(*image, *target);
  // Handed over as malloc'ed memory: the program frees it, whatever its allocator.
  char* copy = static_cast<char*>(std::malloc(bytes.size() + 1));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, bytes.data(), bytes.size());
  *length = bytes.size();
  return copy;
}

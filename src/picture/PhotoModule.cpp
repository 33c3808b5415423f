/*
 * Sends a request through the module's two C functions and copies the pixels into a vector of the
 * program's own before the module takes its memory back. The module is loaded and its functions
 * looked up once, and later calls share the result; when either function is lacking, each call
 * gives nothing.
 */
#include "picture/PhotoModule.h"

#include <new>

#include "host/dos/LoadedModule.h"
#include "host/video/PictureRenderer.h"
#include "picture/PhotoModuleEntry.h"

namespace picture {

namespace {

class DecoderModule {
 public:
  // The same module as the renderer's, which keeps it mapped (RTLD_NODELETE).
  explicit DecoderModule(const std::string& path)
      : module_(path), decode_(module_.Symbol<decltype(decode_)>("VelutixDecodePhoto")),
        release_(module_.Symbol<decltype(release_)>("VelutixReleasePhoto")) {}

  std::optional<DecodedPhoto> Decode(const std::string& path, PhotoFormat format, PhotoBound bound) const {
    if (decode_ == nullptr || release_ == nullptr) return std::nullopt;
    VelutixPhoto photo{};
    decode_(path.c_str(), static_cast<int>(format), bound.width, bound.height, &photo);
    DecodedPhoto decoded{static_cast<DecodeStatus>(photo.status), {}};
    // Caught here so that the release below still runs when the copy does not fit.
    try {
      if (decoded.status == DecodeStatus::Decoded && photo.rgb != nullptr) {
        const std::size_t size = static_cast<std::size_t>(photo.width) * photo.height * 3;
        decoded.image = {photo.width, photo.height, std::vector<std::uint8_t>(photo.rgb, photo.rgb + size)};
      }
    } catch (const std::bad_alloc&) {
      decoded.status = DecodeStatus::OutOfMemory;
    }
    release_(&photo);
    return decoded;
  }

 private:
  // Declared first: the two pointers below are looked up in it while the object is built.
  host::dos::TLoadedModule module_;
  decltype(&VelutixDecodePhoto) decode_;
  decltype(&VelutixReleasePhoto) release_;
};

}  // namespace

std::optional<DecodedPhoto> DecodeInModule(const std::string& path, PhotoFormat format, PhotoBound bound) {
  static const DecoderModule module(host::video::RendererModulePath());
  return module.Decode(path, format, bound);
}

}  // namespace picture

/*
 * Reaches the decoders through a shared library that is opened on the first request and kept for
 * the rest of the run. Each request passes plain C values to the library's decode entry, copies
 * the pixels it hands back into the program's own vector, and then has the library release its
 * copy, so that memory is freed by the side that allocated it.
 */
#include "picture/PhotoModule.h"

#include <dlfcn.h>

#include <new>

#include "host/video/PictureRenderer.h"
#include "picture/PhotoModuleEntry.h"

namespace picture {

namespace {

class DecoderModule {
 public:
  // The same module as the renderer's, which keeps it mapped (RTLD_NODELETE).
  explicit DecoderModule(const std::string& path)
      : handle_(path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {
    if (handle_ == nullptr) return;
    decode_ = reinterpret_cast<decltype(decode_)>(dlsym(handle_, "VelutixDecodePhoto"));
    release_ = reinterpret_cast<decltype(release_)>(dlsym(handle_, "VelutixReleasePhoto"));
  }
  ~DecoderModule() {
    if (handle_ != nullptr) dlclose(handle_);
  }
  DecoderModule(const DecoderModule&) = delete;
  DecoderModule& operator=(const DecoderModule&) = delete;

  std::optional<DecodedPhoto> Decode(const std::string& path, PhotoFormat format, PhotoBound bound) const {
    // Covers a failed load as well, since both pointers then stay null.
    if (decode_ == nullptr || release_ == nullptr) return std::nullopt;
    VelutixPhoto photo{};
    decode_(path.c_str(), static_cast<int>(format), bound.width, bound.height, &photo);
    DecodedPhoto decoded{static_cast<DecodeStatus>(photo.status), {}};
    try {
      if (decoded.status == DecodeStatus::Decoded && photo.rgb != nullptr) {
        // Widened before multiplying: 30000 x 30000 x 3 is 2.7 billion bytes, more than a 32-bit
        // int holds.
        const std::size_t size = static_cast<std::size_t>(photo.width) * photo.height * 3;
        decoded.image = {photo.width, photo.height, std::vector<std::uint8_t>(photo.rgb, photo.rgb + size)};
      }
    } catch (const std::bad_alloc&) {
      // Caught here so that the release below still runs when the copy finds no memory.
      decoded.status = DecodeStatus::OutOfMemory;
    }
    release_(&photo);
    return decoded;
  }

 private:
  void* handle_;
  decltype(&VelutixDecodePhoto) decode_ = nullptr;
  decltype(&VelutixReleasePhoto) release_ = nullptr;
};

}  // namespace

std::optional<DecodedPhoto> DecodeInModule(const std::string& path, PhotoFormat format, PhotoBound bound) {
  // Built once, so a failed load is remembered and later calls return nothing without trying
  // again.
  static const DecoderModule module(host::video::RendererModulePath());
  return module.Decode(path, format, bound);
}

}  // namespace picture

// What showing a picture needs of its surroundings: the framework's message box and its
// managers that are shut down and started again around the picture, and the key wait
// with the emulated screen on view.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/video/PictureLayout.h"
#include "host/video/ScreenImage.h"

namespace picture {

class PictureHost {
 public:
  virtual ~PictureHost() = default;

  virtual void MessageBox(std::string_view text, std::uint16_t options) = 0;
  // The application's answer to a memory shortage.
  virtual void OutOfMemory() = 0;

  virtual void DoneSysError() = 0;
  virtual void DoneEvents() = 0;
  virtual void DoneVideo() = 0;
  virtual void DoneMemory() = 0;
  virtual void InitMemory() = 0;
  virtual void InitVideo() = 0;
  virtual void InitEvents() = 0;
  virtual void InitSysError() = 0;

  // BIOS INT 16h function 00h while `screen` is what the adapter shows (in the shape
  // given): returns after a key, which is discarded.
  virtual void WaitForKey(const host::video::RgbImage& screen, host::video::PictureShape shape) = 0;
};

// The framework's managers, shut down around a picture and started again after it.
inline void ShutDownFramework(PictureHost& host) {
  host.DoneSysError();
  host.DoneEvents();
  host.DoneVideo();
  host.DoneMemory();
}

inline void StartFramework(PictureHost& host) {
  host.InitMemory();
  host.InitVideo();
  host.InitEvents();
  host.InitSysError();
}

// The message boxes' options: mfError + mfOKButton.
inline constexpr std::uint16_t kErrorBox = 0x0401;

}  // namespace picture

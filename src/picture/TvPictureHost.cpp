// The picture viewer on the real framework and terminal.
#include "host/video/PicturePresenter.h"
#include "picture/PcxReader.h"
#include "picture/Picture.h"
#include "picture/ShowPhoto.h"
#include "picture/ShowPicture.h"
#include "tv/Managers.h"
#include "tv/MessageBox.h"
#include "tv/Program.h"
#include "tv/Screen.h"

namespace picture {

namespace {

class TvPictureHost final : public PictureHost {
 public:
  void MessageBox(std::string_view text, std::uint16_t options) override { tv::MessageBox(text, options); }
  void OutOfMemory() override { tv::TProgram::application->outOfMemory(); }
  void DoneSysError() override { tv::DoneSysError(); }
  void DoneEvents() override { tv::DoneEvents(); }
  void DoneVideo() override { tv::DoneVideo(); }
  void DoneMemory() override { tv::DoneMemory(); }
  void InitMemory() override { tv::InitMemory(); }
  void InitVideo() override { tv::InitVideo(); }
  void InitEvents() override { tv::InitEvents(); }
  void InitSysError() override { tv::InitSysError(); }
  // A key typed before the picture came ends it at once; the keys typed after the one
  // that ends it stay for the desktop.
  void WaitForKey(const host::video::RgbImage& screen, host::video::PictureShape shape) override {
    if (tv::TScreen::takeQueuedKey()) return;
    tv::TScreen::typeAhead(host::video::PresentPicture(screen, shape));
  }
};

}  // namespace

// The host holds nothing of its own: each call makes one.
bool OpenPcxFile(const std::string& fullName) {
  TvPictureHost host;
  return OpenPcxFile(fullName, host);
}

void ShowPicture() {
  TvPictureHost host;
  ShowPicture(host);
}

bool ShowPhotoFile(const std::string& fullName, std::string_view extension) {
  const std::optional<PhotoFormat> format = PhotoFormatOf(extension);
  if (!format) return false;
  TvPictureHost host;
  ShowPhoto(host, fullName, *format);
  tv::TProgram::application->redraw();
  return true;
}

}  // namespace picture

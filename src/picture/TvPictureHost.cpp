// The picture viewer on the real framework and terminal.
#include "host/video/PicturePresenter.h"
#include "picture/PcxReader.h"
#include "picture/Picture.h"
#include "picture/ShowPicture.h"
#include "tv/Managers.h"
#include "tv/MessageBox.h"

namespace picture {

namespace {

class TvPictureHost final : public PictureHost {
 public:
  void MessageBox(std::string_view text, std::uint16_t options) override { tv::MessageBox(text, options); }
  void DoneSysError() override { tv::DoneSysError(); }
  void DoneEvents() override { tv::DoneEvents(); }
  void DoneVideo() override { tv::DoneVideo(); }
  void DoneMemory() override { tv::DoneMemory(); }
  void InitMemory() override { tv::InitMemory(); }
  void InitVideo() override { tv::InitVideo(); }
  void InitEvents() override { tv::InitEvents(); }
  void InitSysError() override { tv::InitSysError(); }
  void WaitForKey(const host::video::RgbImage& screen) override { host::video::PresentPicture(screen); }
};

TvPictureHost theHost;

}  // namespace

bool OpenPcxFile(const std::string& fullName) { return OpenPcxFile(fullName, theHost); }

void ShowPicture() { ShowPicture(theHost); }

}  // namespace picture

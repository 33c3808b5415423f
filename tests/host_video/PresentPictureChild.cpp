// The program side of the presenter tests: shows a small grey picture on its terminal,
// in a process of its own as velutix does.
#include <cstdint>
#include <vector>

#include "host/video/PicturePresenter.h"

int main() { host::video::PresentPicture(host::video::RgbImage{4, 3, std::vector<std::uint8_t>(36, 0x80)}); }

/*
 * Checks that pictures drawn through the loadable module equal those from calling
 * RenderForTerminal directly, and that a path without a usable module yields no picture instead of
 * a failure. TERM is set before drawing so that both sides see the same terminal type.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/video/PictureRenderer.h"

namespace host::video {
namespace {

// Red rises by 8 per column, up to 31 * 8 = 248, so it still fits a byte.
RgbImage Stripes() {
  RgbImage image{32, 24, {}};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      image.rgb.insert(image.rgb.end(), {static_cast<std::uint8_t>(x * 8), 0x40, 0x80});
  return image;
}

TEST(PictureRendererTest, TheModuleDrawsWhatTheChafaCodeDraws) {
  ::setenv("TERM", "xterm-256color", 1);
  const PictureRenderer renderer(VELUTIX_CHAFA_MODULE);
  ASSERT_TRUE(renderer.Loaded());
  const TerminalTarget target{PixelProtocol::Symbols, {3, 1, 20, 6}, 0, 0};
  EXPECT_EQ(renderer.Render(Stripes(), target), RenderForTerminal(Stripes(), target));
}

TEST(PictureRendererTest, NoModuleGivesNothing) {
  // In turn: no path, a missing file, a file that is no library, and a real library that is not
  // the module.
  for (const char* path : {"", "/nonexistent/velutix-chafa.so", "/etc/hostname", "libc.so.6"}) {
    const PictureRenderer renderer(path);
    EXPECT_FALSE(renderer.Loaded()) << path;
    EXPECT_EQ(renderer.Render(Stripes(), {}), std::nullopt) << path;
  }
}

// The module is copied beside this test program, as it is installed beside velutix.
TEST(PictureRendererTest, TheModuleBesideTheProgramIsLoadedAtTheFirstPicture) {
  ::setenv("TERM", "xterm-256color", 1);
  EXPECT_TRUE(RendererModulePath().ends_with("/host_video/velutix-chafa.so"));
  const TerminalTarget target{PixelProtocol::Sixel, {0, 0, 8, 3}, 8, 16};
  EXPECT_EQ(RenderPicture(Stripes(), target), RenderForTerminal(Stripes(), target));
}

}  // namespace
}  // namespace host::video

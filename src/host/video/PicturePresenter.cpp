#include "host/video/PicturePresenter.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "host/terminal/Suspend.h"
#include "host/terminal/TerminalCharset.h"
#include "host/video/PictureRenderer.h"
#include "host/video/RawTerminal.h"
#include "host/video/TerminalReplies.h"

namespace host::video {

namespace {

constexpr std::string_view kKittyQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
constexpr std::string_view kDeviceAttributesQuery = "\x1b[c";
constexpr std::string_view kKittyDeleteImages = "\x1b_Ga=d\x1b\\";
constexpr std::string_view kClearScreen = "\x1b[0m\x1b[40m\x1b[2J";
constexpr std::chrono::milliseconds kProbeTimeout(250);
constexpr std::chrono::milliseconds kPollInterval(200);
constexpr std::size_t kLongestPendingSequence = 1024;

bool InsideMultiplexer() {
  const char* tmux = std::getenv("TMUX");
  const char* term = std::getenv("TERM");
  const std::string_view name = term == nullptr ? "" : term;
  return (tmux != nullptr && *tmux != '\0') || name.starts_with("tmux") || name.starts_with("screen");
}

struct ProbeResult {
  PixelProtocol protocol = PixelProtocol::Symbols;
  bool keyPressed = false;
  std::string typedAhead;  // the keys after the one pressed
};

// Tmux and screen pass neither kind of graphics on, so they are not asked.
ProbeResult ProbeGraphics(RawTerminal& terminal) {
  if (InsideMultiplexer()) return {};
  terminal.Write(std::string(kKittyQuery) + std::string(kDeviceAttributesQuery));
  std::string replies;
  const auto deadline = std::chrono::steady_clock::now() + kProbeTimeout;
  ProbeAnswer answer;
  while (!answer.complete) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    const std::optional<std::string> bytes = terminal.Read(left);
    if (!bytes) break;
    replies += *bytes;
    answer = ReadProbeAnswer(replies);
  }
  const PixelProtocol protocol = answer.kitty   ? PixelProtocol::Kitty
                                 : answer.sixel ? PixelProtocol::Sixel
                                                : PixelProtocol::Symbols;
  return {protocol, answer.keyPressed, KeysAfterFirstKey(replies)};
}

std::string Rendered(const RgbImage& image, const TerminalTarget& target) {
  return RenderPicture(image, target).value_or("\x1b[1;1H\x1b[97m" + RendererMissingText());
}

struct Showing {
  const RgbImage& image;
  PictureShape shape;
  PixelProtocol protocol;
  bool utf8;  // the locale's characters, for symbols
};

// A terminal moves its cursor below a sixel image and scrolls when that is past the last
// row: a sixel image keeps off the last row, so that every row of it stays in view.
CellArea AreaFor(const Showing& showing, PixelProtocol protocol, RawTerminal::Size size) {
  if (protocol == PixelProtocol::Sixel) size.rows = std::max(size.rows - 1, 1);
  if (showing.shape == PictureShape::Monitor)
    return FitPicture(size.columns, size.rows, size.cellWidth, size.cellHeight);
  return FitImage(size.columns, size.rows, size.cellWidth, size.cellHeight, showing.image.width, showing.image.height);
}

void Draw(RawTerminal& terminal, const Showing& showing, const RawTerminal::Size& size) {
  const RgbImage& image = showing.image;
  // Graphics need the cell size; a terminal that does not tell it gets symbols.
  const PixelProtocol protocol =
      size.cellWidth == 0 || size.cellHeight == 0 ? PixelProtocol::Symbols : showing.protocol;
  const TerminalTarget target{protocol, AreaFor(showing, protocol, size), size.cellWidth, size.cellHeight,
                              showing.utf8};
  const bool blank = image.width == 0 || image.height == 0;
  terminal.Write(std::string(kClearScreen) + (blank ? std::string() : Rendered(image, target)));
}

// Waits for a key, drawing the picture again when the terminal changes its size or the
// program continues after a stop; the keys typed after it.
std::string WaitForKey(RawTerminal& terminal, const Showing& showing, RawTerminal::Size size) {
  std::string pending;
  unsigned continues = ContinueCount();
  for (;;) {
    const std::optional<std::string> bytes = terminal.Read(kPollInterval);
    if (!bytes) return {};  // input has ended
    if (bytes->empty()) {
      // A lone Esc, or a sequence that stays unfinished, was typed.
      if (!pending.empty()) return {};
      const RawTerminal::Size now = terminal.CurrentSize();
      if (ContinuedSince(continues) || now != size) Draw(terminal, showing, size = now);
      continue;
    }
    pending += *bytes;
    const InputScan scan = ScanInput(pending);
    if (scan.keyPressed) return KeysAfterFirstKey(pending);
    if (pending.size() - scan.consumed > kLongestPendingSequence) return {};
    pending.erase(0, scan.consumed);
  }
}

}  // namespace

std::string PresentPicture(const RgbImage& image, PictureShape shape) {
  std::optional<RawTerminal> terminal = RawTerminal::Take();
  if (!terminal) return {};
  const ProbeResult probe = ProbeGraphics(*terminal);
  if (probe.protocol == PixelProtocol::Kitty) terminal->SetFarewell(std::string(kKittyDeleteImages));
  const RawTerminal::Size size = terminal->CurrentSize();
  // Asked once: every redraw after a resize shows the same characters.
  const Showing showing{image, shape, probe.protocol, TerminalCharset::ForCodeset(TerminalCharset::LocaleCodeset()).utf8()};
  Draw(*terminal, showing, size);
  const std::string typedAhead = probe.keyPressed ? probe.typedAhead : WaitForKey(*terminal, showing, size);
  // Late answers to the queries are read and dropped; keys among them stay typed ahead.
  return typedAhead + KeysIn(terminal->Drain());
}

}  // namespace host::video

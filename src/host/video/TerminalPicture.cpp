/*
 * Draws an RGB image with chafa and returns the bytes to print; nothing is written to the terminal
 * here. RenderForTerminal detects the terminal, builds a canvas configuration from it and the
 * target, draws the pixels as RGBA and prints the canvas to a string. The terminal info is used
 * twice, first to choose the colour mode and then to print. Graphics get one cursor move in front,
 * symbols one per row.
 */
#include "host/video/TerminalPicture.h"

#include <chafa.h>
#include <unistd.h>  // environ

#include <memory>
#include <string_view>

namespace host::video {

namespace {

// One deleter for the chafa objects and the GString: the chafa overloads drop the reference the
// pointer holds, and TRUE frees the characters along with the GString.
struct ChafaRelease {
  void operator()(ChafaTermInfo* info) const { chafa_term_info_unref(info); }
  void operator()(ChafaSymbolMap* map) const { chafa_symbol_map_unref(map); }
  void operator()(ChafaCanvasConfig* config) const { chafa_canvas_config_unref(config); }
  void operator()(ChafaCanvas* canvas) const { chafa_canvas_unref(canvas); }
  void operator()(GString* text) const { g_string_free(text, TRUE); }
};

template <typename T>
using ChafaPtr = std::unique_ptr<T, ChafaRelease>;

ChafaPixelMode PixelModeOf(PixelProtocol protocol) {
  switch (protocol) {
    case PixelProtocol::Sixel:
      return CHAFA_PIXEL_MODE_SIXELS;
    case PixelProtocol::Kitty:
      return CHAFA_PIXEL_MODE_KITTY;
    case PixelProtocol::Symbols:
      break;
  }
  return CHAFA_PIXEL_MODE_SYMBOLS;
}

// The terminal as chafa guesses it from the environment; for graphics, completed with
// the generic sequences, since chafa prints no image without them.
ChafaPtr<ChafaTermInfo> DetectTerminal(PixelProtocol protocol) {
  // The default database belongs to chafa, so it is held as a plain pointer and not released.
  ChafaTermDb* db = chafa_term_db_get_default();
  ChafaPtr<ChafaTermInfo> info(chafa_term_db_detect(db, environ));
  if (protocol != PixelProtocol::Symbols) {
    ChafaPtr<ChafaTermInfo> fallback(chafa_term_db_get_fallback_info(db));
    chafa_term_info_supplement(info.get(), fallback.get());
  }
  return info;
}

// Takes the richest colour mode the terminal has a sequence for: direct colour, then the
// 256-colour palette, else 16 colours. INDEXED_240 leaves out the first 16 palette entries, which
// users often redefine.
ChafaCanvasMode ColourModeOf(const ChafaTermInfo* info) {
  if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_DIRECT)) return CHAFA_CANVAS_MODE_TRUECOLOR;
  if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_256)) return CHAFA_CANVAS_MODE_INDEXED_240;
  return CHAFA_CANVAS_MODE_INDEXED_16;
}

ChafaPtr<ChafaCanvasConfig> MakeConfig(const TerminalTarget& target, const ChafaTermInfo* info) {
  ChafaPtr<ChafaCanvasConfig> config(chafa_canvas_config_new());
  chafa_canvas_config_set_geometry(config.get(), target.area.width, target.area.height);
  chafa_canvas_config_set_pixel_mode(config.get(), PixelModeOf(target.protocol));
  chafa_canvas_config_set_canvas_mode(config.get(), ColourModeOf(info));
  if (target.protocol == PixelProtocol::Symbols) {
    ChafaPtr<ChafaSymbolMap> symbols(chafa_symbol_map_new());
    const ChafaSymbolTags shapes = target.utf8 ? CHAFA_SYMBOL_TAG_BLOCK : CHAFA_SYMBOL_TAG_ASCII;
    chafa_symbol_map_add_by_tags(symbols.get(), static_cast<ChafaSymbolTags>(shapes | CHAFA_SYMBOL_TAG_SPACE));
    // The configuration takes a copy of the map, so the local one can be released at the end of
    // this block.
    chafa_canvas_config_set_symbol_map(config.get(), symbols.get());
  } else {
    // The area is in cells but graphics are drawn in pixels: 40 by 10 cells of 8 by 16 cover 320
    // by 160 pixels.
    chafa_canvas_config_set_cell_geometry(config.get(), target.cellWidth, target.cellHeight);
  }
  return config;
}

// Cells count from 0 here and from 1 in the terminal, and the row goes first: x 3, y 5 gives ESC
// [6;4H.
std::string CursorTo(int x, int y) { return "\x1b[" + std::to_string(y + 1) + ";" + std::to_string(x + 1) + "H"; }

// Symbols come as rows separated by newlines; each row is placed on its own.
std::string PlaceRows(std::string_view rows, const CellArea& area) {
  std::string out;
  int y = area.y;
  while (!rows.empty()) {
    const std::size_t end = rows.find('\n');
    out += CursorTo(area.x, y++);
    // The newline is left out, since the next row gets its own cursor move. In a last row without
    // one, end is npos and substr takes the rest.
    out += rows.substr(0, end);
    if (end == std::string_view::npos) break;
    rows.remove_prefix(end + 1);
  }
  return out;
}

}  // namespace

std::string RenderForTerminal(const RgbImage& image, const TerminalTarget& target) {
  ChafaPtr<ChafaTermInfo> info = DetectTerminal(target.protocol);
  ChafaPtr<ChafaCanvasConfig> config = MakeConfig(target, info.get());
  ChafaPtr<ChafaCanvas> canvas(chafa_canvas_new(config.get()));
  const std::vector<std::uint8_t> rgba = ToRgba(image);
  chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), image.width, image.height,
                               image.width * 4);
  ChafaPtr<GString> printed(chafa_canvas_print(canvas.get(), info.get()));
  // The view points into printed, which must stay alive until the result has been built.
  const std::string_view text(printed->str, printed->len);
  if (target.protocol == PixelProtocol::Symbols) return PlaceRows(text, target.area);
  return CursorTo(target.area.x, target.area.y) + std::string(text);
}

}  // namespace host::video

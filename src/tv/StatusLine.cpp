/*
 * Shows the key bindings that belong to the application's current help context and turns clicks
 * and key presses into commands. Drawing, hit testing and key lookup all ask items() for the list,
 * so a change of context affects all three. A click posts a new command event, while a key press
 * is rewritten in place.
 */
#include "tv/StatusLine.h"

#include "tv/DrawBuffer.h"
#include "tv/Group.h"
#include "tv/Program.h"

namespace tv {

TStatusLine::TStatusLine(const TRect& bounds, std::vector<TStatusDef> aDefs) : TView(bounds), defs(std::move(aDefs)) {
  options |= ofPreProcess;
  eventMask |= evBroadcast;
  growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
}

const std::vector<TStatusItem>* TStatusLine::items() const {
  const ushort context = TProgram::application ? TProgram::application->getHelpCtx() : ushort{hcNoContext};
  // The first range that holds the context wins, so a narrow range has to stand before a wide one
  // that covers it.
  for (const TStatusDef& def : defs)
    if (context >= def.min && context <= def.max) return &def.items;
  return nullptr;
}

void TStatusLine::draw() { drawSelect(selected_); }

void TStatusLine::drawSelect(const TStatusItem* selected) {
  TDrawBuffer b(size.x);
  b.moveChar(0, U' ', colors::kMenuNormal, size.x);
  int x = 0;
  if (const auto* list = items()) {
    for (const TStatusItem& item : *list) {
      if (item.text.empty()) continue;
      const int len = CStrLen(item.text);
      // The first text that does not fit ends the row, even if a later one is shorter.
      if (x + len >= size.x) break;
      const bool enabled = commandEnabled(item.command);
      const bool sel = &item == selected;
      uchar normal = colors::kMenuNormal, hot = colors::kMenuHotKey;
      if (!enabled) normal = hot = colors::kMenuDisabled;
      if (sel) {
        normal = enabled ? colors::kMenuSelected : colors::kMenuSelectedDisabled;
        hot = enabled ? colors::kMenuSelectedHotKey : normal;
      }
      b.moveChar(x, U' ', normal, 1);
      // The low byte colours plain text and the high byte the hot key: 0x70 and 0x74 give 0x7470.
      b.moveCStr(x + 1, item.text, static_cast<ushort>(normal | (hot << 8)));
      b.moveChar(x + len + 1, U' ', normal, 1);
      x += len + 2;
    }
  }
  itemsEnd_ = x;
  writeLine(0, 0, size.x, 1, b);
}

const TStatusItem* TStatusLine::itemAt(TPoint local) const {
  if (local.y != 0) return nullptr;
  int x = 0;
  if (const auto* list = items()) {
    for (const TStatusItem& item : *list) {
      if (item.text.empty()) continue;
      // The 2 counts the blanks on both sides of the text, so a click on either blank hits the
      // item too.
      const int len = CStrLen(item.text) + 2;
      if (local.x >= x && local.x < x + len) return &item;
      x += len;
    }
  }
  return nullptr;
}

void TStatusLine::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      const TStatusItem* chosen = nullptr;
      // Runs once for the press and again for each move until release. selected_ makes draw
      // highlight the item under the mouse; moving off the items before release leaves nothing
      // chosen.
      do {
        const TPoint local = makeLocal(event.mouse.where);
        chosen = mouseInView(event.mouse.where) ? itemAt(local) : nullptr;
        selected_ = chosen;
        drawView();
      } while (mouseEvent(event, evMouseMove));
      if (chosen && commandEnabled(chosen->command)) putMessage(evCommand, chosen->command);
      selected_ = nullptr;
      clearEvent(event);
      drawView();
      break;
    }
    case evKeyDown:
      if (const auto* list = items()) {
        for (const TStatusItem& item : *list) {
          // A disabled command leaves the key unchanged and the search goes on, so a later item
          // with the same key can still take it.
          if (item.keyCode == event.keyDown.keyCode && commandEnabled(item.command)) {
            event.what = evCommand;
            event.message.command = item.command;
            event.message.infoPtr = nullptr;
            return;
          }
        }
      }
      break;
    case evBroadcast:
      if (event.message.command == cmCommandSetChanged) drawView();
      break;
    default:
      break;
  }
}

}  // namespace tv

/*
 * Builds the application's menu bar, status line and desktop and turns the commands they send into
 * actions. The constructor gives the base class factories for the three parts; menu and status
 * items carry command numbers, which come back through handleEvent. There the base class has the
 * first go, and what it leaves is matched against the program's own commands. Keys pass through
 * getEvent before that, so the suspend key is taken out ahead of dispatch.
 */
#include "app/ListerApp.h"

#include "app/Commands.h"
#include "app/KeyHelp.h"
#include "app/ListerStatusLine.h"
#include "app/OpenFiles.h"
#include "hexview/HexViewState.h"
#include "hexview/HexWindow.h"
#include "host/terminal/Suspend.h"
#include "print/PrintSelectedFile.h"
#include "search/SearchCommands.h"
#include "services/ViewCommands.h"
#include "tv/Button.h"
#include "tv/Dialog.h"
#include "tv/Keys.h"
#include "tv/Menu.h"
#include "tv/MessageBox.h"
#include "tv/StaticText.h"
#include "tv/StatusLine.h"

namespace app {

using namespace tv;

namespace {

// A help context, not a command: cmOpenFile is also 100, but the two are used in different places
// and do not clash.
constexpr ushort kFileMenuHelpCtx = 100;

// In a static text \r ends a line and a leading \x03 centres it. The last literal is split after
// \x03 because a hex escape takes in all hex digits that follow: joined to "für", it would read
// the f as well and yield \x3F, a question mark.
const char* const kAboutText =
    "\r\x03Velutix V3.0\r\r\x03Multifile-Dateilister\r\x03Texte, Hex-Dumps, PCX-Bilder\r"
    "\x03und Archive in Fenstern\r\x03" "für Linux-Terminals";

}  // namespace

TListerApp::TListerApp()
    : TApplication(InitStatusLine, InitMenuBar, [](TRect r) { return std::make_unique<TDeskTop>(r); }) {
  // Until a window that handles them is selected.
  disableCommands(search::kSearchCommands);
  disableCommands(services::kWindowViewCommands);
}

// Cuts the given rectangle down to its top row: (0,0)-(80,25) becomes (0,0)-(80,1). In each item
// the key code is what triggers the command, while the last string is just the label shown beside
// it, so the two must be changed together. Items with kbNoKey show a letter such as "h" that the
// menu itself does not bind.
std::unique_ptr<TMenuBar> TListerApp::InitMenuBar(TRect r) {
  r.b.y = r.a.y + 1;
  auto menu = std::make_shared<TMenu>(TMenu{{
      SubMenu("~≡~", hcNoContext, {MenuItem("Ü~b~er Velutix", cmAbout, kbF1, hcNoContext)}),
      SubMenu("~D~atei", kFileMenuHelpCtx,
              {MenuItem("Ö~f~fnen...", cmOpenFile, kbF3, hcNoContext, "F3"),
               MenuItem("~H~ex-Öffnen...", cmHexOpen, kbCtrlF3, hcNoContext, "Strg-F3"),
               MenuItem("~D~rucken...", cmPrintFile, kbF4, hcNoContext, "F4"),
               MenuItem("~E~nde", cmQuit, kbAltX, hcNoContext, "Alt-X")}),
      SubMenu("~S~uchen", hcNoContext,
              {MenuItem("~S~uchen...", search::cmSearch, kbF7, hcNoContext, "F7"),
               MenuItem("~W~eitersuchen", search::cmSearchAgain, kbShiftF7, hcNoContext, "Shift-F7"),
               MenuItem("~G~ehe zu...", search::cmGoTo, kbCtrlG, hcNoContext, "Strg-G")}),
      SubMenu("~A~nsicht", hcNoContext,
              {MenuItem("Zeilen ~u~mbrechen", services::cmWrapLines, kbF2, hcNoContext, "F2"),
               MenuItem("Zeilen~n~ummern", services::cmLineNumbers, kbAltN, hcNoContext, "Alt-N"),
               MenuItem("~E~nde verfolgen", services::cmFollowEnd, kbNoKey, hcNoContext, "F"),
               MenuItem("Zeilen ~f~iltern...", services::cmFilterLines, kbNoKey, hcNoContext, "&"),
               MenuItem("~T~asten", services::cmKeyHelp, kbNoKey, hcNoContext, "h")}),
      SubMenu("~F~enster", hcNoContext,
              {MenuItem("~G~röße/Verschieben", cmResize, kbCtrlF5, hcNoContext, "Ctrl-F5"),
               MenuItem("~Z~oomen", cmZoom, kbF5, hcNoContext, "F5"),
               MenuItem("~N~ebeneinander", cmTile, kbShiftF5, hcNoContext, "Shift-F5"),
               MenuItem("Ü~b~ereinander", cmCascade, kbAltF5, hcNoContext, "Alt-F5"),
               MenuItem("~N~ächstes", cmNext, kbF6, hcNoContext, "F6"),
               MenuItem("~L~etztes", cmPrev, kbShiftF6, hcNoContext, "Shift-F6"),
               MenuItem("~S~chließen", cmClose, kbAltF3, hcNoContext, "Alt-F3")}),
  }});
  return std::make_unique<TMenuBar>(r, std::move(menu));
}

// Keeps the bottom row: (0,0)-(80,25) becomes (0,24)-(80,25). The single definition spans 0 to
// 0xFFFF, so it applies in every help context. Entries with empty text show nothing but still bind
// their key, as F10 does for the menu.
std::unique_ptr<TStatusLine> TListerApp::InitStatusLine(TRect r) {
  r.a.y = r.b.y - 1;
  TStatusDef def{0, 0xFFFF,
                 {{"", kbF10, cmMenu},
                  {"~Alt-X~ Ende", kbAltX, cmQuit},
                  {"~F3~ Öffnen", kbF3, cmOpenFile},
                  {"~F4~ Drucken", kbF4, cmPrintFile},
                  {"~F5~ Zoomen", kbF5, cmZoom},
                  {"", kbCtrlF5, cmResize},
                  {"", kbShiftF5, cmTile},
                  {"", kbAltF5, cmCascade},
                  {"~Alt-F3~ Schließen", kbAltF3, cmClose}}};
  return std::make_unique<TListerStatusLine>(r, std::vector<TStatusDef>{def});
}

void TListerApp::handleEvent(TEvent& event) {
  if (event.what == evCommand && event.message.command == cmClose) --hexview::State().HexWindowCount;
  TApplication::handleEvent(event);
  // The base class clears an event it has used up, which changes its type, so a command handled
  // there stops here and is not run twice.
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmTile: TileWindows(); break;
    case cmCascade: CascadeWindows(); break;
    case cmOpenFile: OpenSelectedFile(); break;
    case cmAbout: ShowAboutBox(); break;
    case cmPrintFile: print::PrintSelectedFile(); break;
    case cmHexOpen: hexview::HexOpen(); break;
    case services::cmKeyHelp: ShowKeyHelp(); break;
    // Unknown commands return without being cleared, so the caller can still see that nobody took
    // them.
    default: return;
  }
  clearEvent(event);
}

void TListerApp::getEvent(TEvent& event) {
  TApplication::getEvent(event);
  // Caught at the source of events rather than in handleEvent, so that no view gets to see Ctrl-Z
  // first; clearing it afterwards keeps it from being dispatched as a key.
  if (event.what == evKeyDown && event.keyDown.keyCode == kbCtrlZ) {
    host::SuspendNow();
    clearEvent(event);
  }
}

void TListerApp::outOfMemory() {
  MessageBox("Nicht genug freier Arbeitsspeicher für diese Funktion!", mfError | mfOKButton);
}

void TListerApp::TileWindows() { deskTop->tile(deskTop->getExtent()); }

void TListerApp::CascadeWindows() { deskTop->cascade(deskTop->getExtent()); }

void TListerApp::ShowAboutBox() {
  auto dialog = std::make_unique<TDialog>(TRect(0, 0, 40, 12), "");
  dialog->options |= ofCenterX | ofCenterY;
  // The text area is the 40 x 12 dialog less its frame, (1,1)-(39,11), and less three more rows at
  // the bottom, (1,1)-(39,8), which leaves rows 9 and 10 free for the button.
  TRect r = dialog->getExtent();
  r.grow(-1, -1);
  r.b.y -= 3;
  dialog->insert(std::make_unique<TStaticText>(r, kAboutText));
  dialog->insert(std::make_unique<TButton>(TRect(15, 9, 25, 11), "~O~K", cmOK, bfDefault));
  // The dialog runs modally and stays owned by this function, so it is destroyed on return; if
  // validView gives back null, nothing is shown.
  if (auto accepted = validView(std::move(dialog))) execView(accepted.get());
}

}  // namespace app

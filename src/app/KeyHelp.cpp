/*
 * Shows a fixed list of key bindings, held as a string constant, in an ordinary text window fed
 * from memory instead of a file. Scrolling and drawing therefore come from the text window class,
 * and nothing here handles events. A request first looks on the desktop for a help window and
 * selects it if there is one; otherwise a new one is built, validated and handed to the desktop,
 * which then owns it.
 */
#include "app/KeyHelp.h"

#include <memory>

#include "textview/MemoryTextSource.h"
#include "textview/TextWindow.h"
#include "tv/Program.h"

using namespace tv;

namespace app {

namespace {

constexpr std::string_view kTitle = "Tasten";

// Maintained by hand: nothing derives it from the menu or the status line, so a key changed there
// must be changed here too. The adjacent literals join into one string, so each row needs its own
// \n.
constexpr std::string_view kText =
    "Tasten von Velutix\n"
    "\n"
    "Überall\n"
    "  F1                       Über Velutix\n"
    "  F3                       Datei öffnen (Text, Bild, Archiv)\n"
    "  Strg-F3                  Datei als Hex-Dump öffnen\n"
    "  F4                       Datei drucken\n"
    "  F10, Alt-Leertaste       Menü\n"
    "  Alt-D, Alt-S, Alt-A, Alt-F  Menü Datei, Suchen, Ansicht, Fenster\n"
    "  Strg-Z                   Anhalten (weiter mit fg)\n"
    "  Alt-X                    Ende\n"
    "\n"
    "Fenster\n"
    "  F5                       Fenster zoomen\n"
    "  Ctrl-F5                  Fenster verschieben (Pfeile) und Größe ändern\n"
    "                           (Shift-Pfeile), Enter/Esc\n"
    "  Shift-F5 / Alt-F5        Fenster nebeneinander / übereinander\n"
    "  F6 / Shift-F6            nächstes / letztes Fenster\n"
    "  Alt-1 … Alt-9            Fenster mit dieser Nummer\n"
    "  Alt-F3                   Fenster schließen\n"
    "  Maus                     Rahmen ziehen: verschieben; untere rechte Ecke:\n"
    "                           Größe; Symbole: schließen, zoomen\n"
    "\n"
    "Text- und Hex-Fenster\n"
    "  Pfeile                   eine Zeile oder Spalte weiter\n"
    "  Bild↑ / Bild↓            eine Seite zurück / vor\n"
    "  Strg-Bild↑ / Strg-Bild↓  Anfang / Ende\n"
    "  Pos1 / Ende              ganz nach links / rechts\n"
    "  Mausrad                  drei Zeilen zurück / vor\n"
    "  F7 / Shift-F7            Suchen / Weitersuchen\n"
    "  Strg-G                   Gehe zu Zeile (Text) oder Position (Hex)\n"
    "\n"
    "Text- und Hex-Fenster, wie in less\n"
    "  Leertaste, f             eine Seite vor\n"
    "  b                        eine Seite zurück\n"
    "  j / k                    eine Zeile vor / zurück\n"
    "  g, <                     Anfang\n"
    "  G, >                     Ende\n"
    "  /                        Suchen vorwärts\n"
    "  ?                        Suchen rückwärts\n"
    "  n                        Weitersuchen in derselben Richtung\n"
    "  N                        Weitersuchen in der anderen Richtung\n"
    "  q                        Fenster schließen\n"
    "  h                        diese Tastenübersicht\n"
    "\n"
    "Ansicht (Textfenster)\n"
    "  F2                       Zeilen umbrechen ein / aus\n"
    "  Alt-N                    Zeilennummern ein / aus\n"
    "  F                        Ende verfolgen (jede Taste beendet es)\n"
    "  &                        Zeilen filtern\n"
    "\n"
    "Dialoge\n"
    "  Tab / Shift-Tab          nächstes / voriges Feld\n"
    "  Alt-Buchstabe            das Feld oder die Schaltfläche mit diesem Buchstaben\n"
    "  Leertaste                Kästchen an- oder abkreuzen\n"
    "  Pfeil↓ in Eingabezeilen  frühere Eingaben\n"
    "  Pos1, Ende, Entf, Einfg  in Eingabezeilen wie gewohnt\n"
    "  Enter / Esc              bestätigen / abbrechen\n";

// The help window: a text window the command finds again.
class TKeyHelpWindow : public textview::TTextWindow {
 public:
  // The class adds no behaviour; its distinct type is what ShowKeyHelp searches for. The explicit
  // std::string conversions are needed because a string_view does not convert to one implicitly.
  TKeyHelpWindow() : TTextWindow(std::string(kTitle), std::make_unique<textview::TMemoryTextSource>(std::string(kText))) {}
};

}  // namespace

void ShowKeyHelp() {
  TDeskTop* desk = TProgram::deskTop;
  // Matching by type rather than by title means that a file window which happens to be called
  // "Tasten" is not mistaken for the help.
  if (TView* open = desk->firstThat([](TView* view) { return dynamic_cast<TKeyHelpWindow*>(view) != nullptr; })) {
    open->select();
    return;
  }
  // validView takes the window over and may hand back null, in which case nothing is inserted and
  // the desktop stays as it was.
  if (auto window = TProgram::application->validView(std::make_unique<TKeyHelpWindow>())) desk->insert(std::move(window));
}

}  // namespace app

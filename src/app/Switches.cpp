#include "app/Switches.h"

namespace {

constexpr const char* kTitleLine = "VELUTIX V3.0    Multifile-Dateilister";
constexpr const char* kNoticeLine = "Texte, Hex-Dumps, PCX-Bilder und Archive in Fenstern, für Linux-Terminals.";

constexpr const char* kHelpLines[] = {
    kTitleLine,
    kNoticeLine,
    "",
    "  Syntax:  VELUTIX [/?] [TextDatei] [TextDatei] [TextDatei] [...]",
    "",
    "  /?         zeigt diese Hilfeseite.",
    "  TextDatei  ist eine Textdatei, die gleich beim Start geöffnet werden soll.",
    "             Sie können mehrere Dateien durch Leerzeichen getrennt angeben.",
    "             Auch Ersatzzeichen wie * oder ? sind im Dateinamen erlaubt!",
    "",
    "Beispiel: VELUTIX *.TXT DATEI.DAT *.DOC",
    "",
};

constexpr const char* kVersionLines[] = {
    kTitleLine,
    kNoticeLine,
    "",
    "Version:",
    " Interne Version: 3.0 - 04",
    " Kompilierdatum: 22.06.1994",
    "",
    "Danke an meine Betatester und alle, die mir sonst noch geholfen haben!",
    "",
};

template <size_t N>
std::string Lines(const char* const (&lines)[N]) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\n";
  return text;
}

}  // namespace

std::optional<int> HandleSwitches(const std::vector<std::string>& parameters, std::string& output) {
  if (!parameters.empty() && parameters[0] == "/?") {
    output = Lines(kHelpLines);
    return 0;
  }
  if (parameters.size() >= 2 && parameters[0] == "hom" && parameters[1] == "vakil!") {
    output = Lines(kVersionLines);
    return 4;
  }
  return std::nullopt;
}

/*
 * Sorts the command line's words into switches, start commands and file names. HandleSwitches
 * comes first and either gives the text and exit code that end the program or lets the words pass.
 * FileParameters and FirstStartCommand then read the same words again and rely on that check,
 * because they report no errors themselves.
 */
#include "app/Switches.h"

#include <string_view>

namespace app {

namespace {

constexpr std::string_view kEndOfOptions = "--";
constexpr int kUsageError = 2;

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

// Printed by "--help" and "-h" after the help text.
constexpr const char* kLinuxLines[] = {
    "Optionen unter Linux, an jeder Stelle vor --:",
    "  -h, --help           zeigt diese Hilfeseite.",
    "  --version            zeigt die Versionsnummer.",
    "  -                    zeigt die Standardeingabe in einem Fenster.",
    "  --                   beendet die Optionen; alles danach sind Dateinamen.",
    "",
    "Startbefehle wie in less, vor den Dateien, für die sie gelten:",
    "  +N                   beginnt bei Zeile N.",
    "  +/TEXT               beginnt beim ersten Vorkommen von TEXT.",
    "  +G                   beginnt am Ende.",
    "  +F                   verfolgt das Ende (wie tail -f).",
    "",
    "Einstellung VELUTIX_LIMITS:",
    "  VELUTIX_LIMITS=dos   (Vorgabe) schneidet Zeilen von DOS-Dateien nach 255",
    "                       Zeichen ab und zeigt Dateien bis 1.048.576 Bytes als",
    "                       Hex-Dump.",
    "  VELUTIX_LIMITS=none  zeigt ganze Zeilen und Dateien jeder Größe als Hex-Dump.",
    "",
    "Beispiel: ls -l | velutix - NOTIZEN.TXT",
    "",
};

// A word that starts with "-" is an option; "-" alone names standard input.
bool IsOption(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

// N is deduced from the table, so lines can be added without keeping a count. An empty entry gives
// a blank line.
template <size_t N>
std::string Lines(const char* const (&lines)[N]) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\n";
  return text;
}

}  // namespace

std::optional<SwitchAnswer> HandleSwitches(const std::vector<std::string>& parameters) {
  // Only in first place; further back "/?" passes as a file name.
  if (!parameters.empty() && parameters[0] == "/?") return SwitchAnswer{0, Lines(kHelpLines)};
  // Both words are needed, in the first two places.
  if (parameters.size() >= 2 && parameters[0] == "hom" && parameters[1] == "vakil!")
    return SwitchAnswer{4, Lines(kVersionLines)};
  // The first word that gives an answer decides: "--help --bad" prints the help, "--bad --help" is
  // refused.
  for (const std::string& parameter : parameters) {
    if (parameter == kEndOfOptions) break;
    if (parameter == "--help" || parameter == "-h") return SwitchAnswer{0, Lines(kHelpLines) + Lines(kLinuxLines)};
    if (parameter == "--version") return SwitchAnswer{0, "velutix 3.0\n"};
    // Must follow the tests for the known options, since IsOption holds for those too.
    if (IsOption(parameter))
      return SwitchAnswer{kUsageError, "velutix: Unbekannte Option " + parameter + " (Hilfe: velutix --help)\n", true};
    // Refusing bad start commands here lets FileParameters store the parser's result unchecked.
    if (LooksLikeStartCommand(parameter) && !ParseStartCommand(parameter))
      return SwitchAnswer{kUsageError, "velutix: Unbekannter Startbefehl " + parameter + " (Hilfe: velutix --help)\n",
                          true};
  }
  return std::nullopt;
}

std::vector<TFileParameter> FileParameters(const std::vector<std::string>& parameters) {
  std::vector<TFileParameter> files;
  std::optional<TStartCommand> start;
  bool optionsEnded = false;
  for (const std::string& parameter : parameters) {
    // Only the first "--" is dropped; a second one is a file name.
    if (!optionsEnded && parameter == kEndOfOptions) {
      optionsEnded = true;
      continue;
    }
    if (!optionsEnded && LooksLikeStartCommand(parameter)) {
      // Replaces the command before it and holds for all files that follow, even after "--".
      start = ParseStartCommand(parameter);
      continue;
    }
    files.push_back({parameter, start});
  }
  return files;
}

std::optional<TStartCommand> FirstStartCommand(const std::vector<std::string>& parameters) {
  for (const std::string& parameter : parameters) {
    if (parameter == kEndOfOptions) break;
    if (LooksLikeStartCommand(parameter)) return ParseStartCommand(parameter);
  }
  return std::nullopt;
}

}  // namespace app

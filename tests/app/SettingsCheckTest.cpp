/*
 * Checks SettingsError against a table of environments, each with the exact message expected, or
 * nullopt where nothing is to be reported. The variables come from a map through a lookup
 * function, so a case needs no change to the environment of the test process.
 */
#include "app/SettingsCheck.h"

#include <gtest/gtest.h>

#include <map>

namespace app {
namespace {

TEST(SettingsCheck, UnknownOrMalformedValuesAreNamedWithTheValidOnes) {
  struct Case {
    std::map<std::string, std::string> environment;
    std::optional<std::string> error;
  };
  // The value is quoted as given, so the blank in "5 " has to appear in the message too.
  const auto kSpoolError = [](const std::string& value) {
    return "velutix: Ungültiger Wert \"" + value +
           "\" für VELUTIX_SPOOL_MB; gültig: eine ganze Zahl von Megabyte von 1 bis 16777216.";
  };
  // Unset and empty are different: no variables at all gives no error, while the empty values here
  // are refused. The spool size is tried on both sides of its limits: 16777216 passes, 0 and
  // 16777217 do not. The 23-digit heap size exceeds 64 bits and must get the same message as other
  // bad numbers.
  const Case cases[] = {
      {{}, std::nullopt},
      {{{"VELUTIX_VIDEO", "hercules"}, {"VELUTIX_HEAP_KB", "400"}, {"VELUTIX_PRINTER", "|lp -o raw"},
        {"VELUTIX_SNAPSHOT", "/tmp/bild.ppm"}, {"VELUTIX_LIMITS", "none"}, {"VELUTIX_FUZZ_SECONDS", "x"}},
       std::nullopt},
      {{{"VELUTIX_VIDEO", "bogus"}},
       "velutix: Ungültiger Wert \"bogus\" für VELUTIX_VIDEO; gültig: vga, ega, hercules, cga, vga-mono."},
      {{{"VELUTIX_VIDEO", ""}},
       "velutix: Ungültiger Wert \"\" für VELUTIX_VIDEO; gültig: vga, ega, hercules, cga, vga-mono."},
      {{{"VELUTIX_HEAP_KB", "0"}},
       "velutix: Ungültiger Wert \"0\" für VELUTIX_HEAP_KB; gültig: eine ganze Zahl von Kilobyte ab 1."},
      {{{"VELUTIX_HEAP_KB", "12k"}},
       "velutix: Ungültiger Wert \"12k\" für VELUTIX_HEAP_KB; gültig: eine ganze Zahl von Kilobyte ab 1."},
      {{{"VELUTIX_HEAP_KB", "-5"}},
       "velutix: Ungültiger Wert \"-5\" für VELUTIX_HEAP_KB; gültig: eine ganze Zahl von Kilobyte ab 1."},
      {{{"VELUTIX_HEAP_KB", "99999999999999999999999"}},
       "velutix: Ungültiger Wert \"99999999999999999999999\" für VELUTIX_HEAP_KB; gültig: eine ganze Zahl von "
       "Kilobyte ab 1."},
      {{{"VELUTIX_PRINTER", "|"}},
       "velutix: Ungültiger Wert \"|\" für VELUTIX_PRINTER; gültig: ein Gerät, eine Datei oder |Befehl."},
      {{{"VELUTIX_SNAPSHOT", ""}}, "velutix: Ungültiger Wert \"\" für VELUTIX_SNAPSHOT; gültig: ein Dateiname."},
      {{{"VELUTIX_LIMITS", "dos"}}, std::nullopt},
      {{{"VELUTIX_LIMITS", "keine"}}, "velutix: Ungültiger Wert \"keine\" für VELUTIX_LIMITS; gültig: dos, none."},
      {{{"VELUTIX_LIMITS", ""}}, "velutix: Ungültiger Wert \"\" für VELUTIX_LIMITS; gültig: dos, none."},
      {{{"VELUTIX_SPOOL_MB", "16777216"}}, std::nullopt},
      {{{"VELUTIX_SPOOL_MB", "0"}}, kSpoolError("0")},
      {{{"VELUTIX_SPOOL_MB", "16777217"}}, kSpoolError("16777217")},
      {{{"VELUTIX_SPOOL_MB", "+5"}}, kSpoolError("+5")},
      {{{"VELUTIX_SPOOL_MB", "5 "}}, kSpoolError("5 ")},
      {{{"VELUTIX_SPOOL_MB", ""}}, kSpoolError("")},
  };
  for (const Case& c : cases) {
    // A missing variable gives nullptr, an empty one a pointer to "". The pointer stays valid
    // during the call because the map belongs to `cases`.
    const auto lookup = [&c](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    // Comparing the optionals checks both whether there is an error and its full text.
    EXPECT_EQ(SettingsError(lookup), c.error);
  }
}

}  // namespace
}  // namespace app

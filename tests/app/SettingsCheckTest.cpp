/*
 * Runs SettingsError over a table of environments and compares its whole answer. Each environment
 * is a map reached through a lookup function, so the variables of the test process play no part.
 * The expected answer is either no error or the exact German message, which quotes the value,
 * names the variable and lists what is valid.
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
  // The second case sets six variables at once and must pass, even with VELUTIX_FUZZ_SECONDS at
  // "x", so that one is not reported. The bad heap sizes cover zero, a trailing letter, a minus
  // sign and a number too large for 64 bits.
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
  };
  for (const Case& c : cases) {
    // A name missing from the map gives a null pointer, as getenv does for an unset variable. The
    // pointer for a found name belongs to the case's map, which outlives the call.
    const auto lookup = [&c](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    // Comparing the optionals catches an error too many, a missing one and changed wording alike.
    EXPECT_EQ(SettingsError(lookup), c.error);
  }
}

}  // namespace
}  // namespace app

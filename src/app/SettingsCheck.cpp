/*
 * Checks the environment settings against a table that pairs each variable with a test and the
 * German wording of its valid values. SettingsError walks the table in order and reports the first
 * bad value, so a new setting needs a row here to be checked at all.
 */
#include "app/SettingsCheck.h"

#include <string_view>

#include "host/dos/Limits.h"
#include "host/dos/SpoolCap.h"
#include "host/video/AdapterKind.h"
#include "tv/HeapBudget.h"

namespace app {

namespace {

struct Setting {
  const char* name;
  bool (*valid)(const char* value);
  std::string_view validValues;
};

// This test and those for heap, limits and spool size call the setting's parser and drop its
// result, so a value passes exactly when the parser accepts it.
bool IsAdapter(const char* value) { return host::video::AdapterKindFromSetting(value).has_value(); }
bool IsHeapBudget(const char* value) { return tv::HeapBudgetFromSetting(value).has_value(); }
// "|" alone is a pipe without a command and is refused.
bool IsPrinter(const char* value) { return *value != '\0' && std::string_view(value) != "|"; }
bool IsFileName(const char* value) { return *value != '\0'; }
bool IsLimits(const char* value) { return host::dos::ParseLimits(value).has_value(); }
bool IsSpoolCap(const char* value) { return host::dos::SpoolCapFromSetting(value).has_value(); }

const Setting kSettings[] = {
    {"VELUTIX_VIDEO", IsAdapter, host::video::kAdapterNames},
    {"VELUTIX_HEAP_KB", IsHeapBudget, "eine ganze Zahl von Kilobyte ab 1"},
    {"VELUTIX_PRINTER", IsPrinter, "ein Gerät, eine Datei oder |Befehl"},
    {"VELUTIX_SNAPSHOT", IsFileName, "ein Dateiname"},
    {"VELUTIX_LIMITS", IsLimits, host::dos::kLimitsNames},
    {"VELUTIX_SPOOL_MB", IsSpoolCap, "eine ganze Zahl von Megabyte von 1 bis 16777216"},
};

}  // namespace

std::optional<std::string> SettingsError(const EnvironmentLookup& lookup) {
  for (const Setting& setting : kSettings) {
    const char* value = lookup(setting.name);
    // An unset variable is skipped, but one set to an empty value is tested.
    if (value && !setting.valid(value))
      return "velutix: Ungültiger Wert \"" + std::string(value) + "\" für " + setting.name + "; gültig: " +
             std::string(setting.validValues) + ".";
  }
  return std::nullopt;
}

}  // namespace app

#include "archive/LoadConfig.h"

#include <sys/stat.h>

#include "host/dos/File.h"
#include "host/dos/FileNames.h"
#include "host/dos/PathResolution.h"
#include "host/dos/Process.h"

namespace archive {
namespace {

bool ExistsAndIsNoDirectory(const std::string& path) {
  const auto resolved = host::dos::ResolvePath(path);
  struct stat info {};
  return resolved && stat(resolved->c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

// directory is not empty.
std::string JoinPath(const std::string& directory, const std::string& name) {
  return directory.back() == '/' ? directory + name : directory + '/' + name;
}

ConfigLoad ReadConfigFile(const std::string& path) {
  auto file = host::dos::File::OpenRead(path);
  if (!file) return {{}, kConfigNotOpened};
  ConfigTextReader reader;
  char buffer[4096];
  for (;;) {
    const std::int64_t n = file->Read(buffer, sizeof buffer);
    if (n < 0) return {{}, kConfigNotRead};
    if (n == 0 || !reader.Feed(std::string_view(buffer, static_cast<std::size_t>(n)))) break;
  }
  return {reader.Result(), {}};
}

}  // namespace

std::string FileSearch(const std::string& name, const std::vector<std::string>& directories) {
  if (ExistsAndIsNoDirectory(name)) return name;
  for (const std::string& directory : directories) {
    if (directory.empty()) continue;
    if (std::string joined = JoinPath(directory, name); ExistsAndIsNoDirectory(joined)) return joined;
  }
  return {};
}

ConfigLoad ReadConfig(const std::string& programPath) {
  const std::string found =
      FileSearch(std::string(kConfigFileName), {host::dos::SplitPath(programPath).directory});
  if (found.empty()) return {{}, kConfigNotFound};
  return ReadConfigFile(found);
}

void LoadConfig(const MessageBoxFunction& messageBox) {
  const ConfigLoad load = ReadConfig(host::dos::ProgramPath());
  ListerConfig = load.config;
  if (!load.message.empty()) messageBox(load.message, tv::mfError | tv::mfOKButton);
}

}  // namespace archive

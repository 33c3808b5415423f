/*
 * Finds the configuration file, reads it block by block through ConfigTextReader and puts the
 * entries into the shared state. LoadConfig starts the search in ReadConfig, which tries the
 * current directory and falls back to the program's own when there is no file, the file fails
 * MayTrustConfigFile or the user declines. The outcome travels back as a ConfigLoad, and a failure
 * is shown only after the state has been set.
 */
#include "archive/LoadConfig.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "archive/ArchiveState.h"
#include "host/dos/File.h"
#include "tv/Constants.h"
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

ConfigLoad ReadConfigFrom(host::dos::File& file) {
  ConfigTextReader reader;
  char buffer[4096];
  for (;;) {
    const std::int64_t n = file.Read(buffer, sizeof buffer);
    // A read error discards the lines already taken, so a half-read file never supplies commands.
    if (n < 0) return {{}, kConfigNotRead};
    // Feed ends the loop early at 1Ah or after the fifth line; the rest of the file is not read.
    if (n == 0 || !reader.Feed(std::string_view(buffer, static_cast<std::size_t>(n)))) break;
  }
  return {reader.Result(), {}};
}

ConfigLoad ReadConfigFile(const std::string& path) {
  auto file = host::dos::File::OpenRead(path);
  if (!file) return {{}, kConfigNotOpened};
  return ReadConfigFrom(*file);
}

bool IsCurrentDirectory(const std::string& directory) {
  struct stat named {}, current {};
  // Device and inode are compared rather than names, so a link or another spelling of the same
  // directory still matches.
  return !directory.empty() && stat(directory.c_str(), &named) == 0 && stat(".", &current) == 0 &&
         named.st_dev == current.st_dev && named.st_ino == current.st_ino;
}

// The start directory's file, when it may be used; checked on the file as opened.
std::optional<ConfigLoad> ReadStartDirConfig(const std::string& path, const ConfigQuestion& useStartDirConfig) {
  auto file = host::dos::File::OpenRead(path);
  struct stat info {};
  if (!file || fstat(file->Descriptor(), &info) != 0 || !MayTrustConfigFile(info, geteuid())) return std::nullopt;
  // The user is asked only about a file that has passed the check; a no sends ReadConfig on to the
  // program's directory.
  if (!useStartDirConfig()) return std::nullopt;
  return ReadConfigFrom(*file);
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

bool MayTrustConfigFile(const struct stat& info, uid_t user) {
  // Mode 0644 passes, while 0664 fails on the group's write bit.
  return S_ISREG(info.st_mode) && info.st_uid == user && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

ConfigLoad ReadConfig(const std::string& programPath, const ConfigQuestion& useStartDirConfig) {
  const std::string name(kConfigFileName);
  const std::string programDir = host::dos::SplitPath(programPath).directory;
  // With no directories given, the search covers the current directory alone.
  const std::string inStartDir = FileSearch(name, {});
  if (!inStartDir.empty()) {
    // Here the start directory's file is the program's own, so it is read without check or
    // question.
    if (IsCurrentDirectory(programDir)) return ReadConfigFile(inStartDir);
    // Once the user has agreed, a read error is returned as the result and the program's directory
    // is not tried.
    if (std::optional<ConfigLoad> load = ReadStartDirConfig(inStartDir, useStartDirConfig)) return *load;
  }
  // JoinPath looks at the directory's last character, so an empty programDir must not reach it.
  const std::string beside = programDir.empty() ? std::string() : FileSearch(JoinPath(programDir, name), {});
  if (beside.empty()) return {{}, kConfigNotFound};
  return ReadConfigFile(beside);
}

void LoadConfig(const MessageBoxFunction& messageBox) {
  const auto ask = [&messageBox] {
    return messageBox(kStartDirConfigQuestion, tv::mfConfirmation | tv::mfYesButton | tv::mfNoButton) == tv::cmYes;
  };
  const ConfigLoad load = ReadConfig(host::dos::ProgramPath(), ask);
  // Assigned on failure too, which replaces earlier entries with empty ones.
  State().ListerConfig = load.config;
  if (!load.message.empty()) messageBox(load.message, tv::mfError | tv::mfOKButton);
}

}  // namespace archive

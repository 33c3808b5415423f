// A module loaded beside the program (velutix-chafa.so, velutix-codecs.so), mapped for
// the rest of the run: threads it starts may outlive its handle (RTLD_NODELETE).
#pragma once

#include <string>

namespace host::dos {

class TLoadedModule {
 public:
  // Loads the module at `path`; an empty path, a missing or a foreign file leaves it
  // unloaded.
  explicit TLoadedModule(const std::string& path);
  ~TLoadedModule();
  TLoadedModule(const TLoadedModule&) = delete;
  TLoadedModule& operator=(const TLoadedModule&) = delete;

  // The module's entry `name` as a pointer of type Entry; null where it is not loaded
  // or has no such entry.
  template <typename Entry>
  Entry Symbol(const char* name) const {
    return reinterpret_cast<Entry>(Address(name));
  }

 private:
  void* Address(const char* name) const;

  void* handle_;
};

// The path of the module `name` beside the running program; empty when the program's
// path is unknown.
[[nodiscard]] std::string ModuleBesideProgram(const char* name);

}  // namespace host::dos

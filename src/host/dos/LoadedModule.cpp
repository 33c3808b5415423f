/*
 * Holds a dlopen handle for the lifetime of an object and builds a module's path from the
 * program's own directory.
 */
#include "host/dos/LoadedModule.h"

#include <dlfcn.h>

#include "host/dos/Process.h"

namespace host::dos {

TLoadedModule::TLoadedModule(const std::string& path)
    : handle_(path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {}

TLoadedModule::~TLoadedModule() {
  if (handle_ != nullptr) dlclose(handle_);
}

void* TLoadedModule::Address(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

std::string ModuleBesideProgram(const char* name) {
  const std::string program = ProgramPath();
  if (program.empty()) return {};
  // The slash is kept: "/opt/x/prog" gives "/opt/x/", and name follows it.
  return program.substr(0, program.rfind('/') + 1) + name;
}

}  // namespace host::dos

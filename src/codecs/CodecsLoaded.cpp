#include <dlfcn.h>

#include "codecs/Codecs.h"
#include "host/dos/Process.h"

namespace codecs {

namespace {

// RTLD_NODELETE: a decoding thread may still run while the program ends.
class TCodecModule {
 public:
  explicit TCodecModule(const std::string& path)
      : handle_(path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {
    if (handle_ == nullptr) return;
    if (const auto entry = reinterpret_cast<decltype(&VelutixCodecs)>(dlsym(handle_, "VelutixCodecs"))) table_ = entry();
  }
  ~TCodecModule() {
    if (handle_ != nullptr) dlclose(handle_);
  }
  TCodecModule(const TCodecModule&) = delete;
  TCodecModule& operator=(const TCodecModule&) = delete;

  const VelutixCodecTable* Table() const { return table_; }

 private:
  void* handle_;
  const VelutixCodecTable* table_ = nullptr;
};

std::string ModulePath() {
  const std::string program = host::dos::ProgramPath();
  if (program.empty()) return {};
  return program.substr(0, program.rfind('/') + 1) + kCodecModuleName;
}

}  // namespace

const VelutixCodecTable* Table() {
  static const TCodecModule module(ModulePath());
  return module.Table();
}

}  // namespace codecs

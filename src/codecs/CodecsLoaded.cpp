/*
 * Loads the module at the first Table call and looks up its entry function; the table stays null
 * when that lookup gives nothing.
 */
#include "codecs/Codecs.h"
#include "host/dos/LoadedModule.h"

namespace codecs {

namespace {

class TCodecModule {
 public:
  explicit TCodecModule(const std::string& path) : module_(path) {
    if (const auto entry = module_.Symbol<decltype(&VelutixCodecs)>("VelutixCodecs")) table_ = entry();
  }
  const VelutixCodecTable* Table() const { return table_; }

 private:
  host::dos::TLoadedModule module_;
  const VelutixCodecTable* table_ = nullptr;
};

}  // namespace

const VelutixCodecTable* Table() {
  // Initialised once, even with several threads calling; a failed load is remembered, not retried.
  static const TCodecModule module(host::dos::ModuleBesideProgram(kCodecModuleName));
  return module.Table();
}

}  // namespace codecs

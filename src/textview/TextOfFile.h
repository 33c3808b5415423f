// The bytes a text window shows of a file: its own, or, when its first bytes are those
// of a compressed format, the text they hold.
#pragma once

#include <memory>
#include <string>

#include "host/dos/File.h"
#include "textview/TextSource.h"

namespace textview {

// `shown` names the file in messages; `name`, the one it was opened by, lets its own
// bytes be followed under it.
std::unique_ptr<TTextSource> TextOfFile(host::dos::File file, const std::string& shown, const std::string& name = {});

}  // namespace textview

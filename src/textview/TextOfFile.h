// The bytes a text window shows of a file: its own, or, when its first bytes are those
// of a compressed format, the text they hold.
#pragma once

#include <memory>
#include <string>

#include "host/dos/File.h"
#include "textview/TextSource.h"

namespace textview {

// `shown` names the file in messages.
std::unique_ptr<TTextSource> TextOfFile(host::dos::File file, const std::string& shown);

}  // namespace textview

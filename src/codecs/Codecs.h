// The codec module's table, for the program from velutix-codecs.so beside it, loaded at
// the first use (CodecsLoaded.cpp), for the tests linked in (CodecsLinked.cpp).
#pragma once

#include <new>
#include <string>

#include "codecs/CodecTable.h"

namespace codecs {

inline constexpr const char* kCodecModuleName = "velutix-codecs.so";

// Null where the module cannot be loaded.
const VelutixCodecTable* Table();

// An answer of the table; one below 0 (memory ran out) throws std::bad_alloc.
template <typename Answer>
Answer Checked(Answer answer) {
  if (answer < 0) throw std::bad_alloc();
  return answer;
}

inline std::string UnavailableText() { return "Kann Entpackmodul " + std::string(kCodecModuleName) + " nicht laden!"; }

}  // namespace codecs

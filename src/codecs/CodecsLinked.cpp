/*
 * Takes the table straight from the linked entry, never null.
 */
#include "codecs/Codecs.h"

namespace codecs {

const VelutixCodecTable* Table() { return VelutixCodecs(); }

}  // namespace codecs

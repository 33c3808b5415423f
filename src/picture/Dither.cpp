/*
 * Keeps the one generator behind Dither(), built with state 0 on the first call.
 */
#include "picture/Dither.h"

namespace picture {

DitherGenerator& Dither() {
  static DitherGenerator generator;
  return generator;
}

}  // namespace picture

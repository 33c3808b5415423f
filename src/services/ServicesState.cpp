/*
 * Gives callers one shared services state, built on the first call.
 */
#include "services/ServicesState.h"

namespace services {

TServicesState& State() {
  static TServicesState state;
  return state;
}

}  // namespace services

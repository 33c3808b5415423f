// What the shared program services keep between calls, in one place.
#pragma once

#include <string>

namespace services {

class TBusyBox;

struct TServicesState {
  // True while a busy notice is on the desktop; BusyBox is then the notice.
  bool BusyShown = false;
  TBusyBox* BusyBox = nullptr;
  // The last file name or mask used: the print dialog offers it, the Open command and
  // the archive workflow set it. "*.*" once the application is up.
  std::string LastFileSpec = "*.*";

  void Reset() { *this = TServicesState{}; }
};

[[nodiscard]] TServicesState& State();

}  // namespace services

// The status line with the DOS program's items, and at its right end where the active
// text or hex window's view stands, in the room the items leave.
#pragma once

#include "tv/StatusLine.h"

namespace app {

class TListerStatusLine : public tv::TStatusLine {
 public:
  using TStatusLine::TStatusLine;
  void draw() override;
};

}  // namespace app

// The set-ups of the display paths: each sets its screen mode, then loads the picture's
// colours into the adapter (or, for Hercules, computes their brightness).
#pragma once

namespace picture {

void SetUpVga16();
void SetUpEga16();
void SetUpVga256();
void SetUpHercules16();
void SetUpHercules256();

}  // namespace picture

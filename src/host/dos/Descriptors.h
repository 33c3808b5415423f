// The process's descriptors: every open window holds one, so a long command line can
// use up the soft limit long before the hard one.
#pragma once

namespace host::dos {

// Raises the soft limit on open descriptors to the hard limit.
void RaiseDescriptorLimit();

// Whether fewer than `reserve` descriptors are left to open (the lowest free one is
// within `reserve` of the limit), so that what the program itself needs still opens.
bool DescriptorsRunningOut(int reserve);

}  // namespace host::dos

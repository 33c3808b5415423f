// The heap budget: every byte the program allocates with new counts against it, as the
// DOS heap was finite. VELUTIX_HEAP_KB sets it; the default is larger than any use.
#pragma once

#include <cstddef>
#include <optional>

namespace tv {

[[nodiscard]] std::size_t HeapBudget();
// A value of VELUTIX_HEAP_KB: a whole number of kilobytes from 1 on; nothing otherwise.
[[nodiscard]] std::optional<std::size_t> HeapBudgetFromSetting(const char* value);
// The budget VELUTIX_HEAP_KB sets, or the default.
[[nodiscard]] std::size_t HeapBudgetFromEnvironment();
void SetHeapBudget(std::size_t bytes);
[[nodiscard]] std::size_t HeapInUse();
// Bytes left before the budget is used up (0 when it is).
[[nodiscard]] std::size_t HeapAvailable();
// True when fewer than 4,096 bytes of the budget remain. A shortage once found stays
// until the event loop finds the reserve whole again: memory freed right after it (a
// buffer, a notice) does not hide it from the check that follows.
[[nodiscard]] bool LowMemory();
// Called by the event loop while it waits: forgets a dip once the reserve is whole.
void RecoverMemory();
// Bytes that can still be taken before that low-memory reserve is touched.
[[nodiscard]] std::size_t HeapRoom();

}  // namespace tv

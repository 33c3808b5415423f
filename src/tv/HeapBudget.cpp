/*
 * Replaces the global new and delete so that the size of each block is added to an atomic counter
 * and subtracted again on release. The budget functions compare that counter with a limit kept in
 * the framework state. The limit is advisory: an allocation past it still succeeds, and callers
 * find out by asking LowMemory or HeapRoom. LowMemory remembers a shortage until RecoverMemory or
 * SetHeapBudget clears it.
 */
#include "tv/HeapBudget.h"

#include <cerrno>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "tv/FrameworkState.h"

namespace tv {
namespace {

constexpr std::size_t kDefaultBudget = std::size_t{1} << 40;
constexpr std::size_t kLowMemoryBytes = 4096;

// Counted by operator new and delete, before main and after static objects are gone
// too, so it is no member of the framework's state.
std::atomic<std::size_t> inUse{0};

}  // namespace

std::size_t HeapBudgetFromEnvironment() {
  const char* value = std::getenv("VELUTIX_HEAP_KB");
  return value ? HeapBudgetFromSetting(value).value_or(kDefaultBudget) : kDefaultBudget;
}

std::size_t HeapBudget() { return State().HeapBudget; }

std::optional<std::size_t> HeapBudgetFromSetting(const char* value) {
  // strtoull would accept leading blanks and a sign, and would turn "-1" into a huge number, so
  // the first character must be a digit.
  if (*value < '0' || *value > '9') return std::nullopt;
  char* end = nullptr;
  // strtoull sets errno on overflow but does not clear it on success.
  errno = 0;
  const unsigned long long kb = std::strtoull(value, &end, 10);
  // "64" gives 65536 bytes, while "64k" fails because the parse stops at the k. The upper bound
  // also keeps the multiplication below from overflowing.
  if (*end != '\0' || errno != 0 || kb == 0 || kb > (kDefaultBudget >> 10)) return std::nullopt;
  return static_cast<std::size_t>(kb) * 1024;
}
void SetHeapBudget(std::size_t bytes) {
  State().HeapBudget = bytes;
  // Assigned afresh, so a larger budget also ends a shortage noted under the old one.
  State().MemoryDipped = HeapAvailable() < kLowMemoryBytes;
}
std::size_t HeapInUse() { return inUse.load(std::memory_order_relaxed); }

std::size_t HeapAvailable() {
  const std::size_t used = HeapInUse();
  const std::size_t budget = HeapBudget();
  // Use can exceed the budget, and the unsigned subtraction would then wrap to a huge value.
  return used >= budget ? 0 : budget - used;
}

bool LowMemory() {
  if (HeapAvailable() < kLowMemoryBytes) State().MemoryDipped = true;
  return State().MemoryDipped;
}

void RecoverMemory() {
  if (HeapAvailable() >= kLowMemoryBytes) State().MemoryDipped = false;
}


std::size_t HeapRoom() {
  const std::size_t available = HeapAvailable();
  // With 10000 bytes available, 5904 can be taken before the reserve of 4096 is touched.
  return available > kLowMemoryBytes ? available - kLowMemoryBytes : 0;
}

}  // namespace tv

namespace {

// Returns null on failure and leaves throwing to AllocOrThrow. A size of 0 becomes 1, since new
// must return a non-null pointer on success.
void* CountedAlloc(std::size_t size, std::size_t alignment) {
  void* p = nullptr;
  if (alignment > alignof(std::max_align_t)) {
    if (posix_memalign(&p, alignment, size ? size : 1) != 0) p = nullptr;
  } else {
    p = std::malloc(size ? size : 1);
  }
  // Counts the block's real size, which can exceed the request. CountedFree subtracts the same
  // measure, so the total balances without a stored size.
  if (p) tv::inUse.fetch_add(malloc_usable_size(p), std::memory_order_relaxed);
  return p;
}

void CountedFree(void* p) {
  if (!p) return;
  // The size has to be read before the block is freed.
  tv::inUse.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
  std::free(p);
}

void* AllocOrThrow(std::size_t size, std::size_t alignment) {
  void* p = CountedAlloc(size, alignment);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

// The forms of new and delete are replaced together: a block from one missing here would be
// subtracted without having been added.
void* operator new(std::size_t size) { return AllocOrThrow(size, 0); }
void* operator new[](std::size_t size) { return AllocOrThrow(size, 0); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocOrThrow(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocOrThrow(size, static_cast<std::size_t>(a)); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete(void* p, std::align_val_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::align_val_t) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { CountedFree(p); }

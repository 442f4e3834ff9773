#pragma once
// Counts every block the program asks of the heap through operator new, to show that a steady
// frame asks for none. Include it in exactly one file of a program: it replaces the global
// operator new and delete.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace dicedare::testing {
inline std::atomic<std::uint64_t> heap_allocations{0};
}  // namespace dicedare::testing

void* operator new(std::size_t n) {
  dicedare::testing::heap_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

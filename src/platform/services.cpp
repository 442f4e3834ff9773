#include "platform/services.h"

namespace dicedare {

int SeededRandom::range(int lo, int hi) {
  if (hi <= lo) return lo;
  std::uniform_int_distribution<int> dist(lo, hi - 1);
  return dist(gen_);
}

int draw_row(std::uint32_t seed, int n) {
  if (n <= 0) return 0;
  std::mt19937 gen(seed);
  // Multiply-shift maps one 32-bit value onto [0, n) without a division; the bias is far below
  // anything a player could notice for decks of under a hundred rows.
  return static_cast<int>((static_cast<std::uint64_t>(gen()) * static_cast<std::uint64_t>(n)) >>
                          32);
}

}  // namespace dicedare

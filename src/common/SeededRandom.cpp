/*
 * Spreads the seed over table slots 1 to 55, then makes each draw by subtracting two slots and
 * storing the result back, so the order of calls decides the values.
 */
#include "common/SeededRandom.h"

#include <cstdlib>
#include <limits>

namespace {
// Two's-complement wrap-around, as the generator was defined on 32-bit integers.
int32_t Sub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
}  // namespace

SeededRandom::SeededRandom(int32_t seed) {
  // The lowest int32 has no positive counterpart, so M stands in. A seed and its negative give the
  // same sequence.
  const int32_t d = seed == std::numeric_limits<int32_t>::min() ? M : std::abs(seed);
  int32_t mj = Sub(161803398, d);
  table_[55] = mj;
  int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so k visits each slot from 1 to 54 once.
    const int k = (21 * i) % 55;
    table_[k] = mk;
    mk = Sub(mj, mk);
    if (mk < 0) mk += M;
    mj = table_[k];
  }
  for (int pass = 0; pass < 4; ++pass) {
    for (int i = 1; i < 56; ++i) {
      table_[i] = Sub(table_[i], table_[1 + (i + 30) % 55]);
      if (table_[i] < 0) table_[i] += M;
    }
  }
  a_ = 0;
  b_ = 21;
}

int32_t SeededRandom::Next() {
  if (++a_ >= 56) a_ = 1;
  if (++b_ >= 56) b_ = 1;
  int32_t r = Sub(table_[a_], table_[b_]);
  // Keeps draws below M, and so NextDouble below 1.
  if (r == M) r = M - 1;
  if (r < 0) r += M;
  table_[a_] = r;
  return r;
}

int32_t SeededRandom::Next(int32_t min, int32_t max) {
  if (max <= min) return min;
  const double range = static_cast<double>(max) - static_cast<double>(min);
  return min + static_cast<int32_t>(Next() * (1.0 / M) * range);
}

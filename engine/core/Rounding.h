// Float-to-integer conversion used wherever the game shows or stores a whole
// number: nearest integer, halves to the even neighbour, saturating.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// Nearest integer with halves going to the even neighbour (2.5 -> 2, 3.5 -> 4);
// NaN gives 0 and values beyond the int range saturate instead of overflowing.
inline std::int32_t RoundToInt(double value) {
  if (std::isnan(value)) return 0;
  double rounded = std::round(value);
  if (std::fabs(value - std::trunc(value)) == 0.5) rounded = 2.0 * std::round(value / 2.0);
  constexpr double lo = std::numeric_limits<std::int32_t>::min();
  constexpr double hi = std::numeric_limits<std::int32_t>::max();
  if (rounded <= lo) return std::numeric_limits<std::int32_t>::min();
  if (rounded >= hi) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(rounded);
}

}  // namespace engine

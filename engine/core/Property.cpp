/*
 * Turns a property into text by testing which alternative the variant holds.
 */
#include "engine/core/Property.h"

#include <cmath>

#include <fmt/format.h>

namespace engine {

std::string PropertyToString(const PropertyValue& value) {
  if (auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  if (auto* d = std::get_if<double>(&value)) {
    // The bounds keep the cast within long long; -0.0 comes out as 0.
    if (std::isfinite(*d) && *d == std::floor(*d) && std::fabs(*d) < 1e15) return fmt::format("{}", static_cast<long long>(*d));
    return fmt::format("{}", *d);
  }
  return std::get<std::string>(value);
}

}  // namespace engine

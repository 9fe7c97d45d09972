#include "content/BusBodies.h"

#include <array>
#include <cstddef>

namespace content {
namespace {

// Wheelbases and overhangs follow common 10.5 to 15 m city buses; springs give about
// 0.12 m of static sag at the axle loads, dampers about 0.4 of critical.
constexpr std::array<BusBody, 6> kBodies = {{
    {12.0f, 2.55f, 3.1f, 11500, 0.95f, 3.6f, -2.3f, 0, 0.5f, 240000, 21000, 0.30f},   // Metro Runner
    {10.6f, 2.50f, 3.0f, 10200, 0.95f, 3.1f, -2.1f, 0, 0.48f, 215000, 19000, 0.30f},  // Harbour Hopper
    {12.0f, 2.55f, 3.2f, 11800, 1.00f, 3.6f, -2.3f, 0, 0.5f, 245000, 21500, 0.30f},   // Skyline Express
    {12.4f, 2.55f, 3.3f, 12600, 1.05f, 3.7f, -2.4f, 0, 0.52f, 260000, 22500, 0.30f},  // Granite Line
    {13.7f, 2.55f, 3.2f, 15000, 1.00f, 4.0f, -1.6f, -3.0f, 0.5f, 230000, 20500, 0.30f},  // Comet Twin, three axles
    {12.2f, 2.55f, 3.4f, 12800, 1.05f, 3.7f, -2.4f, 0, 0.52f, 265000, 23000, 0.30f},  // Aurora Coach
}};

}  // namespace

const BusBody& BusBodyFor(int busIndex) {
  if (busIndex < 0 || static_cast<std::size_t>(busIndex) >= kBodies.size()) return kBodies[0];
  return kBodies[static_cast<std::size_t>(busIndex)];
}

}  // namespace content

// A small city for the navigation tests: a grid of streets with blocks
// between them, plus helpers that say whether a point lies on a street.
#pragma once

#include <cmath>
#include <memory>

#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMesh.h"

namespace navigation_test {

using namespace engine;

constexpr int kStreets = 5;
constexpr float kStreetWidth = 12.0f;
constexpr float kBlock = 100.0f;
constexpr float kPitch = kBlock + kStreetWidth;  // centre to centre of neighbouring streets
constexpr float kLength = kPitch * (kStreets - 1) + kStreetWidth;

// kStreets streets each way, their top surfaces at y = 0, starting at the origin.
inline NavGeometry StreetGrid(int streets = kStreets) {
  NavGeometry g;
  const float pitch = kPitch;
  const float length = pitch * static_cast<float>(streets - 1) + kStreetWidth;
  const float mid = pitch * static_cast<float>(streets - 1) * 0.5f;
  for (int i = 0; i < streets; ++i) {
    const float at = pitch * static_cast<float>(i);
    g.AddBox({at, -0.1f, mid}, {kStreetWidth, 0.2f, length});
    g.AddBox({mid, -0.1f, at}, {length, 0.2f, kStreetWidth});
  }
  return g;
}

// Distance across from a coordinate to the centre line of the nearest street.
inline float OffStreet(float v) { return std::fabs(v - std::round(v / kPitch) * kPitch); }

// True when a point lies on a street (either direction) of the grid.
inline bool OnStreet(glm::vec3 p, float slack = 0.0f) {
  const float half = kStreetWidth * 0.5f + slack;
  const bool inside = p.x > -half && p.z > -half && p.x < kLength - kStreetWidth * 0.5f + half &&
                      p.z < kLength - kStreetWidth * 0.5f + half;
  return inside && (OffStreet(p.x) <= half || OffStreet(p.z) <= half);
}

// Junction centre (i, j) of the grid, on the surface.
inline glm::vec3 Junction(int i, int j) { return {kPitch * static_cast<float>(i), 0.0f, kPitch * static_cast<float>(j)}; }

// The street grid built once for a test program (default settings).
inline std::shared_ptr<NavMesh> SharedCity() {
  static std::shared_ptr<NavMesh> mesh = [] {
    auto m = std::make_shared<NavMesh>();
    m->Build(StreetGrid(), NavBuildSettings{});
    return m;
  }();
  return mesh;
}

}  // namespace navigation_test

// The line the autopilot steers the bus's rear axle along: lane centres,
// turns as arcs a bus can take, the pull-out from the start and the pull-in
// to the bay, with a speed limit at every point and a stop at the end.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "game/autopilot/RoadGraph.h"

namespace game {

struct PathPoint {
  glm::vec3 position{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit, level
  float s = 0;          // metres from the start
  float curvature = 0;  // 1/m, positive turning right
  float speedLimit = 0; // m/s
};

// How the bus takes the streets; distances in metres, speeds m/s, accelerations m/s².
struct DriveShape {
  float rightTurnRadius = 8.0f;   // tight: a right turn swings out from the kerb corner
  float rightTurnOffset = 0.5f;   // lane offset a right turn starts from, clear of the kerb corner
  float leftTurnRadius = 16.0f;   // wide, so the front overhang clears the far corner
  float pullOutLength = 20.0f;    // from a bay (or wherever the bus stands) to the lane
  float bayApproachOffset = 3.0f; // hugged before the pull-in, clear of the kerb before the bay
  float pullInLength = 16.0f;     // the last stretch into the bay
  float cruiseSpeed = 15.0f;
  float lateralAcceleration = 1.4f;
  float deceleration = 1.2f;
  float spacing = 0.5f;           // between path points
};

class DrivePath {
 public:
  std::vector<PathPoint> points;
  float stop = 0;  // metres from the start where the bus should stand; the line runs on past it

  bool empty() const { return points.size() < 2; }
  float length() const { return points.empty() ? 0.0f : points.back().s; }
  // Index of the point nearest `position`, looking from `hint` a little back and further ahead.
  size_t Nearest(glm::vec3 position, size_t hint) const;
  // The point at distance s, interpolated (clamped to the ends).
  PathPoint At(float s) const;
};

// The path of the rear axle from `start` (where it stands) along the chain of `lanes` to a
// stop `goalAlong` metres into the last lane, `goalRight` metres right of its centre line.
DrivePath BuildDrivePath(const RoadGraph& graph, const std::vector<int>& lanes, const LanePlace& start,
                         float goalAlong, float goalRight, const DriveShape& shape = {});

}  // namespace game

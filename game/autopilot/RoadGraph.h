// The streets as the autopilot knows them: one-way lanes between junction
// centres on a street grid, which lanes a lane leads on to, and the shortest
// chain of lanes between two points of the city.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace game {

struct RoadLane {
  int fromJunction = 0;
  int toJunction = 0;
  std::vector<int> next;  // lanes leaving toJunction that this one may turn into
};

// Where a point lies against a lane: metres along it from its junction centre,
// and metres right of the street's centre line (traffic keeps right).
struct LanePlace {
  int lane = -1;
  float along = 0;
  float right = 0;
};

struct RoadGraph {
  float laneOffset = 2.5f;     // lane centre right of the street's centre line
  float roadHalfWidth = 5.0f;  // centre line to kerb
  std::vector<glm::vec3> junctions;
  std::vector<RoadLane> lanes;

  glm::vec3 Start(int lane) const { return junctions[static_cast<size_t>(lanes[static_cast<size_t>(lane)].fromJunction)]; }
  glm::vec3 End(int lane) const { return junctions[static_cast<size_t>(lanes[static_cast<size_t>(lane)].toJunction)]; }
  // Unit travel direction of a lane.
  glm::vec3 Direction(int lane) const;
  float Length(int lane) const;

  // The lane a vehicle at `position` heading along `heading` drives in: between its ends, within
  // the street (or a bay beside it, up to `reach` metres right of the centre line), facing its way.
  LanePlace Locate(glm::vec3 position, glm::vec3 heading, float reach) const;
  // The lane whose right-hand kerb has `point` beside it (a bus bay), or lane -1.
  LanePlace LaneBeside(glm::vec3 point, float reach) const;
  // The shortest chain of lanes from `from` (starting `fromAlong` metres in) to `to`, reaching it
  // `toAlong` metres in; empty when there is none. A stop behind the start goes round the blocks.
  std::vector<int> Route(const LanePlace& from, const LanePlace& to) const;
};

}  // namespace game

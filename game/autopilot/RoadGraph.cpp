/*
 * Places points against lanes and finds the shortest way between two such places. Locate and
 * LaneBeside scan the lanes and return a LanePlace, with lane -1 when nothing fits; Route takes
 * two of these and returns a chain of lanes. Lengths and directions are worked out from the
 * junctions on each call, ignoring height, so nothing cached can go stale.
 */
#include "game/autopilot/RoadGraph.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>

#include <glm/geometric.hpp>

namespace game {
namespace {

glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }
glm::vec3 RightOf(glm::vec3 d) { return {d.z, 0.0f, -d.x}; }

}  // namespace

// The lane's two junctions must differ in x or z, or there is no direction to normalize.
glm::vec3 RoadGraph::Direction(int lane) const { return glm::normalize(Flat(End(lane) - Start(lane))); }

float RoadGraph::Length(int lane) const { return glm::length(Flat(End(lane) - Start(lane))); }

LanePlace RoadGraph::Locate(glm::vec3 position, glm::vec3 heading, float reach) const {
  LanePlace best;
  float bestScore = std::numeric_limits<float>::max();
  const glm::vec3 h = glm::length(Flat(heading)) > 1e-4f ? glm::normalize(Flat(heading)) : glm::vec3(0, 0, 1);
  for (size_t i = 0; i < lanes.size(); ++i) {
    const int lane = static_cast<int>(i);
    const glm::vec3 d = Direction(lane);
    // Drops lanes more than about 73 degrees off the heading, including the opposite lane of the
    // same street.
    if (glm::dot(d, h) < 0.3f) continue;
    const glm::vec3 rel = Flat(position - Start(lane));
    const float along = glm::dot(rel, d);
    const float right = glm::dot(rel, RightOf(d));
    // Half a road width of slack at both ends still finds a vehicle inside a junction, so `along`
    // can be negative or exceed the lane's length.
    if (along < -roadHalfWidth || along > Length(lane) + roadHalfWidth || right < -roadHalfWidth || right > reach)
      continue;
    // Prefer the lane the heading agrees with most, then the nearest to its lane centre.
    const float score = std::fabs(right - laneOffset) + 10.0f * (1.0f - glm::dot(d, h));
    // A metre off the lane centre weighs as much as 0.1 less in the dot product.
    if (score < bestScore) {
      bestScore = score;
      best = {lane, along, right};
    }
  }
  return best;
}

LanePlace RoadGraph::LaneBeside(glm::vec3 point, float reach) const {
  LanePlace best;
  float bestRight = std::numeric_limits<float>::max();
  for (size_t i = 0; i < lanes.size(); ++i) {
    const int lane = static_cast<int>(i);
    const glm::vec3 d = Direction(lane);
    const glm::vec3 rel = Flat(point - Start(lane));
    const float along = glm::dot(rel, d);
    const float right = glm::dot(rel, RightOf(d));
    // The point must lie at or beyond the lane centre on the right, which rules out the opposite
    // lane.
    if (along < 0 || along > Length(lane) || right < laneOffset || right > reach) continue;
    if (right < bestRight) {
      bestRight = right;
      best = {lane, along, right};
    }
  }
  return best;
}

std::vector<int> RoadGraph::Route(const LanePlace& from, const LanePlace& to) const {
  if (from.lane < 0 || to.lane < 0) return {};
  if (from.lane == to.lane && to.along > from.along) return {from.lane};
  // Dijkstra over lanes; a lane's cost is its whole length, the first counts what is left of it.
  const size_t n = lanes.size();
  std::vector<float> cost(n, std::numeric_limits<float>::max());
  std::vector<int> previous(n, -1);
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  const float firstLeft = Length(from.lane) - from.along;
  // Only the lanes after the start are seeded. The start keeps its unreached cost, so the search
  // can come back to it when the goal lies behind on the same lane. With 20 m left and a 100 m
  // next lane, that lane costs 120.
  for (int next : lanes[static_cast<size_t>(from.lane)].next) {
    const float c = firstLeft + Length(next);
    if (c < cost[static_cast<size_t>(next)]) {
      cost[static_cast<size_t>(next)] = c;
      previous[static_cast<size_t>(next)] = from.lane;
      open.push({c, next});
    }
  }
  while (!open.empty()) {
    const auto [c, lane] = open.top();
    open.pop();
    // The queue keeps outdated entries when a cheaper way turns up; they are skipped here.
    if (c > cost[static_cast<size_t>(lane)]) continue;
    if (lane == to.lane) break;
    for (int next : lanes[static_cast<size_t>(lane)].next) {
      const float nc = c + Length(next);
      if (nc < cost[static_cast<size_t>(next)]) {
        cost[static_cast<size_t>(next)] = nc;
        previous[static_cast<size_t>(next)] = lane;
        open.push({nc, next});
      }
    }
  }
  // The goal was never reached.
  if (previous[static_cast<size_t>(to.lane)] < 0) return {};
  std::vector<int> chain{to.lane};
  // The start lane may also be the goal (a stop behind the start): stop at the first return to it.
  for (int at = previous[static_cast<size_t>(to.lane)]; at >= 0; at = previous[static_cast<size_t>(at)]) {
    chain.push_back(at);
    // With start and goal both lane 0 on a block of lanes 0 to 3, the walk collects 0, 3, 2, 1, 0,
    // reversed below into driving order.
    if (at == from.lane) break;
    // The longest valid chain holds each lane once plus the start again.
    if (chain.size() > n + 1) return {};
  }
  if (chain.back() != from.lane) return {};
  std::reverse(chain.begin(), chain.end());
  return chain;
}

}  // namespace game

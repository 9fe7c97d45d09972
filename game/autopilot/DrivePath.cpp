/*
 * Turns a chain of lanes into a dense line of points with speed limits. For each lane, Builder
 * samples a straight run shifted sideways by Offsets, then adds a quarter circle if the next lane
 * turns off. Both append to one raw list and the arc starts from its last point, so lanes and arcs
 * must be added in driving order. Finish then derives distances, directions, curvature and limits
 * from the completed list. The line is level, with y at zero; Nearest and At read the result.
 */
#include "game/autopilot/DrivePath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace game {
namespace {

// Expects a level direction; facing +z, right is +x.
glm::vec3 RightOf(glm::vec3 d) { return {d.z, 0.0f, -d.x}; }

enum class Turn { None, Straight, Right, Left };

// Bends of up to about 45 degrees count as straight and get no arc; beyond that, the side `to`
// heads for decides.
Turn TurnBetween(const RoadGraph& g, int from, int to) {
  const glm::vec3 a = g.Direction(from), b = g.Direction(to);
  if (glm::dot(a, b) > 0.7f) return Turn::Straight;
  return glm::dot(b, RightOf(a)) > 0 ? Turn::Right : Turn::Left;
}

// Lateral offsets along a lane: keys joined by half-cosine blends, flat beyond the ends.
struct Offsets {
  struct Key {
    float u, o;
  };
  std::vector<Key> keys;

  // Keys stay in order and at least a metre apart; a key too early moves up.
  void Add(float u, float o) {
    if (!keys.empty() && u < keys.back().u + 1.0f) u = keys.back().u + 1.0f;
    keys.push_back({u, o});
  }
  // Needs at least one key. With keys (0, 4.5) and (20, 2.5), u = 10 gives t = 0.5 and an offset
  // of 3.5. The blend is flat at each key, so pieces join without a kink.
  float At(float u) const {
    if (u <= keys.front().u) return keys.front().o;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
      const Key& a = keys[i];
      const Key& b = keys[i + 1];
      if (u > b.u) continue;
      const float t = (u - a.u) / (b.u - a.u);
      return a.o + (b.o - a.o) * 0.5f * (1.0f - std::cos(std::numbers::pi_v<float> * t));
    }
    return keys.back().o;
  }
};

class Builder {
 public:
  Builder(const RoadGraph& g, const DriveShape& shape) : g_(g), k_(shape) {}

  // Good for one run per Builder, since the finished path is moved out at the end.
  DrivePath Run(const std::vector<int>& lanes, const LanePlace& start, float goalAlong, float goalRight) {
    for (size_t i = 0; i < lanes.size(); ++i) {
      const Turn in = i == 0 ? Turn::None : TurnBetween(g_, lanes[i - 1], lanes[i]);
      const Turn out = i + 1 == lanes.size() ? Turn::None : TurnBetween(g_, lanes[i], lanes[i + 1]);
      Lane(lanes[i], in, out, i == 0 ? &start : nullptr, i + 1 == lanes.size(), goalAlong, goalRight);
      if (out == Turn::Right || out == Turn::Left) Arc(lanes[i], out);
    }
    Finish();
    return std::move(path_);
  }

 private:
  // Where the arc into this lane ends, so the lane's samples take over there. With the default
  // shape a right turn ends 0.5 + 8 = 8.5 m in and a left turn 16 - 2.5 = 13.5 m in, both on the
  // lane centre.
  float EntryAlong(Turn in) const {
    if (in == Turn::Right) return k_.rightTurnOffset + k_.rightTurnRadius;
    if (in == Turn::Left) return k_.leftTurnRadius - g_.laneOffset;
    return 0.0f;
  }
  // Where the arc out must begin for its end to land on the next lane's centre. On a 100 m lane,
  // by default, that is 89.5 m for a right turn and 86.5 m for a left.
  float ExitAlong(int lane, Turn out) const {
    const float length = g_.Length(lane);
    if (out == Turn::Right) return length - (g_.laneOffset + k_.rightTurnRadius);
    if (out == Turn::Left) return length - (k_.leftTurnRadius - g_.laneOffset);
    return length;
  }

  void Lane(int lane, Turn in, Turn out, const LanePlace* start, bool last, float goalAlong, float goalRight) {
    const float lo = g_.laneOffset;
    const float u0 = start ? start->along : EntryAlong(in);
    // The last lane runs 10 m past the goal, so the line continues beyond the stop.
    const float u1 = last ? goalAlong + 10.0f : ExitAlong(lane, out);
    Offsets o;
    if (start) {
      o.Add(u0, start->right);
      if (std::fabs(start->right - lo) > 0.1f) o.Add(u0 + k_.pullOutLength, lo);
    } else {
      o.Add(u0, lo);
    }
    if (last) {
      // Hug the kerb before the bay, then pull in over the last stretch.
      const float pullIn = goalAlong - k_.pullInLength;
      // The approach key is left out when under 12 m remain for the sideways move; the line then
      // blends straight to the bay.
      if (pullIn - o.keys.back().u >= 12.0f) o.Add(pullIn, k_.bayApproachOffset);
      o.Add(goalAlong, goalRight);
      o.Add(u1, goalRight);
    } else if (out == Turn::Right) {
      // Holds the lane centre until 25 m before the turn, then drifts to the turn's starting
      // offset. On a short lane the hold begins a metre after the previous key instead.
      o.Add(std::max(u1 - 25.0f, o.keys.back().u + 1.0f), lo);
      o.Add(u1, k_.rightTurnOffset);
    } else {
      o.Add(u1, o.keys.back().o);
    }
    const glm::vec3 a = g_.Start(lane), d = g_.Direction(lane), r = RightOf(d);
    for (float u = u0; u < u1; u += k_.spacing) {
      Push(a + d * u + r * o.At(u));
      // Ends up at the last sample not beyond the goal, so the stop may fall short of it by up to
      // one spacing.
      if (last && u <= goalAlong) stopRaw_ = raw_.size() - 1;
    }
    // The loop stops short of u1; this closing point is where a following arc starts.
    Push(a + d * u1 + r * o.At(u1));
  }

  // A quarter circle from the last point, turning towards the next lane.
  void Arc(int lane, Turn turn) {
    const glm::vec3 d = g_.Direction(lane);
    const glm::vec3 n = turn == Turn::Right ? RightOf(d) : -RightOf(d);
    const float radius = turn == Turn::Right ? k_.rightTurnRadius : k_.leftTurnRadius;
    const glm::vec3 p0 = raw_.back();
    const glm::vec3 centre = p0 + n * radius;
    const float quarter = std::numbers::pi_v<float> * 0.5f;
    // A right turn of 8 m radius is 12.57 m long, which at 0.5 m spacing gives 26 steps.
    const int steps = std::max(4, static_cast<int>(std::ceil(radius * quarter / k_.spacing)));
    // Both ends are left out: the start is already in the list and the next lane's first sample
    // supplies the end.
    for (int i = 1; i < steps; ++i) {
      const float phi = quarter * static_cast<float>(i) / static_cast<float>(steps);
      Push(centre - n * (radius * std::cos(phi)) + d * (radius * std::sin(phi)));
    }
  }

  void Push(glm::vec3 p) {
    p.y = 0;
    // Points closer than 5 cm are dropped, so joins add no doubles that would leave a segment
    // without a direction.
    if (!raw_.empty() && glm::distance(raw_.back(), p) < 0.05f) return;
    raw_.push_back(p);
  }

  // Directions, distances, curvature and the speed the bus may carry at each point.
  void Finish() {
    auto& pts = path_.points;
    // With fewer than two points there is no direction to take, and the path stays empty.
    if (raw_.size() < 2) return;
    pts.resize(raw_.size());
    float s = 0;
    for (size_t i = 0; i < raw_.size(); ++i) {
      if (i > 0) s += glm::distance(raw_[i], raw_[i - 1]);
      pts[i].position = raw_[i];
      pts[i].s = s;
      // Each point looks towards the next one; the last has none and reuses the segment before it.
      const glm::vec3 ahead = raw_[std::min(i + 1, raw_.size() - 1)] - raw_[i > 0 && i + 1 == raw_.size() ? i - 1 : i];
      pts[i].direction = glm::length(ahead) > 1e-6f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
    }
    // Curvature over a couple of metres each way, so sampling noise does not show.
    const size_t w = std::max<size_t>(1, static_cast<size_t>(1.0f / k_.spacing));
    for (size_t i = 0; i < pts.size(); ++i) {
      const size_t a = i >= w ? i - w : 0, b = std::min(pts.size() - 1, i + w);
      const float ds = pts[b].s - pts[a].s;
      const glm::vec3 da = pts[a].direction, db = pts[b].direction;
      // Signed angle between the two directions, positive to the right; divided by the distance
      // between them it gives 1/radius.
      const float angle = std::atan2(glm::dot(db, RightOf(da)), glm::dot(db, da));
      pts[i].curvature = ds > 1e-3f ? angle / ds : 0.0f;
    }
    path_.stop = pts[std::min(stopRaw_, pts.size() - 1)].s;
    for (size_t i = 0; i < pts.size(); ++i) pts[i].speedLimit = SpeedFor(pts[i].curvature);
    // Runs backwards so that each limit already allows for slower points further on. Half a metre
    // before a 3.35 m/s point, at 1.2 m/s² braking, the limit is 3.52 m/s. The stop does not lower
    // any limit here.
    for (size_t i = pts.size() - 1; i-- > 0;) {
      const float ds = pts[i + 1].s - pts[i].s;
      pts[i].speedLimit = std::min(pts[i].speedLimit, std::sqrt(pts[i + 1].speedLimit * pts[i + 1].speedLimit +
                                                                2.0f * k_.deceleration * ds));
    }
  }

  // Keeps v² · curvature within the lateral limit: an 8 m radius gives sqrt(1.4 · 8) = 3.35 m/s.
  // Nearly straight pieces skip the division and get cruise speed.
  float SpeedFor(float curvature) const {
    const float k = std::fabs(curvature);
    return k < 1e-4f ? k_.cruiseSpeed : std::min(k_.cruiseSpeed, std::sqrt(k_.lateralAcceleration / k));
  }

  const RoadGraph& g_;
  DriveShape k_;
  std::vector<glm::vec3> raw_;
  DrivePath path_;
  size_t stopRaw_ = 0;
};

}  // namespace

size_t DrivePath::Nearest(glm::vec3 position, size_t hint) const {
  if (points.empty()) return 0;
  position.y = 0;
  // The window is counted in points: at 0.5 m spacing about 20 m back and 200 m ahead. A route
  // passing the same street again further away is thus not mistaken for the current place.
  const size_t from = hint > 40 ? hint - 40 : 0;
  const size_t to = std::min(points.size(), hint + 400);
  size_t best = std::min(hint, points.size() - 1);
  float bestDistance = glm::distance(points[best].position, position);
  for (size_t i = from; i < to; ++i) {
    const float d = glm::distance(points[i].position, position);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

PathPoint DrivePath::At(float s) const {
  if (points.empty()) return {};
  if (s <= 0) return points.front();
  if (s >= length()) return points.back();
  // The clamps above guarantee a point on each side of s, so stepping back from the found one is
  // valid.
  const auto it = std::lower_bound(points.begin(), points.end(), s, [](const PathPoint& p, float v) { return p.s < v; });
  const PathPoint& b = *it;
  const PathPoint& a = *(it - 1);
  const float t = (s - a.s) / std::max(1e-6f, b.s - a.s);
  // Direction is kept from the earlier point; only position, curvature and speed limit are
  // blended.
  PathPoint p = a;
  p.position = a.position + (b.position - a.position) * t;
  p.s = s;
  p.curvature = a.curvature + (b.curvature - a.curvature) * t;
  p.speedLimit = a.speedLimit + (b.speedLimit - a.speedLimit) * t;
  return p;
}

DrivePath BuildDrivePath(const RoadGraph& graph, const std::vector<int>& lanes, const LanePlace& start,
                         float goalAlong, float goalRight, const DriveShape& shape) {
  if (lanes.empty()) return {};
  return Builder(graph, shape).Run(lanes, start, goalAlong, goalRight);
}

}  // namespace game

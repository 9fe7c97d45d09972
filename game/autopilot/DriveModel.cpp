// The autopilot's plan, steering, speed and pedals, in plain arithmetic.
#include "game/autopilot/DriveModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "game/driving/SteeringReach.h"

namespace game {
namespace {

constexpr float kStopDeceleration = 1.3f;   // planned braking for stops, m/s²
constexpr float kHardDeceleration = 2.6f;   // the most the autopilot asks of the brakes
constexpr float kLineMargin = 1.5f;         // front bumper to stop line when waiting
constexpr float kAssumedGreen = 6.0f;       // until a whole green has been seen
constexpr float kLateralGain = 0.12f;       // 1/m², with the heading gain: critically damped
constexpr float kHeadingGain = 0.7f;        // 1/m
constexpr float kReplanDistance = 6.0f;     // off the line by more than this: plan again
constexpr double kStuckSeconds = 15.0;

constexpr float kInf = std::numeric_limits<float>::infinity();

glm::vec3 RightOf(glm::vec3 d) { return {d.z, 0.0f, -d.x}; }

}  // namespace

void DriveModel::Reset() {
  path_ = {};
  signals_.clear();
  crossings_.clear();
  nearest_ = 0;
  integral_ = 0;
  slowSince_ = -1;
}

bool DriveModel::Plan(const RoadGraph& g, glm::vec3 stop, const DrivePose& pose) {
  const float reach = g.roadHalfWidth + 5.0f;
  LanePlace goal = g.LaneBeside(stop, reach);
  const LanePlace start = g.Locate(pose.rearAxle, pose.heading, reach);
  if (goal.lane < 0 || start.lane < 0) return false;
  // The bus stands with the middle of its body on the stop marker.
  goal.along -= bus.centreAhead;
  const std::vector<int> lanes = g.Route(start, goal);
  if (lanes.empty()) return false;
  path_ = BuildDrivePath(g, lanes, start, goal.along, goal.right, shape);
  nearest_ = 0;
  // Where the path runs over each crossing pad.
  crossings_.clear();
  const float half = g.roadHalfWidth;
  for (const glm::vec3& centre : g.junctions) {
    Crossing c{centre, -1, -1};
    for (const PathPoint& p : path_.points) {
      const bool on = std::fabs(p.position.x - centre.x) <= half && std::fabs(p.position.z - centre.z) <= half;
      if (on && c.entryS < 0) c.entryS = p.s;
      if (on) c.exitS = p.s;
      if (!on && c.entryS >= 0) break;
    }
    if (c.entryS >= 0) crossings_.push_back(c);
  }
  std::sort(crossings_.begin(), crossings_.end(), [](const Crossing& a, const Crossing& b) { return a.entryS < b.entryS; });
  return !path_.empty();
}

const DriveModel::Crossing* DriveModel::NextCrossing(float s) const {
  const float front = s + bus.frontReach;
  for (const Crossing& c : crossings_)
    if (front < c.entryS) return &c;
  return nullptr;
}

void DriveModel::PlaceSignals(const std::vector<SignalLine>& lines) {
  std::vector<SignalAhead> seen = std::move(signals_);
  signals_.clear();
  for (size_t k = 0; k < lines.size(); ++k) {
    const SignalLine& l = lines[k];
    for (size_t i = 1; i < path_.points.size(); ++i) {
      const PathPoint& a = path_.points[i - 1];
      const PathPoint& b = path_.points[i];
      if (glm::dot(b.direction, l.forward) < 0.7f) continue;
      if (glm::dot(a.position - l.line, l.forward) >= 0 || glm::dot(b.position - l.line, l.forward) < 0) continue;
      // The line's middle is the lane's middle; the rear-axle path passes close to it.
      if (std::fabs(glm::dot(b.position - l.centre, RightOf(l.forward))) > l.halfWidth) continue;
      SignalAhead ahead;
      ahead.id = l.id;
      ahead.source = k;
      ahead.lineS = b.s;
      for (const SignalAhead& old : seen)
        if (old.id == l.id) ahead = {old.id, k, b.s, old.lastStatus, old.greenSince, old.greenLength, false};
      signals_.push_back(ahead);
      break;
    }
  }
  std::sort(signals_.begin(), signals_.end(), [](const SignalAhead& a, const SignalAhead& b) { return a.lineS < b.lineS; });
}

float DriveModel::AlongPath(const DrivePose& pose) const {
  if (path_.points.empty()) return 0;
  const PathPoint& near = path_.points[std::min(nearest_, path_.points.size() - 1)];
  return near.s + glm::dot(pose.rearAxle - near.position, near.direction);
}

DriveCommand DriveModel::Step(double now, double dt, const DrivePose& pose, const std::vector<int>& statuses,
                              const Obstacle* ahead) {
  DriveCommand c;
  if (path_.empty()) {
    c.brake = true;
    return c;
  }
  nearest_ = path_.Nearest(pose.rearAxle, nearest_);
  const PathPoint& near = path_.points[nearest_];
  const float s = near.s + glm::dot(pose.rearAxle - near.position, near.direction);
  const float lateral = glm::dot(pose.rearAxle - near.position, RightOf(near.direction));
  if (replanWhenOffLine && std::fabs(lateral) > kReplanDistance) {
    c.offLine = true;
    return c;
  }
  // Steering: follow the line's curve, pulled back onto it by the lateral and heading errors.
  const float headingError =
      std::atan2(glm::dot(pose.heading, RightOf(near.direction)), glm::dot(pose.heading, near.direction));
  const float lead = 0.5f + 0.3f * std::max(0.0f, pose.speed);
  const float curve = path_.At(s + lead).curvature;
  const float wanted = curve - kLateralGain * lateral - kHeadingGain * std::sin(headingError);
  const float wheelAngle = glm::degrees(std::atan(bus.wheelBase * wanted));
  const float turn = SteeringReach(bus.turnSpeed > 0 ? bus.turnSpeed : 40.0f, pose.speed);
  c.steer = std::clamp(wheelAngle / turn, -1.0f, 1.0f);

  // Speed: the line's limit, and room to stop for the bay, the signals and anything ahead.
  float stopS = std::min(path_.stop, SignalStop(now, pose, s, statuses));
  // A vehicle moving off ahead is followed at its speed with a gap that grows with ours;
  // anything standing is a stop short of it.
  float follow = kInf;
  bool trafficBinds = false;
  if (ahead) {
    if (ahead->speed > 0.5f) {
      const float gap = ahead->s - bus.frontReach - kObstacleGap - kHeadway * std::max(0.0f, pose.speed) - s;
      follow = std::sqrt(ahead->speed * ahead->speed + 2.0f * kStopDeceleration * std::max(0.0f, gap));
      if (gap < 0) follow = std::max(0.0f, ahead->speed + gap * 0.5f);
    } else if (ObstacleStop(*ahead) < stopS) {
      stopS = ObstacleStop(*ahead);
      trafficBinds = true;
    }
  }
  const float toStop = stopS - s;
  float target = std::min(path_.At(s).speedLimit, follow);
  target = std::min(target, std::sqrt(2.0f * kStopDeceleration * std::max(0.0f, toStop - 0.2f)));
  if (toStop < 0.3f) target = 0;
  c.heldByTraffic = (trafficBinds || follow < 0.5f) && target < 0.5f && std::fabs(pose.speed) < 0.5f;
  c.target = target;
  c.toStop = toStop;
  Pedals(c, pose.speed, static_cast<float>(dt));

  // Stood at the bay's stop: arrived. Stood long elsewhere though the way is clear: stuck.
  if (path_.stop - s < 0.6f && std::fabs(pose.speed) < 0.3f) {
    c.arrived = true;
    return c;
  }
  const bool shouldMove = target > 1.0f;
  if (shouldMove && std::fabs(pose.speed) < 0.3f) {
    if (slowSince_ < 0) slowSince_ = now;
    if (now - slowSince_ > kStuckSeconds) {
      slowSince_ = -1;
      c.stuck = true;
    }
  } else {
    slowSince_ = -1;
  }
  return c;
}

// The stop the next signal asks for (path distance of the rear axle), or infinity.
float DriveModel::SignalStop(double now, const DrivePose& pose, float s, const std::vector<int>& statuses) {
  float stop = kInf;
  const float front = s + bus.frontReach;
  for (SignalAhead& a : signals_) {
    if (a.source >= statuses.size() || statuses[a.source] < 0) continue;
    const int status = statuses[a.source];
    const auto light = static_cast<SignalStatus>(status);
    // What the lamps have shown: when green began, how long the last green lasted.
    if (status != a.lastStatus) {
      if (light == SignalStatus::GreenLight) a.greenSince = a.lastStatus >= 0 ? now : -1;
      else if (a.lastStatus == static_cast<int>(SignalStatus::GreenLight) && a.greenSince >= 0)
        a.greenLength = now - a.greenSince;
      if (light != SignalStatus::GreenLight) a.committed = false;
      a.lastStatus = status;
    }
    if (a.lineS < s - bus.length) continue;  // the whole bus is past it
    if (front > a.lineS) continue;           // already over the line: go on
    if (!std::isinf(stop)) continue;         // only the nearest line ahead decides
    const float stopAt = a.lineS - bus.frontReach - kLineMargin;
    const float room = stopAt - s;
    const float v = std::max(0.0f, pose.speed);
    const bool canStop = room > 0 ? v * v / (2.0f * room) < kHardDeceleration : v < 0.5f;
    bool go = false;
    switch (light) {
      case SignalStatus::RedLight: go = false; break;
      case SignalStatus::YellowLight: go = !canStop; break;
      case SignalStatus::GreenLight: {
        if (a.committed) {
          go = true;
          break;
        }
        // Cross only if the whole bus clears the line before the green ends: the judged rear
        // shell leaves the stop-line volume only then.
        const float toClear = a.lineS - front + bus.length + 1.0f;
        const float clearTime = v > 2.0f ? toClear / v : 2.5f + std::sqrt(2.0f * toClear / 1.0f);
        if (a.greenSince >= 0) {
          const double length = a.greenLength > 0 ? a.greenLength : kAssumedGreen;
          go = now - a.greenSince + clearTime + 0.5 < length;
        } else {
          // Green since before we looked: decide when near, stopping unless it is too late to.
          const float comfortable = v * v / (2.0f * kStopDeceleration) + 10.0f;
          go = room > comfortable || !canStop;
        }
        if (go && room <= v * v / (2.0f * kStopDeceleration) + 2.0f) a.committed = true;
        if (!go && !canStop) go = true;
        break;
      }
    }
    if (!go) stop = stopAt;
  }
  return stop;
}

float DriveModel::ObstacleStop(const Obstacle& ahead) const { return ahead.s - bus.frontReach - kObstacleGap; }

// The gas pedal with a throttle level for drive, the brake pedal to slow and to stand.
void DriveModel::Pedals(DriveCommand& c, float speed, float dt) {
  const bool stand = c.target < 0.05f && (c.toStop < 1.0f || speed < 0.5f);
  c.brake = stand || speed > c.target + 0.6f;
  if (c.brake) {
    integral_ = 0;
    c.throttle = 0;
    return;
  }
  const float error = c.target - speed;
  integral_ = std::clamp(integral_ + 0.08f * error * dt, 0.0f, 0.5f);
  c.throttle = error <= 0 ? 0.0f : std::clamp(0.15f + 0.35f * error + integral_, 0.0f, 1.0f);
}

}  // namespace game

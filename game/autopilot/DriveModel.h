// The autopilot's driving as a plain model: its plan of the streets, the
// steering that follows it, the speed it wants for the curves, the signals
// and whatever is ahead, and the pedals that give that speed. It sees no
// scene: the autopilot component feeds it what the bus and the road show and
// presses the controls it asks for, so it is tested without a scene.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "game/autopilot/DrivePath.h"
#include "game/autopilot/RoadGraph.h"
#include "game/core/Enums.h"

namespace game {

// Where the bus is: its rear axle on the ground, its level heading, its speed along it (m/s).
struct DrivePose {
  glm::vec3 rearAxle{0.0f};
  glm::vec3 heading{0.0f, 0.0f, 1.0f};
  float speed = 0;
};

// The bus's measures, metres (taken once per ride from its wheels and shells).
struct BusMeasures {
  float wheelBase = 5.9f;
  float rearAxleLocal = -2.3f;  // rear axle ahead of the bus's origin (negative: behind)
  float frontReach = 8.3f;      // rear axle to front bumper
  float centreAhead = 2.3f;     // rear axle to the middle of the body
  float length = 12.0f;
  float turnSpeed = 40.0f;      // front-wheel angle at full steering input, degrees
};

// A signal approach's stop line as the scene shows it: `id` names the approach.
struct SignalLine {
  const void* id = nullptr;
  glm::vec3 line{0.0f};      // middle of the stop line, level
  glm::vec3 forward{0.0f};   // the approach's travel direction, unit
  glm::vec3 centre{0.0f};    // middle of the approach's volume
  float halfWidth = 4.0f;    // how far beside the line's middle a path still crosses it
};

// What stands on the path ahead, seen by the bus's look ahead.
struct Obstacle {
  float s = 0;      // path distance of its near side
  float speed = 0;  // its speed along the path, m/s (0 for anything standing)
};

// What the model asks of the controls this frame.
struct DriveCommand {
  float steer = 0;     // steering input, -1..1, right positive
  float target = 0;    // speed wanted, m/s
  float toStop = 0;    // path metres to where the bus must stand
  bool brake = false;  // hold the brake pedal (else the gas, at `throttle`)
  float throttle = 0;  // throttle level 0..1 with the gas pedal
  bool offLine = false;  // too far off the line: plan again
  bool arrived = false;  // standing at the bay's stop
  bool stuck = false;    // should be moving but has stood too long: call the tow
  bool heldByTraffic = false;  // standing because of what is ahead on the road
};

class DriveModel {
 public:
  // A signal on the way: where its stop line is and what has been seen of it.
  struct SignalAhead {
    const void* id = nullptr;
    size_t source = 0;        // index into the lines it was placed from (and the statuses fed)
    float lineS = 0;          // path distance of the stop line
    int lastStatus = -1;
    double greenSince = -1;   // game time the light was seen turning green, -1 unknown
    double greenLength = -1;  // seconds of green seen from start to end, -1 unknown
    bool committed = false;   // decided to cross on this green
  };

  DriveShape shape;
  BusMeasures bus;
  bool replanWhenOffLine = true;  // off: keep steering back however far off the line

  // Plans from where the bus stands to the bay beside `stop`; false when no way leads there.
  bool Plan(const RoadGraph& graph, glm::vec3 stop, const DrivePose& pose);
  // Keeps the signals whose stop line the path crosses heading their way, remembering what
  // was seen of those already known. Call after Plan.
  void PlaceSignals(const std::vector<SignalLine>& lines);
  // One frame of driving. `statuses[i]` is the light of `lines[i]` as placed (-1: gone);
  // `ahead` is the nearest obstacle on the path, or null for a clear road.
  DriveCommand Step(double now, double dt, const DrivePose& pose, const std::vector<int>& statuses,
                    const Obstacle* ahead);
  // Forgets the ride: path, signals, pedal memory.
  void Reset();

  // A crossing on the path: its centre and the path distances at which the rear-axle path
  // enters and leaves its pad.
  struct Crossing {
    glm::vec3 centre{0.0f};
    float entryS = 0;
    float exitS = 0;
  };
  // The next crossing the bus's front has not yet reached, or null.
  const Crossing* NextCrossing(float s) const;
  const std::vector<Crossing>& crossings() const { return crossings_; }

  const DrivePath& path() const { return path_; }
  const std::vector<SignalAhead>& signals() const { return signals_; }
  // Path distance of the rear axle, from the point nearest the bus (updated by Step).
  float AlongPath(const DrivePose& pose) const;
  // The gap kept to a standing obstacle, front bumper to it.
  static constexpr float kObstacleGap = 4.0f;
  // Seconds of following distance kept behind a moving vehicle, on top of the standing gap.
  static constexpr float kHeadway = 1.0f;

 private:
  float SignalStop(double now, const DrivePose& pose, float s, const std::vector<int>& statuses);
  float ObstacleStop(const Obstacle& ahead) const;
  void Pedals(DriveCommand& c, float speed, float dt);

  DrivePath path_;
  std::vector<SignalAhead> signals_;
  std::vector<Crossing> crossings_;
  size_t nearest_ = 0;
  float integral_ = 0;
  double slowSince_ = -1;
};

}  // namespace game

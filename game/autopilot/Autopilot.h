// The autopilot: a driver that plays a city ride through the same on-screen
// controls a player uses. It accepts the route, starts the engine, follows
// its own plan of the streets at a speed fit for the curve ahead, stops at
// the line on red and yellow, keeps clear of what is ahead, parks in the
// destination bay and waits for the result. It lives on an object that
// survives scene changes and takes up every ride scene it finds.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/autopilot/DrivePath.h"
#include "game/autopilot/Finger.h"
#include "game/core/RideStats.h"

namespace engine {
class RigidBody;
class SceneObject;
}  // namespace engine

namespace game {

class BusController;
class ControllManager;
class EntrySignal;
class GamePlayUIStateManager;
class RouteGenerator;

// One ride as the autopilot saw it end.
struct AutopilotRide {
  std::string city;
  std::string source;
  std::string destination;
  int distance = 0;   // the route's distance figure
  int timeLimit = 0;  // seconds
  bool completed = false;
  std::string reason;  // why it was given up, when not completed
  RideStats stats;     // what the result screen was computed from
  int net = 0;         // the result screen's total
};

class Autopilot : public engine::Component {
 public:
  // A ride not parked within this many times its time limit is given up.
  double abandonAfter = 3.0;
  DriveShape shape;
  // Called once per ride when it ends: the result screen opened, or the ride was given up.
  std::function<void(const AutopilotRide&)> onRideEnded;

  // What the autopilot is doing, for scripts and the developer overlay.
  const char* PhaseName() const;
  const DrivePath& path() const { return path_; }

  void OnFrame() override;
  void OnDisable() override;
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;

 private:
  enum class Phase { Waiting, Route, Engine, Driving, Parked, Done };

  // A signalled approach on the way: where its stop line is and what has been seen of it.
  struct SignalAhead {
    engine::Ref<EntrySignal> signal;
    float lineS = 0;          // path distance of the stop line
    int lastStatus = -1;
    double greenSince = -1;   // game time the light was seen turning green, -1 unknown
    double greenLength = -1;  // seconds of green seen from start to end, -1 unknown
    bool committed = false;   // decided to cross on this green
  };

  struct Pose {
    glm::vec3 rearAxle{0.0f};
    glm::vec3 heading{0.0f, 0.0f, 1.0f};
    float speed = 0;  // m/s along the heading
  };

  void BindScene();
  void ResetRide();
  void RouteScreen();
  void StartEngine();
  bool Plan();
  void FindSignals();
  void Drive();
  void Park();
  void CheckAbandon();
  void EndRide(bool completed, const std::string& reason);
  void LiftAll();

  Pose ReadPose() const;
  void MeasureBus();
  float SignalStop(const Pose& pose, float s);
  float ObstacleStop(float s);
  void Steer(float steerInput);
  void Pedals(float speed, float target, float distanceToStop);
  void Tap(const char* name);
  void Tow();

  Phase phase_ = Phase::Waiting;
  engine::Ref<GamePlayUIStateManager> screens_;
  engine::Ref<ControllManager> hub_;
  engine::Ref<RouteGenerator> route_;
  engine::Ref<BusController> bus_;
  engine::Ref<engine::RigidBody> body_;

  AutopilotRide ride_;
  DrivePath path_;
  std::vector<SignalAhead> signals_;
  size_t nearest_ = 0;
  double rideStart_ = 0;
  double engineTapAt_ = -100;
  double parkedSince_ = -1;
  double slowSince_ = -1;
  int replans_ = 0;
  float lastTarget_ = 0;
  float lastStopDistance_ = 0;
  float integral_ = 0;
  float obstacleStop_ = 0;  // the last look ahead's stop, path distance
  unsigned obstacleFrame_ = 0;

  // The bus, measured once per ride from its wheels and shells.
  float wheelBase_ = 5.9f;
  float rearAxleLocal_ = -2.3f;  // rear axle ahead of the bus's origin (negative: behind)
  float frontReach_ = 8.3f;   // rear axle to front bumper
  float centreAhead_ = 2.3f;  // rear axle to the middle of the body
  float busLength_ = 12.0f;

  Finger pedal_{11};
  Finger wheel_{12};
  Finger throttle_{13};
  Finger tap_{14};
  bool tapHeld_ = false;
  float fingerAngle_ = 90.0f;  // where the steering finger is on the wheel, degrees, y up
  float buttonSteer_ = 0;       // sigma-delta accumulator of the steering buttons
  enum class PedalHeld { None, Gas, Brake } held_ = PedalHeld::None;
};

}  // namespace game

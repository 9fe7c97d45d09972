// The autopilot: a driver that plays a city ride through the same on-screen
// controls a player uses. It accepts the route, starts the engine, follows
// its own plan of the streets at a speed fit for the curve ahead, stops at
// the line on red and yellow, keeps clear of what is ahead, parks in the
// destination bay and waits for the result. It lives on an object that
// survives scene changes and takes up every ride scene it finds.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/autopilot/DriveModel.h"
#include "game/autopilot/DrivePath.h"
#include "game/autopilot/Finger.h"
#include "game/core/RideStats.h"

namespace engine {
class RigidBody;
class SceneObject;
}  // namespace engine

namespace game {

class BusController;
class CarAIController;
class ControllManager;
class CrossingPad;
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
  // A ride the traffic holds up for longer than this (s) is given up with that reason.
  double blockedAfter = 60.0;
  // A traffic car that holds the bus up this long (s) is taken off the street; one that
  // waits for a light, a stop zone or a crossing only after clearRuledCarAfter.
  double clearCarAfter = 10.0;
  double clearRuledCarAfter = 30.0;
  DriveShape shape;
  // Called once per ride when it ends: the result screen opened, or the ride was given up.
  std::function<void(const AutopilotRide&)> onRideEnded;

  // What the autopilot is doing, for scripts and the developer overlay.
  const char* PhaseName() const;
  const DrivePath& path() const { return model_.path(); }
  const DriveModel& model() const { return model_; }

  void OnFrame() override;
  void OnDisable() override;
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;

 private:
  enum class Phase { Waiting, Route, Engine, Driving, Parked, Done };

  void BindScene();
  void ResetRide();
  void RouteScreen();
  void StartEngine();
  bool Plan();
  void FindSignals();
  void FindPads();
  CrossingPad* PadOf(const DriveModel::Crossing& c) const;
  void Drive();
  void Park();
  void CheckAbandon();
  void EndRide(bool completed, const std::string& reason);
  void LiftAll();

  DrivePose ReadPose() const;
  void MeasureBus();
  std::optional<Obstacle> LookAhead(float s);
  bool CrossingTaken(const DriveModel::Crossing& c);
  bool LaneBehindTaken(const DrivePose& pose);
  void Steer(float steerInput);
  void Pedals(bool brake, float level);
  void Tap(const char* name);
  void Tow();
  void ReportCrash(const DrivePose& pose);

  Phase phase_ = Phase::Waiting;
  engine::Ref<GamePlayUIStateManager> screens_;
  engine::Ref<ControllManager> hub_;
  engine::Ref<RouteGenerator> route_;
  engine::Ref<BusController> bus_;
  engine::Ref<engine::RigidBody> body_;

  AutopilotRide ride_;
  DriveModel model_;
  std::vector<engine::Ref<EntrySignal>> signalRefs_;  // the approaches the model's lines came from
  std::vector<int> statuses_;                         // their lights this frame, -1 when gone
  std::vector<engine::Ref<CrossingPad>> pads_;        // the crossings' pads, in the model's order
  double rideStart_ = 0;
  double engineTapAt_ = -100;
  double parkedSince_ = -1;
  int replans_ = 0;
  float lastTarget_ = 0;
  float lastStopDistance_ = 0;
  std::optional<Obstacle> obstacle_;  // the last look ahead's find
  unsigned obstacleFrame_ = 0;
  std::string obstacleName_;    // what the look ahead last found
  engine::Ref<CarAIController> obstacleCar_;
  double heldSince_ = -1;       // game time the traffic started holding the bus up
  bool heldReported_ = false;
  double lastCleared_ = -100;
  int crashesSeen_ = 0;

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

#include "game/autopilot/Autopilot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Property.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWheel.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIElement.h"
#include "game/autopilot/RoadNetwork.h"
#include "game/core/Enums.h"
#include "game/driving/BusController.h"
#include "game/driving/ButtonActions.h"
#include "game/driving/ButtonPress.h"
#include "game/driving/ControllManager.h"
#include "game/driving/SteeringHandler.h"
#include "game/ride/EntrySignal.h"
#include "game/ride/GamePlayUIStateManager.h"
#include "game/ride/GameplayUIView.h"
#include "game/ride/PauseView.h"
#include "game/ride/RideCompletedView.h"
#include "game/ride/RouteGenerator.h"
#include "game/ride/RouteSelectionView.h"

namespace game {
namespace {

constexpr float kStopDeceleration = 1.3f;   // planned braking for stops, m/s²
constexpr float kHardDeceleration = 2.6f;   // the most the autopilot asks of the brakes
constexpr float kLineMargin = 1.5f;         // front bumper to stop line when waiting
constexpr float kObstacleGap = 4.0f;        // kept to whatever is ahead
constexpr float kAssumedGreen = 6.0f;       // until a whole green has been seen
constexpr float kLateralGain = 0.12f;       // 1/m², with the heading gain: critically damped
constexpr float kHeadingGain = 0.7f;        // 1/m
constexpr float kReplanDistance = 6.0f;     // off the line by more than this: plan again
constexpr double kStuckSeconds = 15.0;
constexpr double kParkPatience = 8.0;       // parked this long without a result: try again

glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }
glm::vec3 RightOf(glm::vec3 d) { return {d.z, 0.0f, -d.x}; }

template <class T>
T* FindComponent(engine::Engine& e, const char* objectName) {
  engine::SceneObject* o = e.Find(objectName);
  return o ? o->GetComponent<T>() : nullptr;
}

int ParseInt(const engine::Label* label) {
  int value = 0;
  if (label) std::from_chars(label->text.data(), label->text.data() + label->text.size(), value);
  return value;
}

// Seconds of a clock shown as "H:MM:SS ..." (or a plain number of seconds).
int ParseClock(const engine::Label* label) {
  if (!label) return 0;
  int total = 0;
  const char* p = label->text.data();
  const char* end = p + label->text.size();
  while (p < end) {
    int part = 0;
    const auto [next, ec] = std::from_chars(p, end, part);
    if (ec != std::errc()) break;
    total = total * 60 + part;
    p = next;
    if (p >= end || *p != ':') break;
    ++p;
  }
  return total;
}

}  // namespace

const char* Autopilot::PhaseName() const {
  switch (phase_) {
    case Phase::Waiting: return "waiting";
    case Phase::Route: return "route";
    case Phase::Engine: return "engine";
    case Phase::Driving: return "driving";
    case Phase::Parked: return "parked";
    case Phase::Done: return "done";
  }
  return "";
}

bool Autopilot::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name == "phase") out = std::string(PhaseName());
  else if (name == "pathLength") out = static_cast<double>(path_.length());
  else if (name == "speedTarget") out = static_cast<double>(lastTarget_);
  else if (name == "stopDistance") out = static_cast<double>(lastStopDistance_);
  else return false;
  return true;
}

void Autopilot::OnDisable() { LiftAll(); }

void Autopilot::LiftAll() {
  engine::Engine& e = engine();
  pedal_.Lift(e);
  wheel_.Lift(e);
  throttle_.Lift(e);
  tap_.Lift(e);
  tapHeld_ = false;
  held_ = PedalHeld::None;
}

void Autopilot::OnFrame() {
  BindScene();
  if (!screens_) return;
  // A tap is a press one frame and a lift the next.
  if (tapHeld_) {
    tap_.Lift(engine());
    tapHeld_ = false;
    return;
  }
  GamePlayUIStateManager& ui = *screens_;
  if (ui.currentState && ui.currentState == static_cast<UIBaseStates*>(ui.pauseView)) return;  // paused by someone
  switch (phase_) {
    case Phase::Waiting:
    case Phase::Route: RouteScreen(); break;
    case Phase::Engine: StartEngine(); break;
    case Phase::Driving: Drive(); break;
    case Phase::Parked: Park(); break;
    case Phase::Done: return;
  }
  if (phase_ == Phase::Driving || phase_ == Phase::Parked || phase_ == Phase::Engine) CheckAbandon();
}

// A new ride scene (its screens object is new) starts a new ride.
void Autopilot::BindScene() {
  GamePlayUIStateManager* current = GamePlayUIStateManager::Instance;
  if (current == screens_.get()) return;
  LiftAll();
  screens_ = current;
  ResetRide();
  if (!current) return;
  engine::Engine& e = engine();
  hub_ = FindComponent<ControllManager>(e, "ControllManager");
  route_ = FindComponent<RouteGenerator>(e, "RouteGenerator");
  bus_ = FindComponent<BusController>(e, "PlayerBus");
  body_ = bus_ ? bus_->GetComponent<engine::RigidBody>() : nullptr;
  phase_ = Phase::Route;
}

void Autopilot::ResetRide() {
  phase_ = Phase::Waiting;
  ride_ = {};
  path_ = {};
  signals_.clear();
  nearest_ = 0;
  parkedSince_ = -1;
  slowSince_ = -1;
  engineTapAt_ = -100;
  replans_ = 0;
  integral_ = 0;
}

void Autopilot::Tap(const char* name) {
  engine::SceneObject* o = engine().Find(name);
  if (!o) return;
  if (auto at = TouchPoint(engine(), *o)) {
    tap_.Press(engine(), *at);
    tapHeld_ = true;
  }
}

void Autopilot::RouteScreen() {
  RouteSelectionView* view = screens_->routeSelectionView;
  if (!view) return;
  if (view->object().activeInHierarchy()) {
    // The route screen shows its figures once the route is chosen.
    if (!route_ || !view->source || view->source->text.empty()) return;
    ride_.city = view->cityName ? view->cityName->text : "";
    ride_.source = view->source->text;
    ride_.destination = view->destination ? view->destination->text : "";
    ride_.distance = ParseInt(view->distanceText);
    ride_.timeLimit = ParseClock(view->timeLimit);
    Tap("acceptButton");
    return;
  }
  // Accepting hides the route screen.
  if (!ride_.source.empty()) {
    rideStart_ = engine().time().time;
    phase_ = Phase::Engine;
  }
}

void Autopilot::StartEngine() {
  if (!hub_ || !bus_ || !body_) {
    EndRide(false, "no bus or driving display in the ride scene");
    return;
  }
  if (hub_->isEngineStart()) {
    MeasureBus();
    if (Plan()) phase_ = Phase::Driving;
    else EndRide(false, "no way through the streets to the destination");
    return;
  }
  const double now = engine().time().time;
  if (now - engineTapAt_ > 3.0) {
    engineTapAt_ = now;
    Tap("engineButton");
  }
}

void Autopilot::MeasureBus() {
  glm::vec3 front{0.0f}, rear{0.0f};
  int rearCount = 0;
  auto at = [](engine::PhysicsWheel* w) {
    glm::vec3 p;
    glm::quat q;
    w->GetWorldPose(p, q);
    return p;
  };
  const BusController& b = *bus_;
  if (!b.frontLeftWheel || !b.frontRightWheel) return;
  front = (at(b.frontLeftWheel) + at(b.frontRightWheel)) * 0.5f;
  for (engine::PhysicsWheel* w : {b.rearLeftWheel, b.rearRightWheel, b.rearLeftWheel2, b.rearRightWheel2})
    if (w) {
      rear += at(w);
      ++rearCount;
    }
  if (rearCount == 0) return;
  rear /= static_cast<float>(rearCount);
  const engine::Transform& t = bus_->transform();
  const glm::vec3 forward = glm::normalize(Flat(t.forward()));
  wheelBase_ = glm::dot(Flat(front - rear), forward);
  // The body's ends from its front and rear shells.
  float frontEnd = 6.0f, rearEnd = -6.0f;
  if (engine::SceneObject* f = bus_->object().Find("colliderFront"))
    if (auto* box = f->GetComponent<engine::BoxCollider>())
      frontEnd = f->transform().localPosition.z + box->center.z + box->size.z * 0.5f;
  if (engine::SceneObject* r = bus_->object().Find("colliderRear"))
    if (auto* box = r->GetComponent<engine::BoxCollider>())
      rearEnd = r->transform().localPosition.z + box->center.z - box->size.z * 0.5f;
  rearAxleLocal_ = glm::dot(Flat(rear - t.position()), forward);
  frontReach_ = frontEnd - rearAxleLocal_;
  centreAhead_ = (frontEnd + rearEnd) * 0.5f - rearAxleLocal_;
  busLength_ = frontEnd - rearEnd;
}

Autopilot::Pose Autopilot::ReadPose() const {
  Pose p;
  const engine::Transform& t = bus_->transform();
  const glm::vec3 f = Flat(t.forward());
  p.heading = glm::length(f) > 1e-4f ? glm::normalize(f) : glm::vec3(0, 0, 1);
  p.rearAxle = Flat(t.position()) + p.heading * rearAxleLocal_;
  p.speed = body_ ? glm::dot(body_->velocity(), p.heading) : 0.0f;
  return p;
}

bool Autopilot::Plan() {
  auto* network = FindComponent<RoadNetwork>(engine(), "RoadNetwork");
  if (!network || !route_) return false;
  const RoadGraph& g = network->graph;
  const int index = route_->destinationPoint;
  if (index < 0 || static_cast<size_t>(index) >= route_->destinationPoints.size()) return false;
  const glm::vec3 stop = route_->destinationPoints[static_cast<size_t>(index)]->position();
  const float reach = g.roadHalfWidth + 5.0f;
  LanePlace goal = g.LaneBeside(stop, reach);
  const Pose pose = ReadPose();
  const LanePlace start = g.Locate(pose.rearAxle, pose.heading, reach);
  if (goal.lane < 0 || start.lane < 0) return false;
  // The bus stands with the middle of its body on the stop marker.
  goal.along -= centreAhead_;
  const std::vector<int> lanes = g.Route(start, goal);
  if (lanes.empty()) return false;
  path_ = BuildDrivePath(g, lanes, start, goal.along, goal.right, shape);
  nearest_ = 0;
  obstacleStop_ = std::numeric_limits<float>::infinity();
  FindSignals();
  engine().log().Info(fmt::format("Autopilot: {} m to {} through {} streets, {} signals", static_cast<int>(path_.stop),
                                  ride_.destination, lanes.size(), signals_.size()));
  return !path_.empty();
}

// Every signal approach whose stop line the path crosses, heading its way.
void Autopilot::FindSignals() {
  std::vector<SignalAhead> seen = std::move(signals_);
  signals_.clear();
  for (engine::SceneObject* o : engine().world().Objects()) {
    auto* signal = o->GetComponent<EntrySignal>();
    if (!signal || !o->activeInHierarchy()) continue;
    const auto* box = o->GetComponent<engine::BoxCollider>();
    const glm::vec3 f = glm::normalize(Flat(o->transform().forward()));
    const glm::vec3 line = Flat(o->transform().position()) + f * (box ? box->size.z * 0.5f : 2.0f);
    const float halfWidth = box ? box->size.x * 0.5f + 2.0f : 4.0f;
    for (size_t i = 1; i < path_.points.size(); ++i) {
      const PathPoint& a = path_.points[i - 1];
      const PathPoint& b = path_.points[i];
      if (glm::dot(b.direction, f) < 0.7f) continue;
      if (glm::dot(a.position - line, f) >= 0 || glm::dot(b.position - line, f) < 0) continue;
      // The line's middle is the lane's middle; the rear-axle path passes close to it.
      const glm::vec3 centre = Flat(o->transform().position());
      if (std::fabs(glm::dot(b.position - centre, RightOf(f))) > halfWidth) continue;
      SignalAhead ahead;
      ahead.signal = signal;
      ahead.lineS = b.s;
      for (const SignalAhead& old : seen)
        if (old.signal.get() == signal) ahead = {old.signal, b.s, old.lastStatus, old.greenSince, old.greenLength, false};
      signals_.push_back(ahead);
      break;
    }
  }
  std::sort(signals_.begin(), signals_.end(), [](const SignalAhead& a, const SignalAhead& b) { return a.lineS < b.lineS; });
}

void Autopilot::Drive() {
  if (!bus_ || !body_ || path_.empty()) {
    EndRide(false, "the bus is gone");
    return;
  }
  const Pose pose = ReadPose();
  nearest_ = path_.Nearest(pose.rearAxle, nearest_);
  const PathPoint& near = path_.points[nearest_];
  const float s = near.s + glm::dot(pose.rearAxle - near.position, near.direction);
  const float lateral = glm::dot(pose.rearAxle - near.position, RightOf(near.direction));
  if (std::fabs(lateral) > kReplanDistance && replans_ < 20) {
    ++replans_;
    if (!Plan()) EndRide(false, "lost the way and found no new one");
    return;
  }
  // Steering: follow the line's curve, pulled back onto it by the lateral and heading errors.
  const float headingError = std::atan2(glm::dot(pose.heading, RightOf(near.direction)), glm::dot(pose.heading, near.direction));
  const float lead = 0.5f + 0.3f * std::max(0.0f, pose.speed);
  const float curve = path_.At(s + lead).curvature;
  const float wanted = curve - kLateralGain * lateral - kHeadingGain * std::sin(headingError);
  const float wheelAngle = glm::degrees(std::atan(wheelBase_ * wanted));
  const float turn = bus_->turnSpeed > 0 ? bus_->turnSpeed : 40.0f;
  Steer(std::clamp(wheelAngle / turn, -1.0f, 1.0f));

  // Speed: the line's limit, and room to stop for the bay, the signals and anything ahead.
  float stopS = path_.stop;
  stopS = std::min(stopS, SignalStop(pose, s));
  // Looking ahead for obstacles ten times a second is enough at bus speeds.
  if (++obstacleFrame_ % 6 == 0) obstacleStop_ = ObstacleStop(s);
  stopS = std::min(stopS, obstacleStop_);
  const float toStop = stopS - s;
  float target = path_.At(s).speedLimit;
  target = std::min(target, std::sqrt(2.0f * kStopDeceleration * std::max(0.0f, toStop - 0.2f)));
  if (toStop < 0.3f) target = 0;
  lastTarget_ = target;
  lastStopDistance_ = toStop;
  Pedals(pose.speed, target, toStop);

  // Stood long enough in the bay's reach: park. Stood long elsewhere with nothing in the way: tow.
  const double now = engine().time().time;
  if (path_.stop - s < 0.6f && std::fabs(pose.speed) < 0.3f) {
    phase_ = Phase::Parked;
    parkedSince_ = now;
    return;
  }
  const bool shouldMove = target > 1.0f;
  if (shouldMove && std::fabs(pose.speed) < 0.3f) {
    if (slowSince_ < 0) slowSince_ = now;
    if (now - slowSince_ > kStuckSeconds) {
      slowSince_ = -1;
      Tow();
    }
  } else {
    slowSince_ = -1;
  }
}

// The stop the next signal asks for (path distance of the rear axle), or infinity.
float Autopilot::SignalStop(const Pose& pose, float s) {
  const double now = engine().time().time;
  float stop = std::numeric_limits<float>::infinity();
  const float front = s + frontReach_;
  for (SignalAhead& a : signals_) {
    EntrySignal* signal = a.signal.get();
    if (!signal) continue;
    // What the lamps have shown: when green began, how long the last green lasted.
    const int status = static_cast<int>(signal->currentStatus);
    if (status != a.lastStatus) {
      if (signal->currentStatus == SignalStatus::GreenLight) a.greenSince = a.lastStatus >= 0 ? now : -1;
      else if (a.lastStatus == static_cast<int>(SignalStatus::GreenLight) && a.greenSince >= 0)
        a.greenLength = now - a.greenSince;
      if (signal->currentStatus != SignalStatus::GreenLight) a.committed = false;
      a.lastStatus = status;
    }
    if (a.lineS < s - busLength_) continue;  // the whole bus is past it
    if (front > a.lineS) continue;  // already over the line: go on
    if (!std::isinf(stop)) continue;  // only the nearest line ahead decides
    const float stopAt = a.lineS - frontReach_ - kLineMargin;
    const float room = stopAt - s;
    const float v = std::max(0.0f, pose.speed);
    const bool canStop = room > 0 ? v * v / (2.0f * room) < kHardDeceleration : v < 0.5f;
    bool go = false;
    switch (signal->currentStatus) {
      case SignalStatus::RedLight: go = false; break;
      case SignalStatus::YellowLight: go = !canStop; break;
      case SignalStatus::GreenLight: {
        if (a.committed) {
          go = true;
          break;
        }
        // Cross only if the whole bus clears the line before the green ends.
        const float toClear = a.lineS - front + busLength_ + 1.0f;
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

// The stop for whatever stands on the road ahead (path distance of the rear axle), or infinity.
float Autopilot::ObstacleStop(float s) {
  const float v = std::max(0.0f, body_ ? glm::length(body_->velocity()) : 0.0f);
  const float look = std::clamp(v * v / (2.0f * kStopDeceleration) + 10.0f, 10.0f, 70.0f);
  const float begin = s + frontReach_ + 0.5f;
  const float step = 4.0f;
  engine::PhysicsWorld& physics = engine().physics();
  const engine::Transform& busRoot = bus_->transform();
  for (float d = 0; d < look; d += step) {
    const PathPoint a = path_.At(begin + d);
    const PathPoint b = path_.At(begin + d + step);
    if (b.s <= a.s) break;
    for (float side : {0.0f, -1.0f, 1.0f}) {
      const glm::vec3 from = a.position + RightOf(a.direction) * side + glm::vec3(0, 1.0f, 0);
      const glm::vec3 to = b.position + RightOf(b.direction) * side + glm::vec3(0, 1.0f, 0);
      const glm::vec3 ray = to - from;
      const float length = glm::length(ray);
      if (length < 1e-3f) continue;
      engine::RaycastHit hit;
      if (!physics.Raycast(from, ray / length, length, hit) || !hit.collider) continue;
      const engine::Transform& other = hit.collider->object().transform();
      if (&other == &busRoot || other.IsChildOf(busRoot)) continue;
      return begin + d + hit.distance - frontReach_ - kObstacleGap;
    }
  }
  return std::numeric_limits<float>::infinity();
}

// Turns the steering control of the current mode to a steering input (-1..1, right positive).
void Autopilot::Steer(float steerInput) {
  engine::Engine& e = engine();
  const Controls mode = hub_->currentControl();
  if (mode == Controls::Gyro) {
    // Tilting the device: the hub reads the tilt's x times its sensitivity.
    const float gain = hub_->gyroSensitivity != 0 ? hub_->gyroSensitivity : 1.0f;
    e.input().SetAcceleration({steerInput / gain, -1.0f, 0.0f});
    return;
  }
  if (mode == Controls::Buttons) {
    // Two buttons, full lock or nothing: held in turn so the average is the input wanted.
    buttonSteer_ += steerInput;
    ButtonActions* want = nullptr;
    if (buttonSteer_ > 0.5f) {
      want = hub_->m_TurnRight;
      buttonSteer_ -= 1.0f;
    } else if (buttonSteer_ < -0.5f) {
      want = hub_->m_LeftTurn;
      buttonSteer_ += 1.0f;
    }
    buttonSteer_ = std::clamp(buttonSteer_, -2.0f, 2.0f);
    wheel_.Lift(e);
    if (want)
      if (auto at = TouchPoint(e, want->object())) wheel_.Press(e, *at);
    return;
  }
  SteeringHandler* handler = hub_->m_Steering;
  if (!handler || !handler->steeringWheel) return;
  const engine::Rect r = handler->steeringWheel->ScreenRect();
  const glm::vec2 centre = r.center();
  const float radius = std::min(r.w, r.h) * 0.35f;
  auto pointAt = [&](float degrees) {
    const float a = glm::radians(degrees);
    return centre + glm::vec2(std::cos(a), -std::sin(a)) * radius;
  };
  if (!wheel_.down() || !handler->isDragging) {
    fingerAngle_ = 90.0f;
    wheel_.Press(e, pointAt(fingerAngle_));
    return;
  }
  // The wheel turns with the finger: counter-clockwise is left.
  const float targetAngle = -steerInput * handler->maxSteeringAngle;
  const float delta = std::clamp(targetAngle - handler->currentAngle, -60.0f, 60.0f);
  if (std::fabs(delta) < 0.2f) return;
  fingerAngle_ += delta;
  if (fingerAngle_ > 180.0f) fingerAngle_ -= 360.0f;
  if (fingerAngle_ < -180.0f) fingerAngle_ += 360.0f;
  wheel_.MoveTo(e, pointAt(fingerAngle_));
}

// The gas pedal with the throttle slider for drive, the brake pedal to slow and to stand.
void Autopilot::Pedals(float speed, float target, float distanceToStop) {
  engine::Engine& e = engine();
  const bool stand = target < 0.05f && (distanceToStop < 1.0f || speed < 0.5f);
  const bool brake = stand || speed > target + 0.6f;
  const double dt = e.time().deltaTime;
  if (brake) {
    integral_ = 0;
    if (held_ != PedalHeld::Brake && hub_->m_Brake) {
      if (auto at = TouchPoint(e, hub_->m_Brake->object())) {
        pedal_.Press(e, *at);
        held_ = PedalHeld::Brake;
      }
    }
    return;
  }
  const float error = target - speed;
  integral_ = std::clamp(integral_ + 0.08f * error * static_cast<float>(dt), 0.0f, 0.5f);
  const float level = error <= 0 ? 0.0f : std::clamp(0.15f + 0.35f * error + integral_, 0.0f, 1.0f);
  if (held_ != PedalHeld::Gas && hub_->m_Acceration) {
    if (auto at = TouchPoint(e, hub_->m_Acceration->object())) {
      pedal_.Press(e, *at);
      held_ = PedalHeld::Gas;
    }
  }
  engine::Slider* slider = hub_->m_AccelerationLevel;
  if (!slider) return;
  const auto* rect = slider->GetComponent<engine::UIElement>();
  if (!rect) return;
  const engine::Rect r = rect->ScreenRect();
  const glm::vec2 at{r.x + std::clamp(level, 0.0f, 1.0f) * r.w, r.y + r.h * 0.5f};
  if (!throttle_.down()) {
    if (auto where = TouchPoint(e, slider->object())) {
      (void)where;
      throttle_.Press(e, at);
    }
    return;
  }
  // The slider falls back while the pedal is up: keep the finger where the level should be.
  if (std::fabs(slider->normalizedValue() - level) > 0.02f || glm::distance(throttle_.at(), at) > 0.5f)
    throttle_.MoveTo(e, at + glm::vec2(0, throttle_.at().y == at.y ? 0.01f : 0.0f));
}

void Autopilot::Park() {
  if (held_ != PedalHeld::Brake) Pedals(0, 0, 0);
  Steer(0);
  RideCompletedView* result = screens_->rideCompletedView;
  if (result && result->object().activeInHierarchy()) {
    ride_.stats = result->shownStats;
    ride_.net = result->addCoins;
    EndRide(true, "");
    return;
  }
  // Still no result: the bus stands short or long of the zone; drive the last metres again.
  if (engine().time().time - parkedSince_ > kParkPatience && replans_ < 20) {
    ++replans_;
    if (Plan()) phase_ = Phase::Driving;
  }
}

void Autopilot::Tow() {
  engine().log().Warning("Autopilot: stuck; calling the tow service");
  Tap("towButton");
  // The tow moves the bus next frame; plan from where it stands then.
  Invoke("AutopilotReplan", 0.2, [this] {
    if (phase_ == Phase::Driving && !Plan()) EndRide(false, "towed where no way leads on");
  });
}

void Autopilot::CheckAbandon() {
  if (ride_.timeLimit <= 0) return;
  const double limit = abandonAfter * ride_.timeLimit;
  if (engine().time().time - rideStart_ > limit)
    EndRide(false, fmt::format("not parked within {:g} x the time limit ({:.0f} s)", abandonAfter, limit));
}

void Autopilot::EndRide(bool completed, const std::string& reason) {
  LiftAll();
  phase_ = Phase::Done;
  ride_.completed = completed;
  ride_.reason = reason;
  if (!completed) engine().log().Warning("Autopilot: ride given up: " + reason);
  if (onRideEnded) onRideEnded(ride_);
}

}  // namespace game

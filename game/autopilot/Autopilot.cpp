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
#include "game/traffic/CarAIController.h"
#include "game/traffic/CrossingPad.h"

namespace game {
namespace {

constexpr float kStopDeceleration = 1.3f;  // the look ahead reaches as far as a stop at this takes, m/s²
constexpr double kParkPatience = 8.0;      // parked this long without a result: try again
constexpr int kMostReplans = 20;
constexpr float kBusHalfWidth = 1.25f;     // the look ahead's rays run along the front's corners
constexpr float kCrossingHold = 2.5f;      // m short of an unsignalled crossing the bus waits, clear of turning cars

glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }
glm::vec3 RightOf(glm::vec3 d) { return {d.z, 0.0f, -d.x}; }

template <class T>
T* FindComponent(engine::Engine& e, const char* objectName) {
  engine::SceneObject* o = e.Find(objectName);
  return o ? o->GetComponent<T>() : nullptr;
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
  else if (name == "pathLength") out = static_cast<double>(model_.path().length());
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
  // The result already showing (the ride ended before the autopilot came): take it as parked.
  if (phase_ != Phase::Done && ui.rideCompletedView && ui.rideCompletedView->object().activeInHierarchy())
    phase_ = Phase::Parked;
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
  model_.Reset();
  signalRefs_.clear();
  statuses_.clear();
  pads_.clear();
  obstacle_.reset();
  heldSince_ = -1;
  heldReported_ = false;
  lastCleared_ = -100;
  crashesSeen_ = 0;
  parkedSince_ = -1;
  engineTapAt_ = -100;
  replans_ = 0;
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
  // The route screen shows its figures once the route is chosen.
  const bool chosen = route_ && view->source && !view->source->text.empty();
  if (chosen && ride_.source.empty()) {
    ride_.city = view->cityName ? view->cityName->text : "";
    ride_.source = view->source->text;
    ride_.destination = view->destination ? view->destination->text : "";
    ride_.distance = RouteGenerator::DistanceFigure(route_->distance);
    ride_.timeLimit = ParseClock(view->timeLimit);
  }
  if (view->object().activeInHierarchy()) {
    if (chosen) Tap("acceptButton");
    return;
  }
  // Accepting hides the route screen; switched on later in the ride, take over from here.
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
  // The body's ends from its front and rear shells.
  float frontEnd = 6.0f, rearEnd = -6.0f;
  if (engine::SceneObject* f = bus_->object().Find("colliderFront"))
    if (auto* box = f->GetComponent<engine::BoxCollider>())
      frontEnd = f->transform().localPosition.z + box->center.z + box->size.z * 0.5f;
  if (engine::SceneObject* r = bus_->object().Find("colliderRear"))
    if (auto* box = r->GetComponent<engine::BoxCollider>())
      rearEnd = r->transform().localPosition.z + box->center.z - box->size.z * 0.5f;
  BusMeasures& m = model_.bus;
  m.wheelBase = glm::dot(Flat(front - rear), forward);
  m.rearAxleLocal = glm::dot(Flat(rear - t.position()), forward);
  m.frontReach = frontEnd - m.rearAxleLocal;
  m.centreAhead = (frontEnd + rearEnd) * 0.5f - m.rearAxleLocal;
  m.length = frontEnd - rearEnd;
  m.turnSpeed = b.turnSpeed > 0 ? b.turnSpeed : 40.0f;
}

DrivePose Autopilot::ReadPose() const {
  DrivePose p;
  const engine::Transform& t = bus_->transform();
  const glm::vec3 f = Flat(t.forward());
  p.heading = glm::length(f) > 1e-4f ? glm::normalize(f) : glm::vec3(0, 0, 1);
  p.rearAxle = Flat(t.position()) + p.heading * model_.bus.rearAxleLocal;
  p.speed = body_ ? glm::dot(body_->velocity(), p.heading) : 0.0f;
  return p;
}

bool Autopilot::Plan() {
  auto* network = FindComponent<RoadNetwork>(engine(), "RoadNetwork");
  if (!network || !route_) return false;
  const int index = route_->destinationPoint;
  if (index < 0 || static_cast<size_t>(index) >= route_->destinationPoints.size()) return false;
  const glm::vec3 stop = route_->destinationPoints[static_cast<size_t>(index)]->position();
  model_.shape = shape;
  if (!model_.Plan(network->graph, stop, ReadPose())) return false;
  obstacle_.reset();
  FindSignals();
  FindPads();
  engine().log().Info(fmt::format("Autopilot: {} m to {}, {} signals", static_cast<int>(model_.path().stop),
                                  ride_.destination, model_.signals().size()));
  return true;
}

// Every signal approach of the scene, as stop lines for the model to place on its path.
void Autopilot::FindSignals() {
  signalRefs_.clear();
  std::vector<SignalLine> lines;
  for (engine::SceneObject* o : engine().world().Objects()) {
    auto* signal = o->GetComponent<EntrySignal>();
    if (!signal || !o->activeInHierarchy()) continue;
    const auto* box = o->GetComponent<engine::BoxCollider>();
    SignalLine l;
    l.id = signal;
    l.forward = glm::normalize(Flat(o->transform().forward()));
    l.centre = Flat(o->transform().position());
    l.line = l.centre + l.forward * (box ? box->size.z * 0.5f : 2.0f);
    l.halfWidth = box ? box->size.x * 0.5f + 2.0f : 4.0f;
    lines.push_back(l);
    signalRefs_.emplace_back(signal);
  }
  model_.PlaceSignals(lines);
}

void Autopilot::Drive() {
  if (!bus_ || !body_ || model_.path().empty()) {
    EndRide(false, "the bus is gone");
    return;
  }
  const DrivePose pose = ReadPose();
  if (bus_->crashCount != crashesSeen_) ReportCrash(pose);
  statuses_.resize(signalRefs_.size());
  for (size_t i = 0; i < signalRefs_.size(); ++i)
    statuses_[i] = signalRefs_[i] ? static_cast<int>(signalRefs_[i]->currentStatus) : -1;
  // Looking ahead for obstacles ten times a second is enough at bus speeds.
  if (++obstacleFrame_ % 6 == 0) {
    const float s = model_.AlongPath(pose);
    obstacle_ = LookAhead(s);
    // The next crossing is the bus's only once its pad is handed to it and no car is on it:
    // till then it waits at its stop line when it has one the bus has not passed (so it
    // never waits inside the signal's volume), else short of the pad.
    if (const DriveModel::Crossing* c = model_.NextCrossing(s)) {
      const float front = s + model_.bus.frontReach;
      float holdAt = c->entryS;
      bool passedLine = false;
      bool lineOpen = true;
      for (const DriveModel::SignalAhead& a : model_.signals())
        if (a.lineS < c->entryS && a.lineS > c->entryS - 25.0f) {
          if (front > a.lineS) {
            passedLine = true;
            continue;
          }
          holdAt = a.lineS - 1.0f;
          // Open when the bus means to go over it: green, or yellow too late to stop for.
          const int status = a.source < statuses_.size() ? statuses_[a.source] : -1;
          const float room = a.lineS - model_.bus.frontReach - 1.5f - s;
          const float v = std::max(0.0f, pose.speed);
          const bool late = room <= 0 || v * v / (2.0f * room) >= 2.6f;
          lineOpen = a.committed || status == static_cast<int>(SignalStatus::GreenLight) ||
                     (status == static_cast<int>(SignalStatus::YellowLight) && late);
        }
      const float v = std::max(0.0f, pose.speed);
      const bool near = holdAt - front < v * v / (2.0f * kStopDeceleration) + 12.0f;
      CrossingPad* pad = PadOf(*c);
      bool wait = false;
      if (pad && near && (passedLine || lineOpen)) {
        const PathPoint in = model_.path().At(c->entryS);
        if (!pad->Claim(*bus_, in.position, in.direction, true)) {
          wait = true;
          if (auto* car = dynamic_cast<CarAIController*>(pad->OtherHolder(bus_.get()))) {
            obstacleCar_ = car;
            obstacleName_ = car->object().name() + " given the crossing";
          }
        }
      } else if (pad && !passedLine && !lineOpen && front < c->entryS) {
        pad->Release(*bus_);  // stopping for the light: the crossing is the others' meanwhile
      }
      if (!wait && !passedLine && holdAt - front < 25.0f && CrossingTaken(*c)) wait = true;
      if (wait) {
        const float at = passedLine ? c->entryS - 0.5f : holdAt == c->entryS ? holdAt - kCrossingHold : holdAt;
        if (!obstacle_ || obstacle_->s > at) obstacle_ = Obstacle{at + DriveModel::kObstacleGap - 0.5f, 0.0f};
      }
    }
    // Leaving the bay: wait for a car coming up the lane behind.
    if (s < shape.pullOutLength && std::fabs(pose.speed) < 2.0f && LaneBehindTaken(pose) && !obstacle_)
      obstacle_ = Obstacle{s + model_.bus.frontReach + DriveModel::kObstacleGap - 0.5f, 0.0f};
  }
  model_.replanWhenOffLine = replans_ < kMostReplans;
  const engine::Time& time = engine().time();
  const DriveCommand c = model_.Step(time.time, time.deltaTime, pose, statuses_, obstacle_ ? &*obstacle_ : nullptr);
  if (c.offLine) {
    ++replans_;
    if (!Plan()) EndRide(false, "lost the way and found no new one");
    return;
  }
  Steer(c.steer);
  lastTarget_ = c.target;
  lastStopDistance_ = c.toStop;
  Pedals(c.brake, c.throttle);
  if (c.arrived) {
    phase_ = Phase::Parked;
    parkedSince_ = time.time;
    return;
  }
  if (c.stuck) Tow();
  if (!c.heldByTraffic) {
    heldSince_ = -1;
    heldReported_ = false;
    return;
  }
  if (heldSince_ < 0) heldSince_ = time.time;
  if (!heldReported_ && time.time - heldSince_ > 20) {
    heldReported_ = true;
    std::string pad;
    if (const DriveModel::Crossing* c = model_.NextCrossing(model_.AlongPath(pose)))
      if (const CrossingPad* p = PadOf(*c)) pad = "; next " + p->Describe();
    engine().log().Warning("Autopilot: held up by " + (obstacleCar_ ? obstacleCar_->Describe() : obstacleName_) +
                           " for 20 s" + pad);
  }
  // A car that has held the bus this long is in a knot no rule undoes: the traffic takes it
  // off the street and puts another where the bus does not need the way.
  const double clearAfter = obstacleCar_ && obstacleCar_->WaitsForRule() ? clearRuledCarAfter : clearCarAfter;
  if (time.time - heldSince_ > clearAfter && time.time - lastCleared_ > clearCarAfter && obstacleCar_ &&
      obstacleCar_->object().activeInHierarchy()) {
    engine().log().Warning("Autopilot: " + obstacleCar_->Describe() + " taken off the street");
    lastCleared_ = time.time;
    obstacleCar_->GiveBack();
    obstacleCar_ = nullptr;
    obstacle_.reset();
  }
  if (time.time - heldSince_ > blockedAfter)
    EndRide(false, fmt::format("blocked by traffic for more than {:g} s ({})", blockedAfter, obstacleName_));
}

// Where on its way the bus was hit, so that the log tells which manoeuvre traffic catches it in.
void Autopilot::ReportCrash(const DrivePose& pose) {
  crashesSeen_ = bus_->crashCount;
  const float s = model_.AlongPath(pose);
  const BusMeasures& m = model_.bus;
  const float front = s + m.frontReach;
  const float rear = front - m.length;
  std::string where = "in its lane";
  if (s < shape.pullOutLength + m.length) where = "pulling out";
  else if (model_.path().stop - s < 25.0f) where = "pulling in";
  for (const DriveModel::Crossing& c : model_.crossings())
    if (front >= c.entryS && rear <= c.exitS) where = "on a crossing";
    else if (front < c.entryS && c.entryS - front < 12.0f && where == "in its lane") where = "short of a crossing";
  const PathPoint on = model_.path().At(s);
  const glm::vec3 at = bus_->transform().position();
  engine().log().Warning(fmt::format("Autopilot: crash {} {}, {:.1f} m/s at ({:.0f}, {:.0f}) heading ({:.2f}, {:.2f}), {:.1f} m right of its line, path {:.0f} of {:.0f} m, last seen ahead {}",
                                     crashesSeen_, where, pose.speed, at.x, at.z, pose.heading.x, pose.heading.z,
                                     glm::dot(pose.rearAxle - on.position, RightOf(on.direction)), s, model_.path().stop,
                                     obstacleName_.empty() ? "nothing" : obstacleName_));
}

// The pads of the crossings on the path, in the model's order (null where a crossing has none).
void Autopilot::FindPads() {
  std::vector<CrossingPad*> all;
  for (engine::SceneObject* o : engine().world().Objects())
    if (auto* pad = o->GetComponent<CrossingPad>(); pad && o->activeInHierarchy()) all.push_back(pad);
  pads_.clear();
  for (const DriveModel::Crossing& c : model_.crossings()) {
    CrossingPad* found = nullptr;
    for (CrossingPad* pad : all)
      if (glm::distance(Flat(pad->centre), Flat(c.centre)) < 1.0f) found = pad;
    pads_.emplace_back(found);
  }
}

CrossingPad* Autopilot::PadOf(const DriveModel::Crossing& c) const {
  const auto& all = model_.crossings();
  const auto i = static_cast<size_t>(&c - all.data());
  return i < pads_.size() ? pads_[i].get() : nullptr;
}

// True when a traffic car is on the crossing's pad.
bool Autopilot::CrossingTaken(const DriveModel::Crossing& c) {
  for (engine::Collider* other : engine().physics().OverlapSphere(c.centre + glm::vec3(0, 1, 0), 7.5f))
    if (CarAIController* car = CarAIController::Of(*other)) {
      // Only a car crossing counts: its middle over the pad, and not held at a zone's edge.
      const glm::vec3 d = car->transform().position() - c.centre;
      if (std::max(std::fabs(d.x), std::fabs(d.z)) > 5.5f || !car->CheckPointSearch) continue;
      obstacleCar_ = car;
      obstacleName_ = car->object().name() + " on a crossing";
      return true;
    }
  return false;
}

// True when a traffic car on the lane the bus pulls out into would be up to the bus before
// the bus is under way: near behind, or farther back and fast.
bool Autopilot::LaneBehindTaken(const DrivePose& pose) {
  const PathPoint lane = model_.path().At(model_.AlongPath(pose) + shape.pullOutLength);
  const glm::vec3 merge = lane.position - lane.direction * shape.pullOutLength;
  constexpr float kReach = 80.0f, kSeconds = 8.0f;
  for (engine::Collider* other : engine().physics().OverlapSphere(merge - lane.direction * (kReach * 0.5f) + glm::vec3(0, 1, 0), kReach * 0.5f + 5.0f))
    if (CarAIController* car = CarAIController::Of(*other)) {
      const glm::vec3 d = Flat(car->transform().position() - merge);
      const float behind = -glm::dot(d, lane.direction);
      const float beside = std::fabs(glm::dot(d, RightOf(lane.direction)));
      if (behind < -5.0f || behind > kReach || beside > 3.5f) continue;
      if (glm::dot(car->transform().forward(), lane.direction) < 0.7f) continue;
      const float v = static_cast<float>(car->kmh) / 3.6f;
      if (v > 0.8f && (behind < 15.0f || behind / v < kSeconds)) {
        obstacleCar_ = car;
        obstacleName_ = car->object().name() + " coming up behind";
        return true;
      }
    }
  return false;
}

// Whatever stands in the way of the bus's front along the path, or nothing. The body points
// along the path at its rear axle, so in a turn its front swings out past the line: the
// rays follow where the front's middle and corners will pass, not the line itself.
std::optional<Obstacle> Autopilot::LookAhead(float s) {
  const DrivePath& path = model_.path();
  const float frontReach = model_.bus.frontReach;
  const float v = std::max(0.0f, body_ ? glm::length(body_->velocity()) : 0.0f);
  const float look = std::clamp(v * v / (2.0f * kStopDeceleration) + 10.0f, 10.0f, 70.0f);
  const float step = 3.0f;
  engine::PhysicsWorld& physics = engine().physics();
  const engine::Transform& busRoot = bus_->transform();
  auto frontAt = [&](const PathPoint& p, float side) {
    return p.position + p.direction * frontReach + RightOf(p.direction) * side + glm::vec3(0, 1.0f, 0);
  };
  for (float d = 0; d < look; d += step) {
    const PathPoint a = path.At(s + d);
    const PathPoint b = path.At(s + d + step);
    if (b.s <= a.s) break;
    for (float side : {0.0f, -kBusHalfWidth, kBusHalfWidth}) {
      const glm::vec3 from = frontAt(a, side);
      const glm::vec3 ray = frontAt(b, side) - from;
      const float length = glm::length(ray);
      if (length < 1e-3f) continue;
      engine::RaycastHit hit;
      if (!physics.Raycast(from, ray / length, length, hit) || !hit.collider) continue;
      const engine::Transform& other = hit.collider->object().transform();
      if (&other == &busRoot || other.IsChildOf(busRoot)) continue;
      Obstacle found{a.s + (b.s - a.s) * hit.distance / length + frontReach, 0.0f};
      // A traffic car is followed at its speed along the way.
      CarAIController* car = CarAIController::Of(*hit.collider);
      if (car)
        if (const auto* body = car->GetComponent<engine::RigidBody>())
          found.speed = std::max(0.0f, glm::dot(body->velocity(), b.direction));
      obstacleCar_ = car;
      obstacleName_ = hit.collider->object().name();
      return found;
    }
  }
  return std::nullopt;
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
void Autopilot::Pedals(bool brake, float level) {
  engine::Engine& e = engine();
  if (brake) {
    if (held_ != PedalHeld::Brake && hub_->m_Brake) {
      if (auto at = TouchPoint(e, hub_->m_Brake->object())) {
        pedal_.Press(e, *at);
        held_ = PedalHeld::Brake;
      }
    }
    return;
  }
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
  if (held_ != PedalHeld::Brake) Pedals(true, 0);
  Steer(0);
  RideCompletedView* result = screens_->rideCompletedView;
  if (result && result->object().activeInHierarchy()) {
    ride_.stats = result->shownStats;
    ride_.net = result->addCoins;
    EndRide(true, "");
    return;
  }
  // Still no result: the bus stands short or long of the zone; drive the last metres again.
  if (engine().time().time - parkedSince_ > kParkPatience && replans_ < kMostReplans) {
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

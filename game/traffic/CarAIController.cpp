// The traffic car's physics step: wheels, speed, the drive decision with its
// three rays, and the flip check.
#include "game/traffic/CarAIController.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWheel.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayGroup.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/services/Log.h"
#include "game/ride/EntrySignal.h"
#include "game/traffic/CrossingPad.h"
#include "game/traffic/ObjectpoolingManager.h"
#include "game/traffic/StopScript.h"
#include "game/traffic/TrafficCounts.h"
#include "game/traffic/WaypointBehaviour.h"

namespace game {
namespace {

constexpr float kPi = 3.14f;          // the steering formula's own value
constexpr float kFollowGap = 2.5f;    // front bumper to the vehicle ahead when standing, m
constexpr float kLineGap = 0.5f;      // front bumper to the stop line when waiting, m
constexpr double kBackOffAfter = 3.0; // s held by the bus before backing off
constexpr int kBackOffKmh = 4;
constexpr float kClaimDeceleration = 6;
constexpr float kNoBus = 1e9f;  // m/s², the braking a refused crossing may ask

int Kmh(float metresPerSecond) { return static_cast<int>(metresPerSecond * 3.6f); }

}  // namespace

CarAIController* CarAIController::Of(const engine::Collider& collider) {
  if (auto* car = collider.GetComponent<CarAIController>()) return car;
  if (const engine::RigidBody* body = collider.attachedRigidbody()) return body->GetComponent<CarAIController>();
  return nullptr;
}

float CarAIController::SteerTowards(glm::vec3 local) {
  const float length = glm::length(local);
  if (length < 1e-4f) return 0;
  return std::asin(std::clamp(local.x / length, -1.0f, 1.0f)) * 180.0f / kPi;
}

float CarAIController::RayLength(int speedKmh) const {
  return distanceFromObjects + static_cast<float>(speedKmh * speedKmh) / 100.0f;
}

void CarAIController::OnEnable() {
  body_ = GetComponent<engine::RigidBody>();
  lastTime_ = -1;
  // A routine ends with its object; a car taken from the pool starts a new check.
  flipOverCheck = false;
  heldByBusSince_ = -1;
}

void CarAIController::OnDisable() {
  SetBrakeLamps(false);
  LeavePad();
  // Gone from the street without leaving the approach's volume: it must not be told its lights.
  if (EntrySignal* s = insideSignal.get()) s->Forget(this);
  insideSignal = nullptr;
}

void CarAIController::ResetForPlacement() {
  LeavePad();
  padAhead = nullptr;
  padRefused_ = false;
  if (EntrySignal* s = insideSignal.get()) s->Forget(this);
  insideSignal = nullptr;
  currentSignal = SignalStatus::GreenLight;
  signalAhead = nullptr;
  zoneAhead = nullptr;
  CheckPointSearch = true;
  kmh = 0;
  steerAngle = 0;
  heldByBusSince_ = -1;
  onPadSince_ = -1;
  stuckSince_ = -1;
  waitingForRule_ = false;
  lastTime_ = -1;
  if (body_ || (body_ = GetComponent<engine::RigidBody>())) {
    body_->SetVelocity({0, 0, 0});
    body_->SetAngularVelocity({0, 0, 0});
  }
  SetTorques(0, 0);
  Turn(0);
}

void CarAIController::SetPadAhead(CrossingPad* pad, glm::vec3 entry) {
  // The pad behind lets the car go itself once it has driven off it.
  padAhead = pad;
  padEntry = entry;
}

void CarAIController::LeavePad() {
  if (CrossingPad* pad = padAhead.get()) pad->Release(*this);
}

void CarAIController::SetTorques(float drive, float brake) {
  for (engine::PhysicsWheel* w : {frontLeftCollider, frontRightCollider})
    if (w) w->motorTorque = drive;
  for (engine::PhysicsWheel* w : {frontLeftCollider, frontRightCollider, rearLeftCollider, rearRightCollider})
    if (w) w->brakeTorque = brake;
  SetBrakeLamps(brake > 0);
}

void CarAIController::SetSpeed(int limit) {
  if (limit < kmh) SetTorques(0, breaking);
  else if (kmh < limit) SetTorques(acceleration, 0);
}

void CarAIController::Reverse() {
  if (speedLimit < kmh) SetTorques(0, breaking);
  else if (kmh < speedLimit) SetTorques(-acceleration, 0);
}

// Backing up is blind: with the bus close behind the car stands instead.
void CarAIController::ReverseUnlessBusBehind() {
  const glm::vec3 back = -transform().forward();
  const float halfLength = frontCheck ? glm::dot(frontCheck->position() - transform().position(), -back) : 2.5f;
  if (BusOnTheWay(transform().position() + back * halfLength, back, 6.0f) < kNoBus) {
    SetTorques(0, breaking);
  } else {
    Reverse();
    reversing_ = true;
  }
}

void CarAIController::Turn(float angle) {
  const float a = std::clamp(angle, -maxSteerAngle, maxSteerAngle);
  if (frontLeftCollider) frontLeftCollider->steerAngle = a;
  if (frontRightCollider) frontRightCollider->steerAngle = a;
}

void CarAIController::SetBrakeLamps(bool on) {
  if (on == lampsLit_ || !brakeLights) return;
  lampsLit_ = on;
  if (on) brakeLights->EnableKeyword(EntrySignal::kEmission);
  else brakeLights->DisableKeyword(EntrySignal::kEmission);
}

void CarAIController::MoveWheelMeshes() {
  auto place = [](engine::PhysicsWheel* wheel, engine::Transform* mesh) {
    if (!wheel || !mesh) return;
    glm::vec3 p;
    glm::quat q;
    wheel->GetWorldPose(p, q);
    mesh->SetPositionAndRotation(p, q);
  };
  place(frontRightCollider, frontRight);
  place(frontLeftCollider, frontLeft);
  place(rearRightCollider, rearRight);
  place(rearLeftCollider, rearLeft);
}

// Distance moved over game time since the last step: the same on any machine.
void CarAIController::MeasureSpeed() {
  const double now = engine().time().time;
  const glm::vec3 here = transform().position();
  if (lastTime_ >= 0 && now > lastTime_)
    kmh = Kmh(glm::distance(here, lastPos) / static_cast<float>(now - lastTime_));
  lastPos = here;
  lastTime_ = now;
}

void CarAIController::OnPhysicsStep() {
  MoveWheelMeshes();
  MeasureSpeed();
  Drive();
  if (Stuck()) return;
  if (despawnForFlippingOver && !flipOverCheck) {
    flipOverCheck = true;
    StartRoutine(FlipCheck());
  }
}

CarAIController::Seen CarAIController::Look(engine::Transform* origin, glm::vec3 direction, float length,
                                            float& distance, glm::vec3& hitOrigin) {
  if (!origin) return Seen::Nothing;
  engine::RaycastHit hit;
  if (!engine().physics().Raycast(origin->position(), direction, length, hit, seenLayers) || !hit.collider)
    return Seen::Nothing;
  const engine::SceneObject& other = hit.collider->object();
  if (&other == &object() || other.transform().IsChildOf(transform())) return Seen::Nothing;
  distance = hit.distance;
  hitOrigin = other.transform().position();
  if (other.CompareTag(EntrySignal::kBusTag)) {
    busHeading_ = other.transform().forward();
    return Seen::Bus;
  }
  if (other.CompareTag(EntrySignal::kCarTag)) {
    aheadCar_ = CarAIController::Of(*hit.collider);
    return Seen::Vehicle;
  }
  return Seen::Other;
}

// The bus's body from its front and rear shells, once per bus.
void CarAIController::MeasureBusBody() {
  measuredBus_ = playerBus;
  const engine::SceneObject& bus = playerBus->object();
  auto end = [&](const char* name, float sign, float& out) {
    const engine::SceneObject* shell = bus.Find(name);
    const auto* box = shell ? shell->GetComponent<engine::BoxCollider>() : nullptr;
    if (!box) return;
    out = shell->transform().localPosition.z + box->center.z + sign * box->size.z * 0.5f;
    busHalfWidth_ = std::max(busHalfWidth_, box->size.x * 0.5f);
  };
  end("colliderFront", 1.0f, busFront_);
  end("colliderRear", -1.0f, busRear_);
}

// How far along `direction` the car's front (its middle and both corners), or the edge at
// `front`, would meet the bus's body, with half a metre to spare; beyond `reach`: infinity.
float CarAIController::BusOnTheWay(glm::vec3 direction, float reach) {
  if (!frontCheck) return kNoBus;
  return BusOnTheWay(frontCheck->position(), direction, reach);
}

float CarAIController::BusOnTheWay(glm::vec3 front, glm::vec3 direction, float reach) {
  if (!playerBus || !frontCheck || !playerBus->object().activeInHierarchy()) return kNoBus;
  const glm::vec3 busAt = playerBus->position();
  if (glm::distance(front, busAt) > reach + 12.0f) return kNoBus;
  if (measuredBus_ != playerBus) MeasureBusBody();
  const glm::vec3 side{direction.z, 0.0f, -direction.x};
  const float halfCar = rightCheck ? glm::length(rightCheck->position() - frontCheck->position()) + 0.1f : 1.0f;
  for (float t = 0; t <= reach; t += 0.75f)
    for (float across : {0.0f, -halfCar, halfCar}) {
      const glm::vec3 local = playerBus->InverseTransformPoint(front + direction * t + side * across);
      if (std::fabs(local.x) < busHalfWidth_ + 0.5f && local.z < busFront_ + 0.5f && local.z > busRear_ - 0.5f) return t;
    }
  return kNoBus;
}

// True when the light or the stop zone ahead closes the line `toLine` metres ahead.
bool CarAIController::RuleCloses(float toLine) const {
  const float v = static_cast<float>(kmh) / 3.6f;
  if (const EntrySignal* s = signalAhead.get()) {
    if (s->currentStatus == SignalStatus::RedLight) return toLine > -kLineGap;
    // On yellow only a car that can still stop comfortably stops.
    if (s->currentStatus == SignalStatus::YellowLight) return toLine > 0 && v * v / (2 * comfortableDeceleration) < toLine;
    return false;
  }
  if (const StopScript* z = zoneAhead.get()) return z->stop && toLine > -kLineGap;
  return false;
}

// Asks for the crossing ahead once the car is near enough to need it and the line is open;
// false while the pad is another's.
bool CarAIController::MayCross() {
  CrossingPad* pad = padAhead.get();
  if (!pad || !frontCheck) return true;
  if (pad->HeldBy(*this)) return true;
  const glm::vec3 forward = transform().forward();
  const glm::vec3 front = frontCheck->position();
  const float toPad = glm::dot(padEntry - front, forward);
  if (toPad < -1.0f) {
    pad->Occupy(*this, padEntry, forward);  // on it already: it clears the pad first
    return true;
  }
  const float v = static_cast<float>(kmh) / 3.6f;
  const float toLine = glm::dot(holdLine - front, forward) - kLineGap;
  // Asked no sooner than a firm stop at the line needs: a claim held from far off keeps the
  // other lanes waiting for nothing.
  if (std::min(toLine, toPad) > v * v / (2 * kClaimDeceleration) + 4.0f) return true;  // not near yet
  if (RuleCloses(toLine)) return true;  // held anyway; asks once the line opens
  return pad->Claim(*this, padEntry, forward, false);
}

// The speed that still stops the car where it must stop ahead on its lane (km/h): a closed
// line, or short of a crossing that is not its own; a crossing is come up to and crossed slowly.
int CarAIController::HoldSpeed(int target) {
  lineHolds_ = false;
  if (!frontCheck) return target;
  const glm::vec3 forward = transform().forward();
  const glm::vec3 front = frontCheck->position();
  const float toLine = glm::dot(holdLine - front, forward) - kLineGap;
  float d = toLine;
  bool closed = RuleCloses(toLine);
  if (!closed && padRefused_) {
    // Short of the stop line when it is still ahead: a bus turning in sweeps the lane beyond it.
    closed = true;
    if (toLine <= -kLineGap) d = glm::dot(padEntry - front, forward) - kLineGap;
  }
  int allowed = target;
  if (padAhead) {
    const float toPad = glm::dot(padEntry - front, forward);
    const float vc = static_cast<float>(crossingKmh) / 3.6f;
    if (toPad > -2.0f * padAhead->halfSize)
      allowed = std::min(allowed, Kmh(std::sqrt(vc * vc + 2.0f * comfortableDeceleration * std::max(0.0f, toPad))));
  }
  // Hard turns are taken slowly: at the speed limit the car slides wide or rolls over.
  if (std::fabs(steerAngle) > 15.0f) allowed = std::min(allowed, turningKmh);
  if (closed) {
    allowed = std::min(allowed, Kmh(std::sqrt(2.0f * comfortableDeceleration * std::max(0.0f, d))));
    lineHolds_ = allowed < target;
  }
  return std::min(target, allowed);
}

void CarAIController::Drive() {
  if (currentSignal == SignalStatus::RedLight) {
    // The drive torque stays; the brakes beat it.
    for (engine::PhysicsWheel* w : {frontLeftCollider, frontRightCollider, rearLeftCollider, rearRightCollider})
      if (w) w->brakeTorque = breaking;
    SetBrakeLamps(true);
    return;
  }
  if (!CheckPointSearch || !isCarControlledByAI) return;
  if (nextCheckpoint) steerAngle = SteerTowards(transform().InverseTransformPoint(nextCheckpoint->position()));
  maxDistance = RayLength(kmh);
  padRefused_ = !MayCross();
  // The rays look where the front wheels point: a turning car sees what it turns into.
  const glm::vec3 straight = frontCheck ? frontCheck->forward() : transform().forward();
  const float wheels = glm::radians(std::clamp(steerAngle, -maxSteerAngle, maxSteerAngle));
  const glm::vec3 side{straight.z, 0.0f, -straight.x};
  const glm::vec3 ahead = glm::normalize(straight * std::cos(wheels) + side * std::sin(wheels));
  float frontAt = 0, rightAt = 0, leftAt = 0;
  aheadCar_ = nullptr;
  glm::vec3 frontOrigin{0.0f}, unused{0.0f};
  // Vehicles are looked for as far as a comfortable stop behind them takes: at speed the
  // rays alone end short of it and the car meets the queue braking hard. The front ray is
  // cast last, so what it sees is the car ahead.
  const float v = static_cast<float>(kmh) / 3.6f;
  const float followReach = std::max(maxDistance, v * v / (2 * comfortableDeceleration) + kFollowGap + 3.0f);
  auto look = [&](engine::Transform* origin, float& at, glm::vec3& hitOrigin) {
    const Seen seen = Look(origin, ahead, followReach, at, hitOrigin);
    return seen == Seen::Other && at > maxDistance ? Seen::Nothing : seen;
  };
  // The three parallel rays share one walk of the broadphase.
  glm::vec3 origins[3];
  size_t rays = 0;
  for (const engine::Transform* o : {frontCheck, rightCheck, leftCheck})
    if (o) origins[rays++] = o->position();
  const engine::RayGroup group(engine().physics(), std::span<const glm::vec3>(origins, rays), ahead, followReach);
  const Seen right = look(rightCheck, rightAt, unused);
  const Seen left = look(leftCheck, leftAt, unused);
  const Seen front = look(frontCheck, frontAt, frontOrigin);
  isObjectInFront = front != Seen::Nothing;
  isObjectOnRight = right != Seen::Nothing;
  isObjectOnLeft = left != Seen::Nothing;

  // A vehicle or the bus that any ray sees is waited behind rather than driven round or
  // into: a corner clipped is a crash as much as a nose.
  Seen nearest = Seen::Nothing;
  float nearestAt = 0;
  for (const auto& [seen, at] : {std::pair{front, frontAt}, std::pair{right, rightAt}, std::pair{left, leftAt}})
    if ((seen == Seen::Vehicle || seen == Seen::Bus) && (nearest == Seen::Nothing || at < nearestAt)) {
      nearest = seen;
      nearestAt = at;
    }
  const float busAt = BusOnTheWay(ahead, followReach);
  if (busAt < kNoBus && (nearest == Seen::Nothing || busAt < nearestAt)) {
    nearest = Seen::Bus;
    nearestAt = busAt;
    busHeading_ = playerBus->forward();
  }
  const bool vehicleAhead = nearest != Seen::Nothing;
  // Behind the bus or beside its way a car waits; only one the bus faces makes room for it.
  const bool busInTheWay = nearest == Seen::Bus && glm::dot(busHeading_, transform().forward()) < -0.5f;
  if (busInTheWay && kmh == 0) {
    const double now = engine().time().time;
    if (heldByBusSince_ < 0) heldByBusSince_ = now;
    if (now - heldByBusSince_ > kBackOffAfter) {
      // Face to face with a bus that waits too: make room at walking pace.
      if (kmh < kBackOffKmh) SetTorques(-acceleration, 0);
      else SetTorques(0, breaking);
      Turn(0);
      return;
    }
  } else if (!busInTheWay) {
    heldByBusSince_ = -1;
  }
  waitingForRule_ = false;
  reversing_ = false;
  if (vehicleAhead) {
    // Held or following; a car that waits for no rule is waited behind too (driving round it
    // takes the oncoming lane), until one of them leaves the street as stuck.
    const float room = std::max(0.0f, nearestAt - kFollowGap);
    const int free = std::min(speedLimit + recklessnessThreshold, Kmh(std::sqrt(2.0f * comfortableDeceleration * room)));
    const int target = HoldSpeed(free);
    // A queue at a light waits; two cars that wait on each other do not wait for ever.
    waitingForRule_ = lineHolds_ || (aheadCar_ && aheadCar_->waitingForRule_);
    // At the speed wanted it rolls: a torque left from before (a stop zone's, say) would
    // carry it into what it follows.
    if (target == 0 && kmh == 0) SetTorques(0, breaking);
    else if (target == kmh) SetTorques(0, 0);
    else SetSpeed(target);
  } else if (isObjectInFront) {
    if (glm::distance(frontOrigin, transform().position()) < 0.5f) ReverseUnlessBusBehind();
    else if (!isObjectOnRight) steerAngle = 10;
    else if (isObjectOnLeft) ReverseUnlessBusBehind();
    else steerAngle = -10;
  } else {
    int target = speedLimit + recklessnessThreshold;
    if (speedLimit == 0) target = 0;
    else if (target == 0) target = speedLimit;
    target = HoldSpeed(target);
    waitingForRule_ = lineHolds_;
    if (target == 0 && kmh == 0) SetTorques(0, breaking);  // stand, not creep
    else SetSpeed(target);
  }
  // Speed is measured without a sign: a car still rolling back from a reverse it no longer
  // wants would read as driving on. It brakes that off.
  if (!reversing_ && body_ && glm::dot(body_->velocity(), transform().forward()) < -0.3f) SetTorques(0, breaking);
  Turn(steerAngle);
}

// A car that has stood for no light or zone for long (a knot of cars no rule undoes) goes back
// to the pool and is replaced near the bus.
bool CarAIController::Stuck() {
  const double at = engine().time().time;
  // Standing on a crossing it holds keeps every other way over it shut, whatever the car
  // waits for: after a while it leaves the street rather than knot the junction.
  CrossingPad* pad = padAhead.get();
  if (kmh == 0 && pad && frontCheck && pad->HeldBy(*this) &&
      glm::dot(padEntry - frontCheck->position(), transform().forward()) < -0.5f) {
    if (onPadSince_ < 0) onPadSince_ = at;
    if (at - onPadSince_ > leaveCrossingAfter) {
      onPadSince_ = -1;
      engine().log().Info("Drovan car standing on a crossing given back: " + Describe());
      GiveBack();
      return true;
    }
  } else {
    onPadSince_ = -1;
  }
  const bool ruled = currentSignal == SignalStatus::RedLight || !CheckPointSearch || waitingForRule_;
  if (kmh > 0 || ruled) {
    stuckSince_ = -1;
    return false;
  }
  const double now = engine().time().time;
  if (stuckSince_ < 0) stuckSince_ = now;
  if (now - stuckSince_ < giveUpAfter) return false;
  stuckSince_ = -1;
  engine().log().Info("Drovan stuck car given back: " + Describe());
  GiveBack();
  return true;
}

void CarAIController::GiveBack() {
  ++TrafficCounts::totals().returned;
  if (ObjectpoolingManager* pool = ObjectpoolingManager::Instance) pool->ReturnTopool(object());
  if (WaypointBehaviour::SpawnVehicle.HasListeners()) WaypointBehaviour::SpawnVehicle.Raise();
}

bool CarAIController::LyingOver() const {
  const glm::quat q = transform().rotation();
  const glm::vec3 up = q * glm::vec3(0, 1, 0);
  const glm::vec3 right = q * glm::vec3(1, 0, 0);
  const float roll = glm::degrees(std::atan2(-right.y, up.y));
  return roll > 30.0f || roll < -30.0f;
}

engine::Routine CarAIController::FlipCheck() {
  if (!LyingOver()) {
    co_await engine::WaitSeconds(10);
  } else {
    bool spared = false;
    for (int check = 0; check < 10 && !spared; ++check) {
      if (!LyingOver()) {
        spared = true;
        break;
      }
      co_await engine::WaitSeconds(1);
    }
    if (!spared) {
      ++TrafficCounts::totals().flipped;
      if (ObjectpoolingManager* pool = ObjectpoolingManager::Instance) pool->ReturnTopool(object());
      co_await engine::WaitSeconds(10);
    }
  }
  flipOverCheck = false;
  co_await engine::NextFrame();
}

void CarAIController::OnCollisionEnter(engine::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag(EntrySignal::kBusTag)) return;
  ++TrafficCounts::totals().busCarCrashes;
  const glm::vec3 p = transform().position();
  // Where the car stood towards its crossing tells which rule let it meet the bus.
  std::string pad = "no crossing ahead";
  if (const CrossingPad* c = padAhead.get())
    pad = fmt::format("crossing at ({:.0f}, {:.0f}) {}, {:.1f} m to its edge", c->centre.x, c->centre.z,
                      c->HeldBy(*this) ? "its own" : padRefused_ ? "refused" : "not asked",
                      glm::dot(padEntry - p, transform().forward()));
  engine().log().Info(fmt::format("Drovan bus-car crash: {} at {} km/h, ray {}, bus side {}, at ({:.0f}, {:.0f}), {}; {}",
                                  object().name(), kmh, isObjectInFront ? "blocked" : "clear",
                                  collision.gameObject->name(), p.x, p.z, pad, Describe()));
}

std::string CarAIController::Describe() const {
  const glm::vec3 p = transform().position();
  const char* signal = currentSignal == SignalStatus::RedLight ? "red" : currentSignal == SignalStatus::YellowLight ? "yellow" : "green";
  return fmt::format("{} at ({:.0f}, {:.0f}) {} km/h of {}, {}{}{}{} light {}, zone {}, next {}", object().name(), p.x, p.z, kmh,
                     speedLimit, CheckPointSearch ? "searching" : "held", isObjectInFront ? ", front blocked" : "",
                     isObjectOnLeft ? ", left blocked" : "", isObjectOnRight ? ", right blocked" : "", signal,
                     zoneAhead ? (zoneAhead->stop ? "closed" : "open") : "none",
                     nextCheckpoint ? nextCheckpoint->object().name() : "none");
}

bool CarAIController::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name == "currentSignal") out = static_cast<double>(static_cast<int>(currentSignal));
  else if (name == "kmh") out = static_cast<double>(kmh);
  else if (name == "speedLimit") out = static_cast<double>(speedLimit);
  else if (name == "steerAngle") out = static_cast<double>(steerAngle);
  else if (name == "CheckPointSearch") out = CheckPointSearch;
  else if (name == "selfTag") out = selfTag;
  else return false;
  return true;
}

}  // namespace game

// A checkpoint-driven traffic car: every physics step it steers its front
// wheels towards its next checkpoint, holds its speed limit, looks ahead
// with three rays (dodging what stands in the way, waiting behind other
// vehicles and the bus), brakes for red lights and closed stop zones, and is
// given back to the pool when it has lain on its side for ten seconds.
#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsLayers.h"
#include "game/core/Enums.h"

namespace engine {
class Collider;
class Material;
class PhysicsWheel;
class RigidBody;
class Transform;
}  // namespace engine

namespace game {

class EntrySignal;
class CrossingPad;
class StopScript;

class CarAIController : public engine::Component {
 public:
  std::string selfTag;  // the pool kind the car belongs to
  engine::Transform* frontRight = nullptr;  // wheel meshes
  engine::Transform* frontLeft = nullptr;
  engine::Transform* rearRight = nullptr;
  engine::Transform* rearLeft = nullptr;
  engine::PhysicsWheel* frontRightCollider = nullptr;
  engine::PhysicsWheel* frontLeftCollider = nullptr;
  engine::PhysicsWheel* rearRightCollider = nullptr;
  engine::PhysicsWheel* rearLeftCollider = nullptr;
  engine::Transform* nextCheckpoint = nullptr;  // the checkpoint the car drives to
  engine::Transform* leftCheck = nullptr;       // ray origins; every ray points where frontCheck faces
  engine::Transform* rightCheck = nullptr;
  engine::Transform* frontCheck = nullptr;
  bool CheckPointSearch = true;   // the car steers and holds its speed
  bool isCarControlledByAI = true;
  engine::LayerMask seenLayers;   // what the rays see
  int kmh = 0;                    // measured speed, km/h
  int speedLimit = 0;             // target speed, km/h
  float distanceFromObjects = 2;  // base ray length, m
  int recklessnessThreshold = 0;  // km/h over the limit on a clear road
  bool despawnForFlippingOver = true;
  bool taxiMode = false;
  float acceleration = 100;  // front-wheel drive torque, N·m
  float breaking = 1000;     // brake torque, N·m
  glm::vec3 lastPos{0.0f};
  float steerAngle = 0;      // degrees, this step
  bool flipOverCheck = false;
  float maxDistance = 0;     // ray length this step
  bool isObjectInFront = false;
  bool isObjectOnRight = false;
  bool isObjectOnLeft = false;
  SignalStatus currentSignal = SignalStatus::GreenLight;  // the last light received

  // Beyond the checkpoint rules: the lamps lit while braking, the most the front
  // wheels turn, and the line the car must stop at while it is closed (the next
  // signal's stop line or stop zone on its lane, set by the road markers).
  std::shared_ptr<engine::Material> brakeLights;
  float maxSteerAngle = 40;  // degrees
  float comfortableDeceleration = 4;  // m/s², planned stops at lines and behind vehicles
  double giveUpAfter = 30; // s standing for no light or zone before the car goes back to the pool
  double leaveCrossingAfter = 10;  // s standing on a crossing it holds before it goes back to the pool
  engine::Ref<EntrySignal> signalAhead;
  engine::Ref<EntrySignal> insideSignal;  // the approach whose volume it was last told it is in
  engine::Ref<StopScript> zoneAhead;
  glm::vec3 holdLine{0.0f};  // where the front bumper stops while the way is closed
  // The crossing pad the lane leads onto and where the lane meets it: the car drives onto
  // it only when the pad is handed to it, and comes up to it no faster than crossingKmh.
  engine::Ref<CrossingPad> padAhead;
  glm::vec3 padEntry{0.0f};
  int crossingKmh = 30;
  // The bus, as the spawner places the car: its body is looked for along the car's way
  // besides what the rays see (they pass beside a body that sticks into the lane).
  engine::Transform* playerBus = nullptr;
  int turningKmh = 20;  // the most while the wheels are turned far

  // Told by the road markers: the crossing ahead on the lane (a claim on another one ends).
  void SetPadAhead(CrossingPad* pad, glm::vec3 entry);
  // Stores the light the car must obey.
  void OnSignal(SignalStatus signal) { currentSignal = signal; }
  // Brakes when over the limit, drives forward when under it.
  void SetSpeed(int limit);
  // As SetSpeed, but driving backwards.
  void Reverse();
  // Turns both front wheels (limited to maxSteerAngle).
  void Turn(float angle);
  // Leaves the street: back to the pool, and the spawner asked for a car in its place.
  void GiveBack();
  // Clears the state a car must not carry into its next placement: lights, hold, speed.
  void ResetForPlacement();

  // The car a collider belongs to: on the collider's own object, else on its
  // body's object (a car's shell may sit on a child); null for anything else.
  static CarAIController* Of(const engine::Collider& collider);
  // The steering angle towards a point given in the car's own frame (degrees, right positive).
  static float SteerTowards(glm::vec3 local);
  // Standing for a light, a stop zone or a crossing that is another's (itself or the car ahead).
  bool WaitsForRule() const { return waitingForRule_ || currentSignal == SignalStatus::RedLight || !CheckPointSearch; }
  // One line of what the car is doing, for the log.
  std::string Describe() const;
  // Ray length at a speed (km/h).
  float RayLength(int speedKmh) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnPhysicsStep() override;
  void OnCollisionEnter(engine::Collision& collision) override;
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;

 private:
  enum class Seen { Nothing, Vehicle, Bus, Other };
  void MoveWheelMeshes();
  void MeasureSpeed();
  void Drive();
  Seen Look(engine::Transform* origin, glm::vec3 direction, float length, float& distance, glm::vec3& hitOrigin);
  int HoldSpeed(int target);
  bool RuleCloses(float toLine) const;
  bool MayCross();
  void LeavePad();
  void SetBrakeLamps(bool on);
  void SetTorques(float drive, float brake);
  engine::Routine FlipCheck();
  bool LyingOver() const;

  bool Stuck();
  float BusOnTheWay(glm::vec3 direction, float reach);
  float BusOnTheWay(glm::vec3 front, glm::vec3 direction, float reach);
  void ReverseUnlessBusBehind();
  void MeasureBusBody();

  engine::RigidBody* body_ = nullptr;
  bool waitingForRule_ = false;  // standing for a light or a zone, or behind a car that is
  bool padRefused_ = false;      // the crossing ahead is another's this step
  bool reversing_ = false;       // backing up this step
  bool lineHolds_ = false;       // a closed line or a refused crossing slows the car this step
  CarAIController* aheadCar_ = nullptr;  // the car the front ray saw this step
  double stuckSince_ = -1;       // standing, for no rule at all
  double onPadSince_ = -1;       // standing on the crossing it holds
  double lastTime_ = -1;
  bool lampsLit_ = false;
  double heldByBusSince_ = -1;
  glm::vec3 busHeading_{0.0f};  // the bus's heading when the front ray last saw it
  const engine::Transform* measuredBus_ = nullptr;
  float busFront_ = 6.0f, busRear_ = -6.0f, busHalfWidth_ = 1.3f;  // the bus's body in its own frame
};

}  // namespace game

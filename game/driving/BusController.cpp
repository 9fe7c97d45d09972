/*
 * Drives the bus in two stages. Handlers on the hub's channels only record what is asked (throttle
 * direction, steering, brake, gear), and each physics step turns that state into wheel torques,
 * steering angles and brake lights. The first frame loads the tuning values, then the saved look,
 * then the upgrades, which scale what was loaded. Burning fuel brings back whether the tank is
 * empty, and the throttle handler refuses to drive while it is. Each rendered frame only moves the
 * wheel meshes, unless keyboard input is switched on.
 */
#include "game/driving/BusController.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWheel.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/services/Haptics.h"
#include "engine/services/Log.h"
#include "game/data/MainDataManager.h"
#include "game/driving/ControllManager.h"
#include "game/driving/SideBlinkers.h"
#include "game/driving/SteeringReach.h"
#include "game/presentation/AudioManager.h"
#include "game/traffic/WaypointBehaviour.h"

namespace game {
namespace {
constexpr const char* kEmission = "_EMISSION";
void Lamp(const std::shared_ptr<engine::Material>& m, bool on) {
  if (!m) return;
  if (on)
    m->EnableKeyword(kEmission);
  else
    m->DisableKeyword(kEmission);
}
}  // namespace

// The object itself is the key for each listener, so a channel added here needs its Remove in
// OnDisable; otherwise a disabled bus would go on receiving commands.
void BusController::OnEnable() {
  ControllManager::Acceleration.Add(this, [this](float l, bool s) { Acceleration(l, s); });
  ControllManager::Brake.Add(this, [this] { Brake(); });
  ControllManager::BrakeLevel.Add(this, [this](float l) { BrakePressure(l); });
  ControllManager::SteeringInput.Add(this, [this](float v) { Steering(v); });
  ControllManager::GearStatus.Add(this, [this](const std::string& g) { GearShift(g); });
  ControllManager::GetTowService.Add(this, [this] { TowService(); });
  ControllManager::EngineStatus.Add(this, [this](bool on) { StartEngineNoise(on); });
  ControllManager::TurnOnHeadLights.Add(this, [this](bool on) { HeadLights(on); });
  SideBlinkers::GetLeftIndicator.Add(this, [this](bool on) { LeftIndicator(on); });
  SideBlinkers::GetRightIndicator.Add(this, [this](bool on) { RightIndicator(on); });
}

void BusController::OnDisable() {
  ControllManager::Acceleration.Remove(this);
  ControllManager::Brake.Remove(this);
  ControllManager::BrakeLevel.Remove(this);
  ControllManager::SteeringInput.Remove(this);
  ControllManager::GearStatus.Remove(this);
  ControllManager::GetTowService.Remove(this);
  ControllManager::EngineStatus.Remove(this);
  ControllManager::TurnOnHeadLights.Remove(this);
  SideBlinkers::GetLeftIndicator.Remove(this);
  SideBlinkers::GetRightIndicator.Remove(this);
}

// Works on copies because the ride changes some of them: the throttle overwrites accelerationForce
// and the upgrades scale brakeForce, while the container keeps its own figures. Without a
// container the defaults from the class stay.
void BusController::SetValues() {
  if (!GetBusData) return;
  accelerationForce = GetBusData->acceleration;
  brakeForce = GetBusData->brakeForce;
  m_SteeringAngle = GetBusData->steeringAngle;
  maxSpeed = GetBusData->maxSpeed;
  turnSpeed = GetBusData->turnSpeed;
  reverseSpeedMultiplier = GetBusData->reverseMultiplier;
  fuelComsuptionRate = GetBusData->fuelComsuptionRate;
}

void BusController::OnFirstFrame() {
  // Must come first: the range raised below and the brake upgrade both use the values loaded here.
  SetValues();
  engineNoise = GetComponent<engine::AudioSource>();
  if (SetRange_Acc_Steering.HasListeners()) SetRange_Acc_Steering.Raise(m_SteeringAngle, accelerationForce);
  if (StartNavigation.HasListeners()) StartNavigation.Raise(transform());
  rb = GetComponent<engine::RigidBody>();
  gearState = GearState::Drive;
  SetLastSavedVisual();
  // Multiplies brakes and wheels in place, so a second call would apply the upgrades twice.
  ApplyUpgrades();
  crashCount = 0;
}

void BusController::SetLastSavedVisual() {
  const MainDataManager* store = MainDataManager::instance;
  if (!GetBusData || !store) return;
  const auto& buses = store->mainDataModel.busCustomizationData;
  const int index = GetBusData->BusIndex;
  if (index < 0 || static_cast<size_t>(index) >= buses.size()) return;
  const BusCustomizationData& saved = buses[index];
  // The saved choices go into the container even when an index is out of range; the painting below
  // then skips that part and its material keeps its present look.
  GetBusData->selectedColor = saved.selectedColor;
  GetBusData->selectedRim = saved.selectedRim;
  GetBusData->selectedSticker = saved.selectedSticker;
  auto valid = [](int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; };
  if (bodyMaterial && valid(saved.selectedColor, GetBusData->busColors.size()))
    bodyMaterial->color = GetBusData->busColors[saved.selectedColor].colorCode;
  if (rimMaterial && valid(saved.selectedRim, GetBusData->wheelRims.size()))
    rimMaterial->mainTexture = &GetBusData->wheelRims[saved.selectedRim].sprite;
  if (stickerMaterial && valid(saved.selectedSticker, GetBusData->stickers.size()))
    stickerMaterial->mainTexture = &GetBusData->stickers[saved.selectedSticker].sprite;
}

void BusController::ApplyUpgrades() {
  const MainDataManager* store = MainDataManager::instance;
  if (GetBusData && store) {
    const auto& buses = store->mainDataModel.busCustomizationData;
    const int index = GetBusData->BusIndex;
    if (index >= 0 && static_cast<size_t>(index) < buses.size())
      upgrades = HandlingScaleFor(*GetBusData, buses[static_cast<size_t>(index)]);
  }
  // Brakes can be scaled once because brakeForce is not set again during the ride. The drive
  // multiplier is applied in each physics step instead, since every throttle command replaces
  // accelerationForce.
  brakeForce *= upgrades.brakeTorque;
  for (engine::PhysicsWheel* w :
       {frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel, rearLeftWheel2, rearRightWheel2}) {
    if (!w) continue;
    w->rollInfluence *= upgrades.rollInfluence;
    w->sidewaysFriction *= upgrades.sidewaysGrip;
    w->suspensionDamper *= upgrades.damping;
  }
}

// The torque is given to each driven wheel in full, not shared out, so a second rear axle doubles
// the total. That axle counts as present when its right wheel is set.
void BusController::SetDrive(float torque) {
  driveTorque_ = torque;
  for (engine::PhysicsWheel* w : {rearLeftWheel, rearRightWheel})
    if (w) w->motorTorque = torque;
  if (rearRightWheel2) {
    if (rearLeftWheel2) rearLeftWheel2->motorTorque = torque;
    rearRightWheel2->motorTorque = torque;
  }
}

// Brakes act on the rear wheels only, with the same test for a second axle as SetDrive.
void BusController::SetBrakes(float torque) {
  for (engine::PhysicsWheel* w : {rearLeftWheel, rearRightWheel})
    if (w) w->brakeTorque = torque;
  if (rearRightWheel2) {
    if (rearLeftWheel2) rearLeftWheel2->brakeTorque = torque;
    rearRightWheel2->brakeTorque = torque;
  }
}

// Counts the torque of one wheel, and reverse burns like forward because of fabs. At 1000 N·m,
// rate 5 and a 0.02 s step the burn is 1000 * 5 * 0.0001 * 0.02 = 0.01 units.
void BusController::BurnFuel(float torque) {
  // The tank is asked again while it is empty, so refuelling lets the bus drive on.
  const float burn = std::fabs(torque) * fuelComsuptionRate * kFuelPerTorqueSecond *
                     static_cast<float>(engine().time().fixedDeltaTime);
  if (FuelReduce.HasListeners() && (burn > 0 || IsFuelEmpty)) IsFuelEmpty = FuelReduce.Raise(burn);
}

void BusController::OnPhysicsStep() {
  const float speed = rb ? glm::length(rb->velocity()) : 0.0f;
  float torque = 0;
  // At the limit the drive is cut but no brake is applied, so the bus can still roll faster
  // downhill. Speed is a length without direction, so the same limit holds in reverse.
  if (speed < maxSpeed) {
    torque = verticalInput * accelerationForce * upgrades.driveTorque;
    // With a level of 1000, no upgrade and a multiplier of 0.5, reverse drives at -500 N·m.
    if (verticalInput < 0) torque *= reverseSpeedMultiplier;
  }
  SetDrive(torque);
  BurnFuel(torque);
  // More damping without throttle makes a coasting bus slow down sooner.
  if (rb) rb->linearDamping = std::fabs(verticalInput) > 0.01f ? 0.1f : 0.3f;
  // Worked out in every step, because the reach depends on the current speed as well as on the
  // input.
  const float lock = SteerAngleAt(speed);
  for (engine::PhysicsWheel* w : {frontLeftWheel, frontRightWheel})
    if (w) w->steerAngle = horizontalInput * lock;
  // Zero is written too; without it the wheels would keep the last brake torque after the pedal is
  // released.
  SetBrakes(isBraking ? brakeForce * brakeLevel : 0.0f);
  BrakeLights(isBraking);
  if (SpeedMonitor.HasListeners()) SpeedMonitor.Raise(rb ? glm::length(rb->velocity()) : 0.0f);
}

float BusController::SteerAngleAt(float speed) const { return SteeringReach(turnSpeed, speed); }

// The level is stored even when the pedal is up or the tank is empty, but the bus is driven only
// when neither holds. Both early returns leave isBraking alone, so a brake once set holds until
// the throttle is pressed in a gear that clears it.
void BusController::Acceleration(float level, bool status) {
  verticalInput = 0;
  accelerationForce = level;
  // Pitch runs from 0.5 at no throttle through 1.5 at half to 2.5 at the maximum; the test on
  // m_MaxAcc prevents a division by zero.
  if (engineNoise && GetBusData && GetBusData->m_MaxAcc > 0)
    engineNoise->SetPitch(accelerationForce / GetBusData->m_MaxAcc * 2.0f + 0.5f);
  if (IsFuelEmpty) return;
  if (!status) {
    verticalInput = 0;
    return;
  }
  switch (gearState) {
    case GearState::Drive: verticalInput = 1; isBraking = false; break;
    case GearState::Reverse: verticalInput = -1; isBraking = false; break;
    // Parking answers the throttle with full brakes, whatever pressure the pedal last asked for.
    case GearState::Parking: verticalInput = 0; isBraking = true; brakeLevel = 1; break;
    case GearState::Neutral: verticalInput = 0; isBraking = false; break;
  }
}

// Leaves brakeLevel as last set, so the force depends on the latest BrakePressure or on Parking,
// and is full by default.
void BusController::Brake() {
  verticalInput = 0;
  isBraking = true;
}

void BusController::BrakePressure(float level) { brakeLevel = std::clamp(level, 0.0f, 1.0f); }

// An unknown name keeps the current gear. A new gear takes effect at the next throttle command,
// since verticalInput is not changed here.
void BusController::GearShift(const std::string& gear) {
  if (auto g = GearFromName(gear)) gearState = *g;
}

void BusController::StartEngineNoise(bool status) {
  if (engineNoise) {
    if (status)
      engineNoise->Play();
    else
      engineNoise->Stop();
  }
  // With the engine off nothing drives the wheels; the bus rolls on, keeping brakes and steering.
  if (!status) verticalInput = 0;
}

void BusController::HeadLights(bool pass) {
  if (headLights) headLights->SetActive(pass);
}

void BusController::LeftIndicator(bool pass) { Lamp(leftIndicator, pass); }
void BusController::RightIndicator(bool pass) { Lamp(rightIndicator, pass); }
void BusController::BrakeLights(bool status) { Lamp(brakeLights, status); }

// Copies the pose of the physics wheel, with its steering, spin and suspension travel, to the
// visible mesh; a missing wheel or mesh is skipped.
void BusController::UpdateSingleWheel(engine::PhysicsWheel* wheel, engine::Transform* mesh) {
  if (!wheel || !mesh) return;
  glm::vec3 pos;
  glm::quat rot;
  wheel->GetWorldPose(pos, rot);
  mesh->SetPositionAndRotation(pos, rot);
}

void BusController::OnFrame() {
  // The axes replace the handlers' values in every frame, so in this mode the sign of the vertical
  // axis, not the gear, decides between forward and reverse.
  if (Input_PC) {
    const engine::Input& input = engine().input();
    horizontalInput = input.GetAxis("Horizontal");
    verticalInput = input.GetAxis("Vertical");
    isBraking = input.GetKey(engine::Key::Space);
  }
  UpdateSingleWheel(frontLeftWheel, frontLeftMesh);
  UpdateSingleWheel(frontRightWheel, frontRightMesh);
  UpdateSingleWheel(rearLeftWheel, rearLeftMesh);
  UpdateSingleWheel(rearRightWheel, rearRightMesh);
  // The second rear axle is optional; its left mesh decides whether it is posed.
  if (rearLeftMesh2) {
    UpdateSingleWheel(rearLeftWheel2, rearLeftMesh2);
    UpdateSingleWheel(rearRightWheel2, rearRightMesh2);
  }
}

void BusController::TowService() {
  const auto found = engine().physics().OverlapSphere(transform().position(), 50.0f, roadLayer,
                                                      engine::QueryTriggers::Collide);
  if (found.empty()) {
    engine().log().Warning("Drovan Tow: no road marker within 50 m; the bus stays where it is");
    return;
  }
  engine::SceneObject& marker = found.front()->object();
  // Placed one metre above the marker, so that the bus settles onto the road.
  transform().SetPosition(marker.transform().position() + glm::vec3(0, 1, 0));
  if (auto* waypoint = marker.GetComponent<WaypointBehaviour>(); waypoint && waypoint->nextWaypoint) {
    glm::vec3 ahead = waypoint->nextWaypoint->position();
    // Levelling the target with the bus makes LookAt turn it sideways only, without pitching it
    // towards a higher or lower waypoint. With no next waypoint the bus keeps its heading.
    ahead.y = transform().position().y;
    transform().LookAt(ahead);
  }
  engine().log().Info("Drovan Tow Point " + marker.name());
}

void BusController::OnCollisionEnter(engine::Collision& collision) {
  // A traffic car counts as much as a wall.
  if (!collision.gameObject || (collision.gameObject->tag() != crashTag && !collision.gameObject->CompareTag(kTrafficCarTag)))
    return;
  // Counted before the raise, so listeners receive the total including this crash. Damage,
  // vibration and sound each follow only for contacts that passed the tag test.
  ++crashCount;
  if (CrashCounter.HasListeners()) CrashCounter.Raise(crashCount);
  if (MainDataManager::instance && GetBusData) MainDataManager::instance->ReduceHealth(GetBusData->BusIndex);
  engine().haptics().Pulse(engine::HapticStrength::Medium);
  if (AudioManager::Instance) AudioManager::Instance->Play2Dsound("BusCrash");
}

// Numbers go out as double, whole counts included. The factor 3.6 turns m/s into km/h, so 10 m/s
// reads as 36. An unknown name returns false and leaves out untouched.
bool BusController::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name == "speed") out = static_cast<double>(rb ? glm::length(rb->velocity()) : 0.0f);
  else if (name == "kmh") out = static_cast<double>(rb ? glm::length(rb->velocity()) * 3.6f : 0.0f);
  else if (name == "gear") out = std::string(GearName(gearState));
  else if (name == "isBraking") out = isBraking;
  else if (name == "brakeLevel") out = static_cast<double>(brakeLevel);
  else if (name == "verticalInput") out = static_cast<double>(verticalInput);
  else if (name == "crashCount") out = static_cast<double>(crashCount);
  else if (name == "driveTorque") out = static_cast<double>(driveTorque_);
  else return false;
  return true;
}

}  // namespace game

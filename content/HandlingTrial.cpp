/*
 * Measures how a bus handles by driving it through simulated tests on flat ground. MeasureHandling
 * makes a new Trial for each test, with its own engine and bus. The test sets fields on the
 * TrialDriver, which sends them as control events in each physics step while Run advances the
 * world. A changed field therefore takes effect with the next Run. Speeds are in metres per second
 * until a result is given in km/h.
 */
#include "content/HandlingTrial.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/BusBodies.h"
#include "content/GameAssets.h"
#include "content/Ground.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWheel.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/Log.h"
#include "game/driving/BusController.h"
#include "game/driving/ControllManager.h"

namespace content {
namespace {

// 50 steps make a second, so loop limits such as 60 * 50 below mean 60 seconds.
constexpr double kStep = 0.02;
constexpr float k50 = 50.0f / 3.6f;

// Presses the same commands the driving display's hub sends each physics step.
class TrialDriver : public engine::Component {
 public:
  static constexpr engine::StepPhase kStepPhase = engine::StepPhase::Controls;
  float throttle = 0;  // torque level, N·m
  bool pedal = false;
  bool brake = false;
  float steer = 0;
  void OnPhysicsStep() override {
    game::ControllManager::Acceleration.Raise(throttle, pedal);
    if (brake) game::ControllManager::Brake.Raise();
    game::ControllManager::SteeringInput.Raise(steer);
  }
};

struct Trial {
  engine::Engine engine;
  std::unique_ptr<GameAssets> assets = MakeGameAssets();
  game::BusController* bus = nullptr;
  engine::RigidBody* body = nullptr;
  TrialDriver* driver = nullptr;

  Trial(int busIndex, const game::HandlingScale& upgrades) {
    engine.log().SetConsole(false);
    RegisterContent(engine, *assets);
    engine::World::BuildScope build(engine.world());
    // Ground from z -400 to 1600: the bus starts at the origin facing +z and has 1600 metres ahead
    // of it.
    BuildGround(engine.CreateObject("ground"), {0, 600}, {800, 2000});
    const auto templates = engine.resources().LoadAll("Buses");
    engine::SceneObject& root = engine.Instantiate(*templates.at(static_cast<size_t>(busIndex)));
    root.transform().SetPosition({0, 0.05f, 0});
    bus = root.GetComponent<game::BusController>();
    bus->upgrades = upgrades;  // no data store here: the bus keeps them on its first frame
    body = root.GetComponent<engine::RigidBody>();
    driver = &engine.CreateObject("driver").AddComponent<TrialDriver>();
  }
  float speed() const { return glm::length(body->velocity()); }
  void Run(double seconds) { engine.Advance(seconds, kStep); }
};

float ZeroTo50(Trial& t) {
  t.Run(1.0);  // settle on the springs
  t.driver->throttle = t.bus->GetBusData->acceleration;
  t.driver->pedal = true;
  double elapsed = 0;
  // Gives up after 60 seconds and then returns about 60, so a bus too slow for 50 km/h still ends
  // the test.
  while (t.speed() < k50 && elapsed < 60) {
    t.Run(kStep);
    elapsed += kStep;
  }
  return static_cast<float>(elapsed);
}

// Runs on from ZeroTo50, which leaves the pedal down and the throttle set; on a fresh Trial the
// bus would get no throttle.
float TopSpeed(Trial& t) {
  float top = t.speed();
  for (int i = 0; i < 60 * 50; ++i) {
    t.Run(kStep);
    top = std::max(top, t.speed());
  }
  return top * 3.6f;
}

// Degrees the body's nose is raised (negative: dipped) and its left side raised (leaning right).
float PitchDegrees(const Trial& t) {
  const glm::vec3 f = t.bus->transform().forward();
  // Clamped because rounding can push a unit vector's component just past 1, where asin has no
  // result.
  return glm::degrees(std::asin(std::clamp(f.y, -1.0f, 1.0f)));
}
float RollDegrees(const Trial& t) {
  const glm::vec3 r = t.bus->transform().right();
  return glm::degrees(std::asin(std::clamp(-r.y, -1.0f, 1.0f)));
}

float Braking(Trial& t, float* pitch) {
  t.driver->throttle = t.bus->GetBusData->acceleration;
  t.driver->pedal = true;
  for (int i = 0; i < 60 * 50 && t.speed() < k50; ++i) t.Run(kStep);
  // Let go of the throttle in the same step the brake goes on.
  t.driver->pedal = false;
  t.driver->brake = true;
  const float from = t.speed();
  // Taken under power, so the dip is counted from the pose at the moment of braking and not from
  // the horizontal.
  const float level = PitchDegrees(t);
  double elapsed = 0;
  float dip = 0;
  while (t.speed() > 0.1f && elapsed < 30) {
    t.Run(kStep);
    elapsed += kStep;
    if (t.speed() > 2.0f) dip = std::min(dip, PitchDegrees(t) - level);
  }
  *pitch = -dip;
  // Mean over the whole stop: 13.9 m/s lost in 2.5 s gives 5.56.
  return elapsed > 0 ? from / static_cast<float>(elapsed) : 0.0f;
}

float TurningCircle(Trial& t, int busIndex) {
  const BusBody& b = BusBodyFor(busIndex);
  t.driver->steer = 1.0f;  // full lock to the right; the left front corner is outermost
  t.driver->pedal = true;
  std::vector<glm::vec3> corner;
  for (int i = 0; i < 60 * 50; ++i) {
    // Creep at walking pace so the tyres barely slip, as a bus turns at a junction.
    t.driver->throttle = t.speed() < 2.5f ? t.bus->GetBusData->acceleration * 0.6f : 0.0f;
    t.Run(kStep);
    // The first 15 seconds are left out, while the bus gets up to speed and settles into its
    // circle.
    if (i > 15 * 50) corner.push_back(t.bus->transform().TransformPoint({-b.width * 0.5f, 0, b.length * 0.5f}));
  }
  glm::vec3 centre(0);
  for (const glm::vec3& p : corner) centre += p;
  centre /= static_cast<float>(corner.size());
  float radius = 0;
  for (const glm::vec3& p : corner) radius += glm::length(glm::vec2(p.x - centre.x, p.z - centre.z));
  return 2 * radius / static_cast<float>(corner.size());
}

// Holds 40 km/h on full right lock and measures the steady circle.
void Circle40(Trial& t, int busIndex, HandlingFigures& f) {
  const BusBody& b = BusBodyFor(busIndex);
  const float target = 40.0f / 3.6f;
  const float full = t.bus->GetBusData->acceleration;
  // At the target a quarter of full torque remains; full torque comes from 0.94 m/s below it and
  // zero from 0.31 m/s above.
  auto holdSpeed = [&] {
    // A driver's foot: more throttle below the target, none above it.
    t.driver->throttle = std::clamp((target - t.speed()) * full * 0.8f + full * 0.25f, 0.0f, full);
  };
  t.driver->pedal = true;
  for (int i = 0; i < 60 * 50 && t.speed() < target; ++i) {
    t.driver->throttle = full;
    t.Run(kStep);
  }
  t.driver->steer = 1.0f;
  for (int i = 0; i < 12 * 50; ++i) {
    holdSpeed();
    t.Run(kStep);
  }
  float lateral = 0, roll = 0, speed = 0, angle = 0;
  const int samples = 3 * 50;
  for (int i = 0; i < samples; ++i) {
    holdSpeed();
    t.Run(kStep);
    const float v = t.speed();
    // Speed times yaw rate is the sideways acceleration: 11.1 m/s at 0.4 rad/s gives 4.44 m/s², or
    // 0.45 g, and further down a circle of 2 * 11.1² / 4.44, about 55.5 metres.
    lateral += v * std::fabs(t.body->angularVelocity().y);
    roll += RollDegrees(t);
    speed += v;
    angle += std::fabs(t.bus->frontLeftWheel->steerAngle);
  }
  lateral /= samples;
  speed /= samples;
  angle /= samples;
  f.lateralG40 = lateral / 9.81f;
  f.rollDegrees40 = std::fabs(roll / samples);
  f.circleMetres40 = lateral > 0 ? 2 * speed * speed / lateral : 0;
  const float wheelBase = b.frontAxle - b.rearAxle;
  // The circle of a bus whose tyres do not slip: a 6 metre wheelbase at 30 degrees gives 12 /
  // 0.577, about 20.8 metres.
  f.kinematicMetres40 = angle > 0 ? 2 * wheelBase / std::tan(glm::radians(angle)) : 0;
}

}  // namespace

HandlingFigures MeasureHandling(int busIndex, const game::HandlingScale& upgrades) {
  HandlingFigures f;
  {
    // One Trial at a time: the scope ends it before the next begins, because the control events
    // are static and would be shared by two live trials.
    Trial t(busIndex, upgrades);
    f.zeroTo50Seconds = ZeroTo50(t);
    f.topSpeedKmh = TopSpeed(t);
  }
  {
    Trial t(busIndex, upgrades);
    t.Run(1.0);
    f.brakingDeceleration = Braking(t, &f.pitchDegreesBraking);
  }
  {
    Trial t(busIndex, upgrades);
    t.Run(1.0);
    f.turningCircleMetres = TurningCircle(t, busIndex);
  }
  {
    Trial t(busIndex, upgrades);
    t.Run(1.0);
    Circle40(t, busIndex, f);
  }
  return f;
}

}  // namespace content

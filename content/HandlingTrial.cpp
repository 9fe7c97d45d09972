#include "content/HandlingTrial.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/BusBodies.h"
#include "content/GameAssets.h"
#include "content/Ground.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/Log.h"
#include "game/driving/BusController.h"
#include "game/driving/ControllManager.h"

namespace content {
namespace {

constexpr double kStep = 0.02;
constexpr float k50 = 50.0f / 3.6f;

// Presses the same commands the driving display's hub sends each physics step.
class TrialDriver : public engine::Component {
 public:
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

  explicit Trial(int busIndex) {
    engine.log().SetConsole(false);
    RegisterContent(engine, *assets);
    engine::World::BuildScope build(engine.world());
    BuildGround(engine.CreateObject("ground"), {0, 600}, {800, 2000});
    const auto templates = engine.resources().LoadAll("Buses");
    engine::SceneObject& root = engine.Instantiate(*templates.at(static_cast<size_t>(busIndex)));
    root.transform().SetPosition({0, 0.05f, 0});
    bus = root.GetComponent<game::BusController>();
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
  while (t.speed() < k50 && elapsed < 60) {
    t.Run(kStep);
    elapsed += kStep;
  }
  return static_cast<float>(elapsed);
}

float TopSpeed(Trial& t) {
  float top = t.speed();
  for (int i = 0; i < 60 * 50; ++i) {
    t.Run(kStep);
    top = std::max(top, t.speed());
  }
  return top * 3.6f;
}

float Braking(Trial& t) {
  t.driver->throttle = t.bus->GetBusData->acceleration;
  t.driver->pedal = true;
  for (int i = 0; i < 60 * 50 && t.speed() < k50; ++i) t.Run(kStep);
  // Let go of the throttle in the same step the brake goes on.
  t.driver->pedal = false;
  t.driver->brake = true;
  const float from = t.speed();
  double elapsed = 0;
  while (t.speed() > 0.1f && elapsed < 30) {
    t.Run(kStep);
    elapsed += kStep;
  }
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
    if (i > 15 * 50) corner.push_back(t.bus->transform().TransformPoint({-b.width * 0.5f, 0, b.length * 0.5f}));
  }
  glm::vec3 centre(0);
  for (const glm::vec3& p : corner) centre += p;
  centre /= static_cast<float>(corner.size());
  float radius = 0;
  for (const glm::vec3& p : corner) radius += glm::length(glm::vec2(p.x - centre.x, p.z - centre.z));
  return 2 * radius / static_cast<float>(corner.size());
}

}  // namespace

HandlingFigures MeasureHandling(int busIndex) {
  HandlingFigures f;
  {
    Trial t(busIndex);
    f.zeroTo50Seconds = ZeroTo50(t);
    f.topSpeedKmh = TopSpeed(t);
  }
  {
    Trial t(busIndex);
    t.Run(1.0);
    f.brakingDeceleration = Braking(t);
  }
  {
    Trial t(busIndex);
    t.Run(1.0);
    f.turningCircleMetres = TurningCircle(t, busIndex);
  }
  return f;
}

}  // namespace content

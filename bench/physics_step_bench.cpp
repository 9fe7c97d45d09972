// Microseconds per physics step: one 12 t four-wheel body driving on a flat
// floor, then the same with 40 more wheeled bodies about (traffic), parked
// and creeping.
// Google Benchmark repeats each case and reports the median.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWheel.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

using namespace engine;

namespace {

// A wheeled box body on four wheels, its attachment 0.9 m above the root.
RigidBody& WheeledBody(Engine& e, glm::vec3 at, float mass, glm::vec3 shell, float spring) {
  World::BuildScope build(e.world());
  SceneObject& root = e.CreateObject("Vehicle");
  root.transform().localPosition = at;
  auto& body = root.AddComponent<RigidBody>();
  body.mass = mass;
  body.linearDamping = 0.1f;
  body.centerOfMass = glm::vec3(0, 0.6f, 0);
  SceneObject& s = e.CreateObject("Shell", &root);
  s.transform().localPosition = {0, 0.5f + shell.y / 2, 0};
  s.AddComponent<BoxCollider>().size = shell;
  const float x = shell.x / 2 - 0.15f, z = shell.z / 2 - 1.2f;
  for (glm::vec3 p : {glm::vec3(-x, 0.9f, z), glm::vec3(x, 0.9f, z), glm::vec3(-x, 0.9f, -z), glm::vec3(x, 0.9f, -z)}) {
    SceneObject& w = e.CreateObject("Wheel", &root);
    w.transform().localPosition = p;
    auto& wheel = w.AddComponent<PhysicsWheel>();
    wheel.suspensionSpring = spring;
    wheel.suspensionDamper = spring / 10;
  }
  return body;
}

void StepScene(benchmark::State& state, int traffic, float trafficTorque) {
  Engine engine;
  SceneObject& floor = engine.CreateObject("Floor");
  floor.transform().localPosition = {0, -0.5f, 0};
  floor.AddComponent<BoxCollider>().size = {4000, 1, 4000};
  RigidBody& bus = WheeledBody(engine, {0, 0.2f, 0}, 12000, {2.5f, 2.6f, 11}, 300000);
  for (int i = 0; i < traffic; ++i) {
    const glm::vec3 at(static_cast<float>(i % 8) * 8.0f - 28.0f, 0.2f, static_cast<float>(i / 8) * 10.0f + 20.0f);
    RigidBody& car = WheeledBody(engine, at, 1400, {1.8f, 1.4f, 4.4f}, 40000);
    for (PhysicsWheel* w : car.object().GetComponentsInChildren<PhysicsWheel>()) w->motorTorque = trafficTorque;
  }
  PhysicsWorld& physics = engine.physics();
  for (int i = 0; i < 250; ++i) physics.Step(0.02);  // settle on the springs (and, parked, fall asleep)
  for (PhysicsWheel* w : bus.object().GetComponentsInChildren<PhysicsWheel>()) w->motorTorque = 3000;
  for (auto _ : state) {
    physics.Step(0.02);
    physics.DispatchContacts();
  }
  state.counters["bodies"] = static_cast<double>(physics.bodyCount());
}

void BM_PhysicsStep_OneBus(benchmark::State& state) { StepScene(state, 0, 0); }
// Parked: they fall asleep on their springs after settling.
void BM_PhysicsStep_BusAnd40Wheeled(benchmark::State& state) { StepScene(state, 40, 0); }
// Creeping forward: all awake, the worst case.
void BM_PhysicsStep_BusAnd40WheeledAwake(benchmark::State& state) { StepScene(state, 40, 50); }

BENCHMARK(BM_PhysicsStep_OneBus)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_PhysicsStep_BusAnd40Wheeled)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_PhysicsStep_BusAnd40WheeledAwake)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

// City traffic in small fixtures on the virtual clock: the pool's order and
// its refusals, the spawner's rings, recycling at a far marker, a car at a
// red light, the three-ray rules, and the flip check; and the autopilot's
// driving model keeping its gap behind a car, without a scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "content/TrafficCars.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWheel.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/services/Log.h"
#include "engine/services/LogCapture.h"
#include "game/autopilot/DriveModel.h"
#include "game/ride/EntrySignal.h"
#include "game/ride/PlayerSpawner.h"
#include "game/ride/RouteSelectionView.h"
#include "game/traffic/AISpawnManager.h"
#include "game/traffic/CarAIController.h"
#include "game/traffic/CrossingPad.h"
#include "game/traffic/ObjectpoolingManager.h"
#include "game/traffic/TrafficCounts.h"
#include "game/traffic/WaypointBehaviour.h"

namespace {

using game::CarAIController;
using game::ObjectpoolingManager;
using game::WaypointBehaviour;

// Steps real engine scenes through city traffic at 20 ms a step and checks where cars stand, how
// fast they go and which are active. Cars come from templates registered with the engine; a pool
// queues them by kind, a spawner puts them on markers around the bus, and far markers send them
// back. Tests set that chain going by raising static events or by handing a car its checkpoint,
// hold line or obstacle directly, then step the clock and read public fields. Traffic totals
// outlive a single engine, so tests compare them with a reading taken earlier. The last fixture
// moves a simulated bus by arithmetic alone.
constexpr double kStep = 0.02;

class TrafficScene : public ::testing::Test {
 protected:
  // The car templates must be registered before Pool() loads them by kind, and Marker() and
  // Spawner() both need the layer number looked up here.
  TrafficScene() {
    engine.log().SetConsole(false);
    content::RegisterTrafficCars(engine);
    waypointLayer = engine.physics().layers().NameToLayer("Waypoint");
  }
  // These events are static and outlive the engine, so handlers left by one test would be called
  // in the next. The clearing runs in the destructor's body, before the engine member is
  // destroyed.
  ~TrafficScene() override {
    game::PlayerSpawner::GetPlayerSpawn.Clear();
    game::RouteSelectionView::RouteAccepted.Clear();
    WaypointBehaviour::SpawnVehicle.Clear();
  }

  void Ground() {
    engine::SceneObject& g = engine.CreateObject("ground");
    // The box is 1 m thick and centred half a metre down, so its top is at y = 0, the road level
    // the other positions count from.
    g.transform().localPosition = {0, -0.5f, 0};
    g.AddComponent<engine::BoxCollider>().size = {400, 1, 400};
  }
  ObjectpoolingManager& Pool(int perKind, std::vector<std::string> kinds = content::TrafficCarKinds()) {
    // Filled in before it first runs, as a scene builder would.
    engine::SceneObject& o = engine.CreateObject("ObjectpoolingManager", nullptr, false);
    // The object is created inactive, so the component does not run before its list of kinds is
    // complete. Activating it and stepping once fills the queues, which callers read as soon as
    // this returns.
    auto& pool = o.AddComponent<ObjectpoolingManager>();
    for (const std::string& k : kinds) pool.pools.push_back({k, engine.resources().Load(content::kTrafficCarsFolder, k), perKind});
    o.SetActive(true);
    engine.Step(1.0 / 60.0);
    return pool;
  }
  // A marker at `at` (road level) pointing on to `next`.
  WaypointBehaviour& Marker(const std::string& name, glm::vec3 at, engine::Transform* next = nullptr) {
    engine::SceneObject& m = engine.CreateObject(name);
    m.SetLayer(waypointLayer);
    // The box below is 2 m high, so raising its centre by 1 m stands it on the road. Code that
    // needs road level from a marker must take that metre off again.
    m.transform().localPosition = at + glm::vec3(0, 1, 0);
    auto& box = m.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {3, 2, 3};
    auto& w = m.AddComponent<WaypointBehaviour>();
    // Null ends the chain: a marker without a next one has nowhere to send a car.
    w.nextWaypoint = next;
    return w;
  }
  // A bare transform without collider or body: the spawner tests need only a position to measure
  // from, and move it by hand.
  engine::SceneObject& Bus(glm::vec3 at) {
    engine::SceneObject& bus = engine.CreateObject("PlayerBus");
    bus.transform().localPosition = at;
    return bus;
  }
  void Run(double seconds) {
    // Time is taken from the step index, not summed up, so rounding does not build up: 0.5 s gives
    // 25 steps, i = 0 to 24.
    for (int i = 0; i * kStep < seconds; ++i) engine.Step(kStep);
  }

  engine::Engine engine;
  int waypointLayer = 0;
};

// --- The pool ---------------------------------------------------------------------------------

TEST_F(TrafficScene, PoolHandsOutFirstInFirstOutAndRefusesWhatItDoesNotHold) {
  // Console output is off in this fixture; the capture is what lets the test read the pool's
  // messages.
  engine::LogCapture log(engine.log());
  ObjectpoolingManager& pool = Pool(2, {"Saloon", "Van"});
  pool.pools.push_back({"Empty", nullptr, 0});
  ASSERT_EQ(pool.poolDictionary.at("Saloon").size(), 2u);
  // Looks into the queue itself, since waiting cars have not been handed to anyone yet.
  for (engine::SceneObject* car : pool.poolDictionary.at("Saloon")) {
    EXPECT_FALSE(car->activeSelf()) << "queued cars are inactive";
    EXPECT_EQ(car->GetComponent<CarAIController>()->selfTag, "Saloon");
  }
  // Takes both saloons, so the next request finds a queue that exists but is empty. That and a
  // kind without a queue both give null; the pool does not make extra cars.
  engine::SceneObject* a = pool.GetPrefab("Saloon", {1, 0, 0}, glm::quat(1, 0, 0, 0));
  engine::SceneObject* b = pool.GetPrefab("Saloon", {2, 0, 0}, glm::quat(1, 0, 0, 0));
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FLOAT_EQ(b->transform().position().x, 2);
  EXPECT_EQ(pool.GetPrefab("Saloon", {}, glm::quat(1, 0, 0, 0)), nullptr) << "two made, two out";
  EXPECT_EQ(pool.GetPrefab("Lorry", {}, glm::quat(1, 0, 0, 0)), nullptr) << "no queue for that kind";
  EXPECT_TRUE(log.Contains("Drovan No Object Available for tag Lorry"));

  // An unusual value set before the return, to show below that neither the return nor the next
  // hand-out resets it. Whoever places a car must set its limit anew.
  a->GetComponent<CarAIController>()->speedLimit = 44;
  // The order of these two returns is what the next two requests are checked against.
  pool.ReturnTopool(*a);
  pool.ReturnTopool(*b);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pool.GetPrefab("Saloon", {}, glm::quat(1, 0, 0, 0)), a) << "given back in order, handed out in order";
  EXPECT_EQ(pool.GetPrefab("Saloon", {}, glm::quat(1, 0, 0, 0)), b);
  EXPECT_EQ(a->GetComponent<CarAIController>()->speedLimit, 44) << "a returned car keeps its last limit";

  // The pool finds the queue for a returned car by the car's own selfTag, so changing the tag is
  // enough to make it unknown.
  b->GetComponent<CarAIController>()->selfTag = "Bicycle";
  pool.ReturnTopool(*b);
  EXPECT_FALSE(b->activeSelf()) << "an unknown kind is switched off all the same";
  EXPECT_TRUE(log.Contains("Drovan No Queue available with tag Bicycle"));
}

// --- The spawner ------------------------------------------------------------------------------

class SpawnerTest : public TrafficScene {
 protected:
  // Markers on a line every 10 m from the bus out to 200 m, each pointing at the next.
  void Line() {
    Ground();
    engine::Transform* next = nullptr;
    // Built from the far end, because each marker needs the transform of the one after it. The
    // marker at 200 m comes first and has no next.
    for (int i = 20; i >= 0; --i) {
      WaypointBehaviour& m = Marker("m" + std::to_string(i), {10.0f * static_cast<float>(i), 0, 0}, next);
      // Cars are recycled at markers farther than this from the bus. With the bus at the start,
      // the marker at 150 m still keeps its cars and the one at 160 m does not.
      m.m_MaxDistance = 150;
      // Inserting at the front undoes the backward building, so markers[i] stands at 10 * i
      // metres.
      markers.insert(markers.begin(), &m);
      next = &m.transform();
    }
  }
  // The radii give replacements a ring from 60 to 120 m around the bus, while the first cars need
  // only stay 15 m clear of it. Passing 0 cars leaves the first spawn with nothing to place, for
  // tests that look at replacements alone.
  game::AISpawnManager& Spawner(int cars) {
    auto& s = engine.CreateObject("AISpawnManager").AddComponent<game::AISpawnManager>();
    s.m_VehiclesTag = {"Hatchback"};
    s.m_MaxVehicle = cars;
    s.spawnradius = 120;
    s.deadArea = 60;
    s.busClearance = 15;
    s.waypointLayer = engine::LayerMask::Of({waypointLayer});
    return s;
  }
  // Cars waiting in the pool carry the same component, so being active is what tells a car on the
  // road from a queued one.
  std::vector<CarAIController*> Out() {
    std::vector<CarAIController*> out;
    for (engine::SceneObject* o : engine.world().Objects())
      if (auto* car = o->GetComponent<CarAIController>(); car && o->activeInHierarchy()) out.push_back(car);
    return out;
  }
  std::vector<WaypointBehaviour*> markers;
};

TEST_F(SpawnerTest, FirstSpawnPlacesOneCarEveryDelayInsideTheRadiusAndOffTheBus) {
  Line();
  Pool(10, {"Hatchback"});
  game::AISpawnManager& spawner = Spawner(4);
  engine::SceneObject& bus = Bus({0, 1, 0});
  // One step before the events are raised, so the spawner has run by the time they arrive.
  engine.Step(kStep);
  game::PlayerSpawner::GetPlayerSpawn.Raise(bus.transform());
  EXPECT_TRUE(Out().empty()) << "nothing before the route is accepted";
  // The first car is placed inside this call, without a step in between; the count on the next
  // line relies on that.
  game::RouteSelectionView::RouteAccepted.Raise();
  EXPECT_EQ(Out().size(), 1u) << "the first at once";
  // Where each car stood when it appeared, and when.
  std::map<CarAIController*, std::pair<double, float>> placed;
  const double start = engine.time().time;
  // Looks before stepping, so the car already out is noted at time 0. With 1.5 s between cars the
  // fourth is due at 4.5 s, and 4.6 s leaves a few steps to spare.
  for (int i = 0; i * kStep < 4.6; ++i) {
    for (CarAIController* car : Out())
      if (!placed.count(car))
        placed[car] = {engine.time().time - start, glm::distance(car->transform().position(), bus.transform().position())};
    engine.Step(kStep);
  }
  ASSERT_EQ(placed.size(), 4u);
  std::vector<double> times;
  for (const auto& [car, when] : placed) {
    times.push_back(when.first);
    EXPECT_GT(when.second, spawner.busClearance) << "never on the bus";
    // A marker's box reaches 1.5 m to each side of its centre, so a centre up to 121.5 m away can
    // still touch the 120 m radius.
    EXPECT_LE(when.second, spawner.spawnradius + 1.5f) << "a marker whose volume reaches into the radius";
    // First cars get 30 to 49 km/h; the replacements in a later test get 50 to 79.
    EXPECT_GE(car->speedLimit, 30);
    EXPECT_LT(car->speedLimit, 50);
    ASSERT_NE(car->nextCheckpoint, nullptr);
    // The line runs along +X, and a dot product above 0.99 means within about 8 degrees of it.
    EXPECT_GT(glm::dot(car->transform().forward(), glm::vec3(1, 0, 0)), 0.99f) << "facing its next marker";
  }
  // The map is ordered by car address, not by time, so the times need sorting before first and
  // last can be compared. Four cars have three gaps of 1.5 s, 4.5 s in all.
  std::sort(times.begin(), times.end());
  EXPECT_NEAR(times.back() - times.front(), 4.5, 0.05) << "one every 1.5 s";
}

// The first cars come one by one while the bus drives on over markers that were free when the
// route was accepted: none is placed on the bus where it is by then.
TEST_F(SpawnerTest, FirstSpawnKeepsOffTheBusAsItDrivesOn) {
  Line();
  Pool(20, {"Hatchback"});
  game::AISpawnManager& spawner = Spawner(12);
  engine::SceneObject& bus = Bus({0, 1, 0});
  engine.Step(kStep);
  game::PlayerSpawner::GetPlayerSpawn.Raise(bus.transform());
  game::RouteSelectionView::RouteAccepted.Raise();
  std::map<CarAIController*, float> placedAt;  // distance to the bus when the car appeared
  for (int i = 0; i * kStep < 18; ++i) {
    // The bus moves before the step and the distance is taken after it, so a new car is measured
    // against the bus position the spawner had in that step.
    bus.transform().SetPosition({10.0f * static_cast<float>(i) * static_cast<float>(kStep), 1, 0});  // 10 m/s along the line
    engine.Step(kStep);
    for (CarAIController* car : Out())
      if (!placedAt.count(car)) placedAt[car] = glm::distance(car->transform().position(), bus.transform().position());
  }
  // Twelve cars are asked for, but six are enough to give the distance check something to test. A
  // car is entered once, at its first appearance, even if it is recycled and comes out again.
  ASSERT_GE(placedAt.size(), 6u);
  // One metre of slack, because a car may already have moved in the step that ends with its
  // measurement.
  for (const auto& [car, d] : placedAt) EXPECT_GT(d, spawner.busClearance - 1.0f) << car->object().name();
}

TEST_F(SpawnerTest, ReplacementsGoInTheRingAndWaitForAFreeMarker) {
  Line();
  Pool(30, {"Hatchback"});
  game::AISpawnManager& spawner = Spawner(0);
  engine::SceneObject& bus = Bus({0, 1, 0});
  engine.Step(kStep);
  game::PlayerSpawner::GetPlayerSpawn.Raise(bus.transform());
  // Markers 70..120 m: six in the ring. Ask for eight.
  for (int i = 0; i < 8; ++i) spawner.SpawnVehicle();
  // Read without a step in between: SpawnVehicle places a car during the call when a marker is
  // free.
  std::vector<CarAIController*> out = Out();
  ASSERT_EQ(out.size(), 6u) << "one car per free marker in the ring";
  for (CarAIController* car : out) {
    const float d = glm::length(car->transform().position());
    EXPECT_GT(d, spawner.deadArea);
    EXPECT_LE(d, spawner.spawnradius + 1);
    EXPECT_GE(car->speedLimit, 50);
    EXPECT_LT(car->speedLimit, 80);
  }
  // The number still owed is read through the component's property interface, which gives it as a
  // double: eight asked, six placed, two left.
  engine::PropertyValue pending;
  ASSERT_TRUE(spawner.ReadProperty("pending", pending));
  EXPECT_EQ(std::get<double>(pending), 2) << "owed, not lost";
  // The bus drives on: the ring moves with it and the owed cars appear.
  bus.transform().SetPosition({60, 1, 0});
  // With the bus at 60 m the ring covers the markers from 130 to 180 m, which are free, so both
  // owed cars find a place: 6 + 2 = 8. The run gives the spawner time to try again.
  Run(1.5);
  EXPECT_EQ(Out().size(), 8u);
}

TEST_F(SpawnerTest, ACarReachingAFarMarkerGoesBackAndANewOneAppearsNearTheBus) {
  Line();
  // More than one car matters here. The returned car joins the back of the queue, so the
  // replacement is a different one; with a single car the same object would come out again and be
  // active.
  ObjectpoolingManager& pool = Pool(3, {"Hatchback"});
  Spawner(0);
  engine::SceneObject& bus = Bus({0, 1, 0});
  engine.Step(kStep);
  game::PlayerSpawner::GetPlayerSpawn.Raise(bus.transform());
  // The totals also hold what earlier tests counted, so only the differences from this copy mean
  // anything.
  const game::TrafficCounts before = game::TrafficCounts::totals();
  // A car put straight onto the marker at 160 m is recycled as it is seen there.
  engine::SceneObject* car = pool.GetPrefab("Hatchback", markers[16]->transform().position() - glm::vec3(0, 0.9f, 0),
                                            glm::quat(1, 0, 0, 0));
  ASSERT_NE(car, nullptr);
  Run(0.2);
  EXPECT_FALSE(car->activeSelf()) << "back in the pool";
  EXPECT_EQ(game::TrafficCounts::totals().returned, before.returned + 1);
  EXPECT_EQ(game::TrafficCounts::totals().spawned, before.spawned + 1);
  ASSERT_EQ(Out().size(), 1u) << "and replaced";
  // The bus stays at the origin in this test, so the length of the car's position stands for its
  // distance from the bus. The upper bound leaves 1 m over the radius of 120 m.
  const float d = glm::length(Out().front()->transform().position());
  EXPECT_GT(d, 60);
  EXPECT_LE(d, 121);
}

// --- Driving ----------------------------------------------------------------------------------

class CarDriving : public TrafficScene {
 protected:
  // A saloon at the origin heading +Z at `kmh` towards a far checkpoint.
  CarAIController& Car(int kmh, int limit) {
    // The steps have an order: the car is taken out, given its goal and limit, left to settle, and
    // only then given its speed, which replaces whatever it gained while settling. 40 km/h becomes
    // 40 / 3.6 = 11.1 m/s along +Z.
    Ground();
    ObjectpoolingManager& pool = Pool(1, {"Saloon"});
    engine::SceneObject* o = pool.GetPrefab("Saloon", {0, 0, 0}, glm::quat(1, 0, 0, 0));
    auto& car = *o->GetComponent<CarAIController>();
    target = &engine.CreateObject("far").transform();
    target->SetPosition({0, 0, 400});
    car.nextCheckpoint = target;
    car.speedLimit = limit;
    Run(0.5);  // settle on the wheels
    o->GetComponent<engine::RigidBody>()->SetVelocity({0, 0, static_cast<float>(kmh) / 3.6f});
    return car;
  }
  // Owned by the engine's scene; null until Car() has run.
  engine::Transform* target = nullptr;
};

TEST_F(CarDriving, StopsAtTheLineOnRedAndGoesOnGreen) {
  CarAIController& car = Car(40, 40);
  engine::SceneObject& approach = engine.CreateObject("approach");
  // With the 4 m depth set below, the volume spans z = 56 to 60 and so ends at the line the car
  // must hold.
  approach.transform().localPosition = {2, 1.5f, 58};
  auto& volume = approach.AddComponent<engine::BoxCollider>();
  volume.isTrigger = true;
  volume.size = {4, 3, 4};
  auto& signal = approach.AddComponent<game::EntrySignal>();
  signal.SetSignalStatus(game::SignalStatus::RedLight);
  // The signal and its line are given to the car directly, so the test does not depend on markers
  // to pass them on.
  car.signalAhead = &signal;
  car.holdLine = {0, 0, 60};
  // At 11.1 m/s the car needs about 5.4 s for 60 m, which leaves time to brake and come to a full
  // stop.
  Run(12);
  // Measured at the front ray's origin, not the car's centre, because it is the nose that must
  // stay behind the line. The car heads along +Z, so z alone is enough.
  const float front = car.frontCheck->position().z;
  EXPECT_LT(front, 60.2f) << "not over the line";
  EXPECT_GT(front, 56.0f) << "up at the line, not far short of it";
  EXPECT_EQ(car.kmh, 0);
  EXPECT_TRUE(car.brakeLights->emissive()) << "brake lamps lit while it stands";
  signal.SetSignalStatus(game::SignalStatus::GreenLight);
  Run(4);
  EXPECT_GT(car.frontCheck->position().z, 70) << "drives on at green";
  EXPECT_FALSE(car.brakeLights->emissive());
}

TEST_F(CarDriving, WaitsBehindTheBusInsteadOfDrivingIntoIt) {
  CarAIController& car = Car(30, 40);
  engine::SceneObject& bus = engine.CreateObject("bus");
  bus.SetTag("Player_BUS");
  // The box is 12 m long, so its tail is at z = 40 - 6 = 34, the value the gap is measured from
  // below.
  bus.transform().localPosition = {0, 1.5f, 40};
  bus.AddComponent<engine::BoxCollider>().size = {2.5f, 3, 12};
  const game::TrafficCounts before = game::TrafficCounts::totals();
  Run(10);
  EXPECT_EQ(car.kmh, 0);
  EXPECT_LT(car.frontCheck->position().z, 34.0f - 1.0f) << "a gap to the bus's tail";
  EXPECT_EQ(game::TrafficCounts::totals().busCarCrashes, before.busCarCrashes);
}

// A crossing handed to another is waited for at the lane's line, and driven over once free.
TEST_F(CarDriving, WaitsAtItsLineForACrossingAnotherHoldsThenCrossesSlowly) {
  // The limit of 60 is above the speed the car starts with, so the limit itself does not explain a
  // slow crossing.
  CarAIController& car = Car(40, 60);
  auto& pad = engine.CreateObject("crossing").AddComponent<game::CrossingPad>();
  // The square reaches 5 m each way, from z = 70 to 80. The car's line at 60 is 10 m before it, so
  // waiting at the line differs from waiting at the crossing's edge.
  pad.centre = {0, 0, 75};
  pad.halfSize = 5;
  auto& other = engine.CreateObject("other").AddComponent<engine::BoxCollider>();
  other.transform().SetPosition({3, 0, 77.5f});  // on the pad, crossing
  other.isTrigger = true;
  // Claimed before the car is told of the pad, so the car finds it taken from the start.
  ASSERT_TRUE(pad.Claim(other, {5, 0, 77.5f}, {-1, 0, 0}, false));
  car.holdLine = {0, 0, 60};
  car.SetPadAhead(&pad, {0, 0, 70});
  Run(12);
  const float front = car.frontCheck->position().z;
  EXPECT_LT(front, 60.2f) << "not past its line";
  EXPECT_GT(front, 56.0f);
  EXPECT_EQ(car.kmh, 0);
  // Nothing releases the claim by name; it lapses because its holder is no longer active.
  other.object().SetActive(false);  // gone: the crossing is free
  int fastest = 0;
  // Ends after 5 s or once the nose is at 82 m, 2 m beyond the far edge. Speeds count only from 70
  // m on, so the approach from the line is left out.
  for (int i = 0; i * kStep < 5 && car.frontCheck->position().z < 82; ++i) {
    engine.Step(kStep);
    if (car.frontCheck->position().z > 70) fastest = std::max(fastest, car.kmh);
  }
  EXPECT_GT(car.frontCheck->position().z, 80) << "over the crossing";
  // The car took the claim itself once the pad was free, and still has it with its nose just over
  // the far edge.
  EXPECT_TRUE(pad.HeldBy(car));
  EXPECT_LE(fastest, car.crossingKmh + 3) << "crossed slowly";
}

// The rays look where the front wheels point: what a turning car turns into is seen, what
// stands straight ahead of it is not.
TEST_F(TrafficScene, RaysTurnWithTheFrontWheels) {
  // The first checkpoint lies 45 degrees to the right and turns the wheels; the second is straight
  // ahead. The post stands in the same place relative to the car in both, so only the steering
  // decides whether it is seen.
  struct Case {
    glm::vec3 checkpoint;
    bool seen;
  };
  for (const Case& c : {Case{{20, 0, 20}, true}, Case{{0, 0, 300}, false}}) {
    SCOPED_TRACE(testing::Message() << "checkpoint x " << c.checkpoint.x);
    // A new engine for each case keeps wheel angles and bodies from carrying over. The fixture's
    // own engine is not used, so registration and ground are repeated here.
    engine::Engine fresh;
    fresh.log().SetConsole(false);
    content::RegisterTrafficCars(fresh);
    engine::SceneObject& g = fresh.CreateObject("ground");
    g.transform().localPosition = {0, -0.5f, 0};
    g.AddComponent<engine::BoxCollider>().size = {400, 1, 400};
    engine::SceneObject& o = fresh.Instantiate(*fresh.resources().Load(content::kTrafficCarsFolder, "Saloon"));
    auto& car = *o.GetComponent<CarAIController>();
    car.nextCheckpoint = &fresh.CreateObject("next").transform();
    car.nextCheckpoint->SetPosition(c.checkpoint);
    car.speedLimit = 0;  // stands: the rays are 2 m long
    // Lets the car settle and its wheels turn before the post is placed from the front ray's
    // position.
    for (int i = 0; i < 10; ++i) fresh.Step(kStep);
    // A post where a full right lock points, 1.5 m from the front ray's origin.
    const float a = glm::radians(car.maxSteerAngle);
    // Heading +Z, an angle to the right has its sine along x and its cosine along z: 30 degrees
    // would give (0.75, 1.30). At 1.5 m the post is within the 2 m ray.
    const glm::vec3 at = car.frontCheck->position() + glm::vec3(std::sin(a), 0, std::cos(a)) * 1.5f;
    engine::SceneObject& post = fresh.CreateObject("post");
    post.transform().localPosition = {at.x, 1, at.z};
    post.AddComponent<engine::BoxCollider>().size = {0.3f, 2, 0.3f};
    for (int i = 0; i < 3; ++i) fresh.Step(kStep);
    EXPECT_EQ(car.isObjectInFront, c.seen);
  }
}

// The three-ray rules for what is not a vehicle: a side clear steers to it, both blocked reverses.
TEST_F(CarDriving, DodgesToTheFreeSideAndReversesWhenBoxedIn) {
  // The steer value is compared only when the car is not reversing; the last case is judged by
  // wheel torque alone.
  struct Case {
    bool wallRight, wallLeft;
    float steer;  // expected steer angle
    bool reversing;
  };
  // With both sides free the car goes right, so right is the preferred side; a post on the right
  // sends it left.
  for (const Case& c : {Case{false, false, 10, false}, Case{true, false, -10, false}, Case{true, true, 10, true}}) {
    SCOPED_TRACE(testing::Message() << "right " << c.wallRight << " left " << c.wallLeft);
    engine::Engine fresh;
    fresh.log().SetConsole(false);
    content::RegisterTrafficCars(fresh);
    engine::SceneObject& g = fresh.CreateObject("ground");
    g.transform().localPosition = {0, -0.5f, 0};
    g.AddComponent<engine::BoxCollider>().size = {400, 1, 400};
    engine::SceneObject& o = fresh.Instantiate(*fresh.resources().Load(content::kTrafficCarsFolder, "Saloon"));
    auto& car = *o.GetComponent<CarAIController>();
    car.nextCheckpoint = &fresh.CreateObject("far").transform();
    car.nextCheckpoint->SetPosition({0, 0, 300});
    car.speedLimit = 20;
    car.kmh = 0;
    // A post reaches 0.15 m to each side of x. Posts at 0 and 0.81 leave 0.51 m between them, so
    // each stands in the way of its own ray.
    auto wall = [&](float x) {
      engine::SceneObject& w = fresh.CreateObject("wall");
      w.transform().localPosition = {x, 1, 4.0f};
      w.AddComponent<engine::BoxCollider>().size = {0.3f, 2, 0.3f};
    };
    wall(0);  // the front ray's
    if (c.wallRight) wall(0.81f);
    if (c.wallLeft) wall(-0.81f);
    for (int i = 0; i < 30; ++i) fresh.Step(kStep);
    EXPECT_TRUE(car.isObjectInFront);
    if (!c.reversing) {
      EXPECT_FLOAT_EQ(car.steerAngle, c.steer);
    }
    // Reversing shows as negative torque on a front wheel, which can be read before the car has
    // rolled back at all.
    EXPECT_EQ(car.frontLeftCollider->motorTorque < 0, c.reversing);
  }
}

// The argument is the offset to the checkpoint, x to the right and z ahead. Dividing by 3.14 turns
// a right angle into about 90.05 degrees, so an exact comparison with 90 would fail.
TEST(CarSteering, TowardsTheCheckpointWithTheGamesOwnPi) {
  EXPECT_FLOAT_EQ(CarAIController::SteerTowards({0, 0, 10}), 0);
  EXPECT_GT(CarAIController::SteerTowards({10, 0, 0}), 90.0f) << "180/3.14, a little over a right angle";
  EXPECT_LT(CarAIController::SteerTowards({-10, 0, 1}), -80.0f);
  CarAIController car;
  // 2 + 40 * 40 / 100 = 18.
  EXPECT_FLOAT_EQ(car.RayLength(40), 18) << "2 m and the square of the speed over 100";
}

// --- The flip check ---------------------------------------------------------------------------

TEST_F(TrafficScene, ACarLyingOnItsSideTenSecondsGoesBackOneRightedInTimeStays) {
  // Each case has its own engine, so the time spent tilted starts from zero.
  for (bool righted : {false, true}) {
    SCOPED_TRACE(righted ? "righted after 4 s" : "left on its side");
    engine::Engine e;
    e.log().SetConsole(false);
    content::RegisterTrafficCars(e);
    engine::SceneObject& holder = e.CreateObject("pool", nullptr, false);
    auto& pool = holder.AddComponent<ObjectpoolingManager>();
    pool.pools.push_back({"Van", e.resources().Load(content::kTrafficCarsFolder, "Van"), 1});
    holder.SetActive(true);
    e.Step(kStep);
    engine::SceneObject* van = pool.GetPrefab("Van", {0, 5, 0}, engine::EulerToQuat({0, 0, 40}));
    ASSERT_NE(van, nullptr);
    auto* body = van->GetComponent<engine::RigidBody>();
    // Kinematic, so gravity and contacts cannot drop or right the van and the tilt lasts exactly
    // as long as the test wants.
    body->isKinematic = true;  // held at 40 degrees of roll
    const int flippedBefore = game::TrafficCounts::totals().flipped;
    for (int i = 0; i * kStep < 4; ++i) e.Step(kStep);
    if (righted) van->transform().SetRotation(glm::quat(1, 0, 0, 0));
    // With the 4 s before, this makes 11.5 s, past the ten-second mark. In the righted case that
    // shows the earlier tilt no longer counts, since the van is still out.
    for (int i = 0; i * kStep < 7.5; ++i) e.Step(kStep);
    EXPECT_EQ(van->activeSelf(), righted);
    EXPECT_EQ(game::TrafficCounts::totals().flipped, flippedBefore + (righted ? 0 : 1));
  }
}

// --- The autopilot's model in traffic ---------------------------------------------------------

class DriveModelTest : public ::testing::Test {
 protected:
  // Both lanes join the same two junctions, one in each direction, and the bus starts 20 m along,
  // heading +X. Plan is checked with EXPECT because ASSERT cannot be used in a constructor.
  DriveModelTest() {
    // One long street east: the bus's path runs straight along it.
    graph.junctions = {{0, 0, 0}, {1000, 0, 0}};
    graph.lanes = {{0, 1, {}}, {1, 0, {}}};
    pose.rearAxle = {20, 0, -2.5f};
    pose.heading = {1, 0, 0};
    EXPECT_TRUE(model.Plan(graph, {900, 0, -9}, pose));
  }
  // Drives the model's bus as a point that reaches the speed asked within a second.
  void Drive(double seconds, game::Obstacle& lead, float leadSpeed) {
    // The lead moves first, then the model answers with a target speed, then the bus follows it.
    // Heading never changes, which works because the path is straight.
    for (int i = 0; i * kStep < seconds; ++i) {
      lead.s += leadSpeed * static_cast<float>(kStep);
      lead.speed = leadSpeed;
      const game::DriveCommand c = model.Step(t, kStep, pose, {}, &lead);
      // Speed rises by at most 2 m/s² and falls by 3, or 0.04 and 0.06 m/s a step. Reaching 6 m/s
      // from rest therefore takes at least 3 s.
      pose.speed += std::clamp(c.target - pose.speed, -3.0f * static_cast<float>(kStep), 2.0f * static_cast<float>(kStep));
      pose.rearAxle += pose.heading * pose.speed * static_cast<float>(kStep);
      // The clock is a member, so a second Drive continues the model's time instead of starting it
      // over.
      t += kStep;
      last = c;
      minGap = std::min(minGap, Gap(lead));
    }
  }
  // Path distance from the bus's front to the lead. The pose is the rear axle, so the reach to the
  // front has to be added before subtracting.
  float Gap(const game::Obstacle& lead) const { return lead.s - (model.AlongPath(pose) + model.bus.frontReach); }

  game::RoadGraph graph;
  game::DriveModel model;
  game::DrivePose pose;
  game::DriveCommand last;
  double t = 0;
  // Starts far above any real gap, so the first step replaces it.
  float minGap = 1e9f;
};

TEST_F(DriveModelTest, FollowsACarAtItsSpeedAndStopsShortWhenItStops) {
  // Starts 30 m ahead of the bus's front at 6 m/s, with the bus at rest.
  game::Obstacle lead{model.AlongPath(pose) + model.bus.frontReach + 30, 6};
  Drive(40, lead, 6);
  EXPECT_NEAR(pose.speed, 6, 0.5f) << "matches the car ahead";
  EXPECT_GT(Gap(lead), game::DriveModel::kObstacleGap + 3) << "a gap that grows with speed";
  // Checked before the lead stops, so it covers catching up and following but not the final halt.
  EXPECT_GT(minGap, game::DriveModel::kObstacleGap);
  Drive(15, lead, 0);
  EXPECT_LT(pose.speed, 0.1f);
  EXPECT_TRUE(last.brake);
  EXPECT_TRUE(last.heldByTraffic) << "standing for traffic, not for a rule";
  // At rest the speed-dependent part of the gap is gone, so the bus should stand near
  // kObstacleGap: at most 0.5 m closer or 1.5 m farther.
  EXPECT_GT(Gap(lead), game::DriveModel::kObstacleGap - 0.5f);
  EXPECT_LT(Gap(lead), game::DriveModel::kObstacleGap + 1.5f);
}

}  // namespace

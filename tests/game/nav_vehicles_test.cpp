// The navigation-mesh vehicles on a straight two-lane road: the sensing car's
// stops and waits (obstacles in and out, two volumes meeting, a red light
// holding it) and the waypoint van's loop and its three states.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/LogCapture.h"
#include "game/ride/EntrySignal.h"
#include "game/traffic/AICarColllisionDectector.h"
#include "game/traffic/AIVehicleNavMeshController.h"
#include "game/traffic/AIWaypointNavigator.h"

namespace {

using engine::SceneObject;
using game::AIVehicleNavMeshController;
using game::AIWaypointNavigator;
using game::SignalStatus;
using State = AIVehicleNavMeshController::VehicleState;

// The static lambda builds the mesh on the first call and later calls share the same one, so the
// whole test program pays for a single build. A test that altered the mesh would alter it for the
// tests after it.
std::shared_ptr<engine::NavMesh> Road() {
  static std::shared_ptr<engine::NavMesh> mesh = [] {
    engine::NavGeometry g;
    // The arguments are centre and size: the slab spans x -12 to 12 and z -30 to 390 with its top
    // at y 0, so both lanes (x 2.5 and -2.5) and the goals at z 350 lie on it.
    g.AddBox({0, -0.1f, 180}, {24, 0.2f, 420});
    engine::NavBuildSettings s;
    s.cellSize = 0.5f;
    s.tileSize = 128;
    auto m = std::make_shared<engine::NavMesh>();
    m->Build(g, s);
    return m;
  }();
  return mesh;
}

class NavVehicles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Road()->valid());
    e.navigation().SetActive(Road());
    e.log().SetConsole(false);
    obstacleLayer = e.physics().layers().NameToLayer("TrafficCar");
    playerLayer = e.physics().layers().NameToLayer("Player");
  }

  // Builds what the car and the van have in common. The body is kinematic, so gravity and
  // collisions do not push it about. The shell is 4.4 m long around the origin, which puts the
  // front bumper 2.2 m ahead; the distances in the tests count on that.
  SceneObject& Body(const std::string& name, glm::vec3 at, float yaw) {
    SceneObject& v = e.CreateObject(name);
    v.SetTag(game::EntrySignal::kCarTag);
    v.transform().localPosition = at;
    v.transform().SetLocalEulerAngles({0, yaw, 0});
    v.AddComponent<engine::RigidBody>().isKinematic = true;
    auto& shell = v.AddComponent<engine::BoxCollider>();
    shell.size = {1.8f, 1.4f, 4.4f};
    shell.center = {0, 1.0f, 0};
    auto& agent = v.AddComponent<engine::NavAgent>();
    agent.speed = 8;
    agent.acceleration = 6;
    agent.radius = 1.1f;
    return v;
  }

  // A car with its sensing volume 9 m ahead of its bumper, heading for `to` (none: it stands).
  AIWaypointNavigator& Car(const std::string& name, glm::vec3 at, float yaw, SceneObject* to = nullptr) {
    SceneObject& v = Body(name, at, yaw);
    auto& navigator = v.AddComponent<AIWaypointNavigator>();
    navigator.currentDestination = to ? &to->transform() : nullptr;
    SceneObject& sensor = e.CreateObject(name + "Sensor", &v);
    sensor.SetTag(game::AICarColllisionDectector::kSensorTag);
    auto& volume = sensor.AddComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    volume.meetsTriggers = true;
    volume.size = {1.8f, 2.0f, 9.0f};
    // Half the shell plus half the volume: the volume runs from 2.2 m to 11.2 m ahead of the car's
    // origin, so it starts where the car's own shell ends.
    volume.center = {0, 1.0f, 2.2f + 4.5f};
    sensor.AddComponent<game::AICarColllisionDectector>().m_carAI = &navigator;
    return navigator;
  }

  AIVehicleNavMeshController& Van(glm::vec3 at, std::vector<glm::vec3> points) {
    SceneObject& v = Body("van", at, 0);
    auto& van = v.AddComponent<AIVehicleNavMeshController>();
    for (size_t i = 0; i < points.size(); ++i) van.waypoints.push_back(&Point("wp" + std::to_string(i), points[i]).transform());
    van.waypointThreshold = 3;
    van.obstacleAvoidanceDistance = 8;
    van.detectionRadius = 5;
    // Obstacles and the player are told apart by layer, so a block meant for the van must be given
    // one of these two layers.
    van.obstacleLayer = engine::LayerMask::Of({obstacleLayer});
    van.playerLayer = engine::LayerMask::Of({playerLayer});
    return van;
  }

  SceneObject& Point(const std::string& name, glm::vec3 at) {
    SceneObject& p = e.CreateObject(name);
    p.transform().localPosition = at;
    return p;
  }

  // A standing solid: the bus, a traffic car or anything else by its tag and layer.
  SceneObject& Block(const std::string& name, const std::string& tag, glm::vec3 at, int layer = 0) {
    SceneObject& b = e.CreateObject(name);
    b.SetTag(tag);
    b.SetLayer(layer);
    b.transform().localPosition = at;
    b.AddComponent<engine::BoxCollider>().size = {2, 2, 2};
    return b;
  }

  // The trigger reaches from z - 2 to z + 2 and from x -6 to 6, which takes in both lanes. The
  // light is set before any time passes, so a vehicle driving in meets it already lit.
  game::EntrySignal& Approach(float z, SignalStatus light) {
    SceneObject& o = e.CreateObject("approach");
    o.transform().localPosition = {0, 1.5f, z};
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {12, 3, 4};
    auto& signal = o.AddComponent<game::EntrySignal>();
    signal.SetSignalStatus(light);
    return signal;
  }

  // Game time runs; returns how far the object moved meanwhile.
  float Run(const SceneObject& o, double seconds) {
    // A copy, because the transform changes while time runs. The result is the straight distance
    // between start and end, not the length of the way driven.
    const glm::vec3 before = o.transform().position();
    e.Advance(seconds, 1.0 / 60.0);
    return glm::distance(before, o.transform().position());
  }

  // Brings the angle into -180 to 180, so that a heading reported as 300 compares as -60.
  float Yaw(const SceneObject& o) const { return std::remainder(o.transform().eulerAngles().y, 360.0f); }

  engine::Engine e;
  int obstacleLayer = 0;
  int playerLayer = 0;
};

TEST_F(NavVehicles, CarWaitsUntilTheLastObstacleHasLeftThenMovesOnAfterItsStopDuration) {
  engine::LogCapture log(e.log());
  SceneObject& goal = Point("goal", {2.5f, 0, 350});
  AIWaypointNavigator& car = Car("car", {2.5f, 0, 0}, 0, &goal);
  EXPECT_GT(Run(car.object(), 3), 5.0f) << "drives to its destination";

  const float z = car.transform().position().z;
  // The bus's near face is 19 m ahead and the volume ends at 11.2 m, so the car has to drive up to
  // the bus before it senses it.
  SceneObject& bus = Block("bus", game::EntrySignal::kBusTag, {2.5f, 1, z + 20});
  e.Advance(4, 1.0 / 60.0);
  ASSERT_TRUE(car.isObstacleDetected);
  EXPECT_TRUE(log.Contains("Obstacle detected: bus"));
  EXPECT_LT(Run(car.object(), 1), 0.05f) << "stands";
  EXPECT_LT(car.transform().position().z, z + 20 - 3) << "short of the bus";

  // The van's near face is 5 m ahead, past the bumper and inside the volume. It must be sensed
  // before the bus goes; otherwise the volume would be empty for a moment and the wait could
  // begin.
  SceneObject& van = Block("van", game::EntrySignal::kCarTag, {2.5f, 1, car.transform().position().z + 6});
  e.Advance(0.1, 1.0 / 60.0);
  bus.SetActive(false);
  e.Advance(0.1, 1.0 / 60.0);
  EXPECT_TRUE(log.Contains("Obstacle cleared: bus"));
  EXPECT_LT(Run(car.object(), 3), 0.05f) << "the van is still in the way";
  EXPECT_TRUE(car.isObstacleDetected);

  van.SetActive(false);
  // The two checks bracket the wait: still held 0.5 s after the way is clear, free again at 1.2 s.
  e.Advance(0.5, 1.0 / 60.0);
  EXPECT_TRUE(car.isObstacleDetected) << "waits its stop duration first";
  e.Advance(0.7, 1.0 / 60.0);
  EXPECT_FALSE(car.isObstacleDetected);
  EXPECT_GT(Run(car.object(), 2), 3.0f);
}

TEST_F(NavVehicles, RedLightHoldsTheCarWhatever_LeavesItsSensingVolumeAndGreenLetsItGo) {
  SceneObject& goal = Point("goal", {2.5f, 0, 350});
  AIWaypointNavigator& car = Car("car", {2.5f, 0, 0}, 0, &goal);
  game::EntrySignal& signal = Approach(40, SignalStatus::RedLight);
  e.Advance(12, 1.0 / 60.0);
  ASSERT_EQ(car.currentSignal, SignalStatus::RedLight) << "told the light as it drove in";
  // The car brings two colliders, its shell and its sensing volume, but must be listed once.
  ASSERT_EQ(signal.navVehiclesInSignal.size(), 1u);
  EXPECT_LT(Run(car.object(), 2), 0.05f);
  EXPECT_LT(car.transform().position().z, 45.0f) << "stopped by the line";

  // An obstacle coming and going does not start the wait on red.
  SceneObject& crossing = Block("crossing", game::EntrySignal::kCarTag, car.transform().position() + glm::vec3(0, 1, 6));
  e.Advance(0.5, 1.0 / 60.0);
  crossing.SetActive(false);
  // Three seconds is well past the stop duration, so a wait wrongly started on red would have run
  // out and shown as movement.
  EXPECT_LT(Run(car.object(), 3), 0.05f);

  // Green while something stands in front still waits for it to leave.
  crossing.SetActive(true);
  // The block has to be sensed again before the light changes, or green would find the way clear.
  e.Advance(0.2, 1.0 / 60.0);
  signal.SetSignalStatus(SignalStatus::GreenLight);
  EXPECT_LT(Run(car.object(), 2), 0.05f);
  crossing.SetActive(false);
  EXPECT_GT(Run(car.object(), 4), 4.0f) << "moves on a second after the way is clear";

  e.Advance(5, 1.0 / 60.0);
  EXPECT_GT(car.transform().position().z, 60.0f);
  EXPECT_TRUE(signal.navVehiclesInSignal.empty()) << "left the approach";
  // Leaving the approach does not reset the signal; the car keeps the last light it was told.
  EXPECT_EQ(car.currentSignal, SignalStatus::GreenLight);
}

// North's volume covers x 1.6 to 3.4 and z 52.2 to 61.2, west's x -0.7 to 8.3 and z 56.1 to 57.9,
// so they cross around (2.5, 57). Neither car has a destination, so the turn comes from the
// meeting alone.
TEST_F(NavVehicles, TwoSensingVolumesMeetingTurnBothAsideAndLeaveThemFreeUnlessALightHoldsOne) {
  for (SignalStatus light : {SignalStatus::GreenLight, SignalStatus::RedLight}) {
    engine::Engine& engine = e;
    // Their volumes cross in front of both; neither body is in the other's volume.
    AIWaypointNavigator& north = Car("north", {2.5f, 0, 50}, 0);
    // The light is given directly, without an approach, and before the first step, so that it
    // already holds when the volumes meet.
    north.OnSignal(light);
    AIWaypointNavigator& west = Car("west", {10.5f, 0, 57}, -90);
    engine.Advance(0.05, 1.0 / 60.0);
    // Both turn by 30 degrees in the same sense, from 0 to 30 and from -90 to -60, within three
    // frames.
    EXPECT_NEAR(Yaw(north.object()), 30.0f, 0.5f);
    EXPECT_NEAR(Yaw(west.object()), -60.0f, 0.5f);
    EXPECT_FALSE(west.isObstacleDetected);
    EXPECT_FALSE(west.agent->isStopped());
    EXPECT_EQ(north.isObstacleDetected, light != SignalStatus::GreenLight) << "a red light is not run";
    engine.Destroy(north.object());
    engine.Destroy(west.object());
    // Both lights run in one engine, so the first pair has to be gone before the next is placed on
    // the same spots.
    engine.Advance(0.05, 1.0 / 60.0);
  }
}

TEST_F(NavVehicles, VanLoopsOverItsWaypointsBackToTheFirst) {
  AIVehicleNavMeshController& van = Van({0, 0, 0}, {{0, 0, 20}, {5, 0, 60}, {-5, 0, 40}});
  std::vector<int> visited{van.currentWaypointIndex};
  // Stepping frame by frame catches each change of index. The limit of 2400 frames, 40 s of game
  // time, ends the loop if the van gets stuck.
  for (int i = 0; i < 60 * 40 && visited.size() < 5; ++i) {
    e.Step(1.0 / 60.0);
    if (van.currentWaypointIndex != visited.back()) visited.push_back(van.currentWaypointIndex);
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST_F(NavVehicles, VanWithNoWaypointsStandsButStillStopsForObstaclesAndThePlayer) {
  AIVehicleNavMeshController& van = Van({0, 0, 0}, {});
  e.Advance(0.1, 1.0 / 60.0);  // placed on the mesh
  // Taken after the first frames, because being placed on the mesh may itself shift the van.
  const glm::vec3 start = van.transform().position();
  struct Step {
    bool obstacle, player;
    State state;
  };
  // The car stands 6 m ahead, within the avoidance distance of 8. The bus stands 3.5 m to the
  // side, within the detection radius of 5 but out of the van's path.
  SceneObject& car = Block("car", game::EntrySignal::kCarTag, {0, 1, 6}, obstacleLayer);
  SceneObject& bus = Block("bus", game::EntrySignal::kBusTag, {3.5f, 1, 0}, playerLayer);
  // Each stop is followed by a clear step, which shows that the van recovers from it. With both
  // present at the end, the player wins over the obstacle.
  for (const Step s : {Step{false, false, State::Navigating}, Step{true, false, State::AvoidingObstacle},
                       Step{false, false, State::Navigating}, Step{false, true, State::Stopped},
                       Step{false, false, State::Navigating}, Step{true, true, State::Stopped}}) {
    car.SetActive(s.obstacle);
    bus.SetActive(s.player);
    e.Advance(0.2, 1.0 / 60.0);
    EXPECT_EQ(van.currentState, s.state) << "obstacle " << s.obstacle << ", player " << s.player;
  }
  EXPECT_LT(glm::distance(van.transform().position(), start), 0.05f);
}

TEST_F(NavVehicles, VanHeldByARedLightGoesOnGreen) {
  // The first waypoint is 5 m off and the threshold is 3, so the van soon heads for the second,
  // beyond the light.
  AIVehicleNavMeshController& van = Van({-2.5f, 0, 0}, {{-2.5f, 0, 5}, {-2.5f, 0, 150}});
  game::EntrySignal& signal = Approach(40, SignalStatus::RedLight);
  e.Advance(12, 1.0 / 60.0);
  EXPECT_EQ(van.currentSignal, SignalStatus::RedLight);
  EXPECT_LT(Run(van.object(), 2), 0.05f);
  signal.SetSignalStatus(SignalStatus::GreenLight);
  EXPECT_GT(Run(van.object(), 3), 5.0f);
}

}  // namespace

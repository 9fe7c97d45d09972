// Taxis and spawn points of the checkpoint network in small fixtures: the
// taxi's shortest-route search (branches, dead ends, loops, long chains), a
// taxi car following its route through the checkpoints and stopping at the
// end, its start-up warnings, and a spawn point's schedule and its wait while
// something stands on it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/TrafficCars.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/Log.h"
#include "engine/services/LogCapture.h"
#include "game/traffic/CarAIController.h"
#include "game/traffic/CheckpointScript.h"
#include "game/traffic/TaxiScript.h"
#include "game/traffic/carspawnerscript.h"

namespace {

using game::CarAIController;
using game::CheckpointScript;
using game::TaxiScript;

// Fifty steps to a simulated second, used where cars have to drive. The route searches are stepped
// by frames instead.
constexpr double kStep = 0.02;

// Builds a checkpoint network by name in an engine of its own. Network() must come before T(),
// which looks names up, and tests then step the engine with Frames() or Run() to let searches,
// cars and spawners work.
class TaxiFixture : public ::testing::Test {
 protected:
  TaxiFixture() {
    engine.log().SetConsole(false);
    content::RegisterTrafficCars(engine);
  }

  // Checkpoints by name; `edges` lists each one's successors in order.
  void Network(const std::map<std::string, std::vector<std::string>>& edges,
               const std::map<std::string, glm::vec3>& at = {}) {
    // Two passes: all checkpoints exist before any is linked, so an edge may point forward, back
    // or round a loop. A successor needs an entry of its own, even an empty one, because at()
    // throws for an unknown name.
    for (const auto& [name, next] : edges) Checkpoint(name, at.contains(name) ? at.at(name) : glm::vec3(0));
    for (const auto& [name, next] : edges)
      for (const std::string& n : next) points[name]->nextCheckpoints.push_back(&points.at(n)->transform());
  }
  CheckpointScript& Checkpoint(const std::string& name, glm::vec3 at) {
    // A name already in the map gives back its checkpoint and ignores the new position, so the map
    // must be cleared before a name is used for a new object.
    if (points.contains(name)) return *points[name];
    // Made inactive and switched on only when the trigger box and the script are both in place, so
    // it never runs half built.
    engine::SceneObject& o = engine.CreateObject(name, nullptr, false);
    // Raised by 1 because the box is 2 high: it then reaches from the road at 0 up to 2, where a
    // car passes through it.
    o.transform().localPosition = at + glm::vec3(0, 1, 0);
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {4, 2, 4};
    points[name] = &o.AddComponent<CheckpointScript>();
    o.SetActive(true);
    return *points[name];
  }
  engine::Transform* T(const std::string& name) { return &points.at(name)->transform(); }
  // Keeps the route's order, so a whole route can be compared with a list of names and a failure
  // prints readable ones.
  std::vector<std::string> Names(const std::vector<engine::Transform*>& route) {
    std::vector<std::string> out;
    for (engine::Transform* t : route) out.push_back(t->object().name());
    return out;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60.0);
  }
  void Run(double seconds) {
    for (int i = 0; i * kStep < seconds; ++i) engine.Step(kStep);
  }
  void Ground() {
    engine::SceneObject& g = engine.CreateObject("ground");
    // The box is 1 thick, so its top face lies at -0.5 + 0.5 = 0, the height the tests use as the
    // road.
    g.transform().localPosition = {0, -0.5f, 0};
    g.AddComponent<engine::BoxCollider>().size = {400, 1, 400};
  }

  engine::Engine engine;
  // Plain pointers to components that live on the engine's objects. They are no longer valid once
  // those objects are destroyed.
  std::map<std::string, CheckpointScript*> points;
};

// --- The route search -------------------------------------------------------------------------

TEST_F(TaxiFixture, FindsTheShortestRouteThroughBranchesDeadEndsAndLoops) {
  struct Case {
    const char* what;
    std::map<std::string, std::vector<std::string>> edges;
    std::vector<std::string> best;  // empty: no route
  };
  // Length is counted in checkpoints: in the first case A, B, C, C2, E is five and A, B, D, E is
  // four. All positions are left at zero here, so distance cannot decide.
  const std::vector<Case> cases = {
      {"the short branch wins over the long one",
       {{"A", {"B"}}, {"B", {"C", "D"}}, {"C", {"C2"}}, {"C2", {"E"}}, {"D", {"E"}}, {"E", {}}},
       {"A", "B", "D", "E"}},
      {"the end straight after a junction is found",
       {{"A", {"B"}}, {"B", {"X", "E"}}, {"X", {}}, {"E", {}}},
       {"A", "B", "E"}},
      {"dead ends and a loop of single successors are dropped",
       {{"A", {"L1", "X", "B"}}, {"L1", {"L2"}}, {"L2", {"L1"}}, {"X", {}}, {"B", {"E"}}, {"E", {}}},
       {"A", "B", "E"}},
      {"a ring of junctions ends: no route when the end is off it",
       {{"A", {"B", "C"}}, {"B", {"A", "C"}}, {"C", {"A", "B"}}, {"E", {}}},
       {}},
      {"start is the end", {{"A", {"B"}}, {"B", {}}}, {"A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases reuse the same names, and without this Checkpoint() would hand back pointers to
    // objects destroyed after the previous case.
    points.clear();
    Network(c.edges);
    engine::SceneObject& car = engine.CreateObject("taxi");
    auto& taxi = car.AddComponent<TaxiScript>();
    taxi.startCheckpoint = T("A");
    // A best route of one checkpoint means the start is also the end. In every other case the end
    // is E, also where no route leads to it.
    taxi.endCheckpoint = T(c.best.size() == 1 ? "A" : "E");
    taxi.ComputeRoute();
    // The search may go on over several frames, so it gets some before the result is read. The
    // ring case also has to finish within them rather than circle for ever.
    Frames(20);
    EXPECT_FALSE(taxi.Searching());
    EXPECT_EQ(Names(taxi.bestRoute), c.best);
    for (auto& [name, p] : points) engine.Destroy(p->object());
    engine.Destroy(car);
    Frames(1);
  }
}

TEST_F(TaxiFixture, ALongChainIsWalkedAHundredCheckpointsPerFrame) {
  std::map<std::string, std::vector<std::string>> chain;
  // Links c0 to c1 and so on up to c249 to c250: 250 links and 251 checkpoints. The last one gets
  // its own empty entry below, since Network() looks up each successor.
  for (int i = 0; i < 250; ++i) chain["c" + std::to_string(i)] = {"c" + std::to_string(i + 1)};
  chain["c250"] = {};
  Network(chain);
  auto& taxi = engine.CreateObject("taxi").AddComponent<TaxiScript>();
  taxi.startCheckpoint = T("c0");
  taxi.endCheckpoint = T("c250");
  taxi.ComputeRoute();
  // The first batch runs inside ComputeRoute() itself, and bestRoute stays empty until the end is
  // reached. The rest of the chain takes two or so further batches, which the three frames below
  // cover.
  EXPECT_TRUE(taxi.bestRoute.empty()) << "the first hundred steps, then a frame's pause";
  EXPECT_TRUE(taxi.Searching());
  Frames(3);
  EXPECT_FALSE(taxi.Searching());
  EXPECT_EQ(taxi.bestRoute.size(), 251u);
}

TEST_F(TaxiFixture, ASearchWithoutEndsFindsNothingAndSaysSo) {
  // Set up before the search starts, so a warning given inside ComputeRoute() is caught as well.
  engine::LogCapture log(engine.log());
  auto& taxi = engine.CreateObject("taxi").AddComponent<TaxiScript>();
  taxi.ComputeRoute();
  Frames(2);
  EXPECT_TRUE(taxi.bestRoute.empty());
  EXPECT_FALSE(taxi.Searching());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no start or end checkpoint"));
}

// --- Following the route ----------------------------------------------------------------------

class TaxiDriving : public TaxiFixture {
 protected:
  // A taxi at the origin heading +Z, its first checkpoint A ahead.
  CarAIController& Taxi(bool taxiMode) {
    Ground();
    engine::SceneObject& o = engine.Instantiate(*engine.resources().Load(content::kTrafficCarsFolder, "Taxi"));
    o.transform().SetPositionAndRotation({0, 0, 0}, glm::quat(1, 0, 0, 0));
    auto& car = *o.GetComponent<CarAIController>();
    car.taxiMode = taxiMode;
    car.speedLimit = 30;
    car.nextCheckpoint = T("A");
    taxi = &o.AddComponent<TaxiScript>();
    return car;
  }
  // Null until Taxi() has been called, and then the script of the car made last.
  TaxiScript* taxi = nullptr;
};

TEST_F(TaxiDriving, FollowsItsRouteAtJunctionsAndStopsAtTheEnd) {
  // At B the long way turns off to the left (C, C2); the route goes straight on through D.
  Network({{"A", {"B"}}, {"B", {"C", "D"}}, {"C", {"C2"}}, {"C2", {"E"}}, {"D", {"E"}}, {"E", {"F"}}, {"F", {}}},
          {{"A", {0, 0, 20}}, {"B", {0, 0, 40}}, {"C", {-30, 0, 60}}, {"C2", {-30, 0, 90}}, {"D", {0, 0, 60}},
           {"E", {0, 0, 80}}, {"F", {0, 0, 140}}});
  CarAIController& car = Taxi(true);
  taxi->startCheckpoint = T("A");
  taxi->endCheckpoint = T("E");
  taxi->ComputeRoute();
  // The largest sideways distance from the straight road at x = 0. C and C2 lie at x = -30, so a
  // car that took the long way would go far past the 5 allowed.
  float widest = 0;
  for (int i = 0; i * kStep < 25; ++i) {
    engine.Step(kStep);
    widest = std::max(widest, std::abs(car.transform().position().x));
  }
  EXPECT_LT(widest, 5) << "never took the turn off at B";
  // E does lead on to F, so a car that simply followed successors would drive away. The taxi has
  // to keep E as its target and bring its limit down from 30 to 0.
  EXPECT_EQ(car.nextCheckpoint, T("E")) << "the end is kept, not left for F";
  EXPECT_EQ(car.speedLimit, 0);
  EXPECT_EQ(car.kmh, 0);
  EXPECT_NEAR(car.transform().position().z, 80, 12) << "stopped at the end";
}

TEST_F(TaxiDriving, OffItsRouteItRejoinsAtTheFirstCheckpointAndWithoutOneItDrivesOn) {
  Network({{"A", {"B"}}, {"B", {}}, {"R1", {"R2"}}, {"R2", {}}});
  CarAIController& car = Taxi(true);
  // The route is set by hand and Reached() is called directly, so no search and no driving are
  // involved. True means the taxi has chosen the next checkpoint itself; false leaves the choice
  // to the caller.
  taxi->bestRoute = {T("R1"), T("R2")};
  EXPECT_TRUE(taxi->Reached(*T("A"), car));
  EXPECT_EQ(car.nextCheckpoint, T("R1")) << "not on the route: sent to its first checkpoint";
  EXPECT_TRUE(taxi->Reached(*T("R1"), car));
  EXPECT_EQ(car.nextCheckpoint, T("R2"));
  taxi->bestRoute.clear();
  EXPECT_FALSE(taxi->Reached(*T("R1"), car)) << "no route yet: the checkpoint's successors send it on";
}

TEST_F(TaxiDriving, WarnsAtStartForEveryFlagTheRouteNeedsThatIsOff) {
  // Compared letter for letter with the logged text, so the two have to be changed together.
  const std::string tail = " form CarAIController in order for the car to follow the path.";
  struct Case {
    bool taxiMode, ai, search;
    std::vector<std::string> warned;
  };
  const std::vector<Case> cases = {
      {true, true, true, {}},
      {false, true, true, {"taxi mode"}},
      {false, false, false, {"taxi mode", "isCarControlledByAI", "CheckPointSearch"}},
  };
  Network({{"A", {}}}, {{"A", {0, 0, 20}}});
  for (const Case& c : cases) {
    // A new capture for each case, so the count starts from zero and doesn't include warnings from
    // the case before.
    engine::LogCapture log(engine.log());
    CarAIController& car = Taxi(c.taxiMode);
    // The flags are set before the first frame, because the check is made when the taxi starts.
    car.isCarControlledByAI = c.ai;
    car.CheckPointSearch = c.search;
    Frames(1);
    // The tail is common to all the warnings, so its count shows that none came beyond those
    // looked up by flag below.
    EXPECT_EQ(log.Count(tail), static_cast<int>(c.warned.size()));
    for (const std::string& flag : c.warned) EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Make sure to turn on the " + flag + tail)) << flag;
    engine.Destroy(car.object());
  }
}

// --- The spawn point --------------------------------------------------------------------------

TEST_F(TaxiFixture, SpawnPointMakesItsCarsOnScheduleAndWaitsWhileOneStandsOnIt) {
  Ground();
  Network({{"A", {}}}, {{"A", {0, 0, 60}}});
  // Kept inactive until its cars, schedule and callback are set, since the first car is made as
  // soon as the point runs.
  engine::SceneObject& point = engine.CreateObject("spawnPoint", nullptr, false);
  point.transform().localPosition = {0, 0, 0};
  auto& box = point.AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  // The area that must be free: 3 wide and 8 long, and with its centre at 1.5 it reaches from the
  // road up to 3.
  box.size = {3, 3, 8};
  box.center = {0, 1.5f, 0};
  auto& spawner = point.AddComponent<game::carspawnerscript>();
  spawner.cars = {engine.resources().Load(content::kTrafficCarsFolder, "Saloon"),
                  engine.resources().Load(content::kTrafficCarsFolder, "Van")};
  spawner.numberOfCarsToSpawn = 3;
  spawner.timeIntervalBetweenCarsInSeconds = 2;
  spawner.startingCheckpoint = T("A");
  spawner.distanceKeptMin = 2;
  spawner.distanceKeptMax = 3;
  spawner.recklessnessMin = 4;
  spawner.recklessnessMax = 6;
  std::vector<CarAIController*> made;
  // Runs for each car made. Stopping the car here keeps it on the point, which is what holds up
  // the next one, and the list lets the test move it away later.
  spawner.onSpawned = [&made](CarAIController& car) {
    car.speedLimit = 0;  // each stands where it was made until moved
    made.push_back(&car);
  };
  point.SetActive(true);
  Run(0.1);
  ASSERT_EQ(made.size(), 1u) << "the first at once";
  const CarAIController& first = *made[0];
  EXPECT_EQ(first.nextCheckpoint, T("A"));
  EXPECT_TRUE(first.CheckPointSearch && first.isCarControlledByAI);
  EXPECT_GE(first.distanceFromObjects, 2);
  EXPECT_LE(first.distanceFromObjects, 3);
  // Both ends belong to the distance's range, but the recklessness threshold stays below its
  // maximum: 4 to 6 allows 4 and not 6.
  EXPECT_GE(first.recklessnessThreshold, 4);
  EXPECT_LT(first.recklessnessThreshold, 6);

  // Three intervals of 2 seconds go by. On a free point that would have been time enough for the
  // other two cars.
  Run(6);
  EXPECT_EQ(made.size(), 1u) << "the first still stands on the point";
  EXPECT_FALSE(spawner.canSpawn);

  // At x = 20 the car is well outside the area, which ends 1.5 to each side.
  made[0]->transform().SetPosition({20, 0.5f, 0});
  Run(1.5);
  // Either state is right: the point is free, or the second car has been made and now stands on it
  // itself.
  EXPECT_TRUE(spawner.canSpawn || made.size() == 2u);
  ASSERT_EQ(made.size(), 2u) << "made within a second of the point coming free";
  // Moves the newest car to x = -20, then -30, then -40, and waits longer than one interval each
  // time. The first round makes room for the third car; the later two leave the point free with
  // nothing left to make, so a fourth would show up.
  for (int i = 0; i < 3; ++i) {
    made.back()->transform().SetPosition({-20.0f - 10.0f * static_cast<float>(i), 0.5f, 0});
    Run(3);
  }
  EXPECT_EQ(made.size(), 3u) << "never more than asked for";
  EXPECT_EQ(spawner.spawned(), 3);
}

}  // namespace

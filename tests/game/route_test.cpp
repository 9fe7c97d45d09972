// Route choice and spawn, the route line's figures, the destination countdown and the
// parking zone, on a bare engine with a small road network and the real bus template.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/GameAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/services/Log.h"
#include "engine/services/LogCapture.h"
#include "game/data/FineData.h"
#include "game/data/SelectedBus.h"
#include "game/driving/BusController.h"
#include "game/ride/DestinationPoint.h"
#include "game/ride/NavigationManager.h"
#include "game/ride/PlayerSpawner.h"
#include "game/ride/RouteGenerator.h"
#include "game/ride/RouteSelectionView.h"
#include "game/ride/TriggerEnter.h"
#include "tests/game/GameFixture.h"

namespace {

using game::RouteGenerator;
using game_test::ScopedListener;

constexpr double kFrame = 1.0 / 60.0;
constexpr float kRoadY = 0.1f;  // top of the road slabs

// Two roads: one along +X from the origin to x = 800, and a short one along +Z from x = 800.
std::shared_ptr<engine::NavMesh> RoadMesh() {
  // Built on the first call and shared by the tests after it. The expectation sits inside the
  // lambda, so a failed build is reported in the test that happened to ask first.
  static std::shared_ptr<engine::NavMesh> mesh = [] {
    engine::NavGeometry g;
    // The long slab spans x -10 to 810 and the short one x 795 to 805 from z 0. They overlap at
    // the corner, so a path can turn from one into the other.
    g.AddBox({400, 0, 0}, {820, 0.2f, 10});
    g.AddBox({800, 0, 100}, {10, 0.2f, 200});
    auto m = std::make_shared<engine::NavMesh>();
    std::string error;
    EXPECT_TRUE(m->Build(g, engine::NavBuildSettings{}, &error)) << error;
    return m;
  }();
  return mesh;
}

// A point on the centre line of the long road. Between two such points the route is about as long
// as the difference in x, which the expected distances build on.
glm::vec3 OnRoad(float x) { return {x, kRoadY, 0}; }

class RideScene : public ::testing::Test {
 protected:
  // The capture needs the engine's log, so the engine has to stay declared before it: members are
  // built in the order of declaration, whatever this list says.
  RideScene() : capture(engine.log()) {
    engine.log().SetConsole(false);
    engine.navigation().SetActive(RoadMesh());
  }
  ~RideScene() override { engine.navigation().SetActive(nullptr); }

  engine::Transform& Marker(const std::string& name, glm::vec3 at) {
    engine::SceneObject& o = engine.CreateObject(name);
    o.transform().SetPosition(at);
    return o.transform();
  }
  // Lines of the log at a level whose text starts with the prefix.
  int Lines(engine::LogLevel level, const std::string& prefix) const {
    int n = 0;
    // A reverse search from position 0 can match nowhere but at the start, which makes it a prefix
    // test. Each match adds 1 to the count.
    for (const auto& l : capture.lines()) n += l.level == level && l.text.rfind(prefix, 0) == 0;
    return n;
  }

  std::unique_ptr<content::GameAssets> assets;  // outlives the engine, whose templates point into it
  engine::Engine engine;
  engine::LogCapture capture;
  game::FineData fines;
  game::SelectedBus selection;
};

// ---- Route figures -------------------------------------------------------------------

TEST(RouteFigures, FromPathLength) {
  struct Case {
    float metres;
    const char* distance;
    const char* timeLimit;
    const char* fuel;
  };
  // Hundreds of metres are rounded first and the time limit follows from the rounded figure at 20
  // s each: 650 m gives 6 and 120 s, not 130 s. Fuel comes to one for each full 500 m, so 2550 m
  // gives 5.
  const Case cases[] = {
      {650, "6", "120", "1"},   // half to even, down
      {750, "8", "160", "1"},   // half to even, up
      {449, "4", "80", "0"},    // fuel truncates
      {2550, "26", "520", "5"},
  };
  engine::Engine engine;
  game::FineData fines;
  fines.rideIncome = 900;
  game::SelectedBus selection;
  selection.sourceStation = {"Old Mill", "Harbour"};
  selection.destinationStation = {"North Gate", "Museum", "Docks"};
  // The engine is never stepped here, so the generator does not choose a route of its own and the
  // figures come from the fields set below.
  auto& rg = engine.CreateObject("route").AddComponent<RouteGenerator>();
  rg.GetFineData = &fines;
  rg.selectedBus = &selection;
  // Different indices into lists of different length, so mixing up the two lists or the two
  // indices would give a wrong name.
  rg.sourcePoint = 1;
  rg.destinationPoint = 2;
  for (const Case& c : cases) {
    rg.distance = c.metres;
    const game::RouteData d = rg.GetRouteData();
    EXPECT_EQ(d.distance, c.distance) << c.metres;
    EXPECT_EQ(d.timeLimit, c.timeLimit) << c.metres;
    EXPECT_EQ(d.fuelConsumption, c.fuel) << c.metres;
    EXPECT_EQ(d.earning, "900");
    EXPECT_EQ(d.source, "Harbour");
    EXPECT_EQ(d.destination, "Docks");
  }
}

// Fewer than two points make no leg and give 0. The last path has legs of 5 (a 3-4-5 triangle) and
// 10.
TEST(RouteFigures, CalculateDistanceSumsLegs) {
  EXPECT_FLOAT_EQ(RouteGenerator::CalculateDistance({}), 0);
  EXPECT_FLOAT_EQ(RouteGenerator::CalculateDistance({{1, 2, 3}}), 0);
  EXPECT_FLOAT_EQ(RouteGenerator::CalculateDistance({{0, 0, 0}, {3, 0, 4}, {3, 0, 14}}), 15);
}

// ---- Route choice --------------------------------------------------------------------

class RouteChoice : public RideScene {
 protected:
  // Places the markers by their x on the long road and adds a station name for each, so that index
  // i means the same place in the points and in the names. The fields are filled before any frame
  // runs, because the first frame already chooses the route.
  RouteGenerator& Generator(std::vector<float> sources, std::vector<float> destinations, float minDistance) {
    auto& rg = engine.CreateObject("RouteGenerator").AddComponent<RouteGenerator>();
    rg.m_MinDistance = minDistance;
    rg.GetFineData = &fines;
    rg.selectedBus = &selection;
    for (size_t i = 0; i < sources.size(); ++i) {
      rg.sourcePoints.push_back(&Marker("src" + std::to_string(i), OnRoad(sources[i])));
      selection.sourceStation.push_back("S" + std::to_string(i));
    }
    for (size_t i = 0; i < destinations.size(); ++i) {
      rg.destinationPoints.push_back(&Marker("dst" + std::to_string(i), OnRoad(destinations[i])));
      selection.destinationStation.push_back("D" + std::to_string(i));
    }
    return rg;
  }
  // Counts the markers' own active flags. After a choice one should be left, the destination.
  int VisibleMarkers(const RouteGenerator& rg) const {
    int n = 0;
    for (auto* t : rg.sourcePoints) n += t->object().activeSelf();
    for (auto* t : rg.destinationPoints) n += t->object().activeSelf();
    return n;
  }
};

TEST_F(RouteChoice, OnFirstFrameTakesOnlyALongEnoughPairAndRaisesInOrder) {
  // Only source 0 (x=0) to destination 2 (x=700) is at least 650 m apart.
  auto& rg = Generator({0, 300, 500}, {100, 600, 700}, 650);
  std::vector<std::string> order;
  // Starts off the road, so the check for x 0 cannot pass unless the event has delivered a
  // position.
  glm::vec3 spawnAt{-1};
  engine::Transform* target = nullptr;
  game::RouteData data;
  ScopedListener<void(glm::vec3)> a(RouteGenerator::StartPlayer, [&](glm::vec3 p) {
    order.push_back("StartPlayer");
    spawnAt = p;
  });
  ScopedListener<void(engine::Transform&)> b(RouteGenerator::FixDestination, [&](engine::Transform& t) {
    order.push_back("FixDestination");
    target = &t;
  });
  ScopedListener<void(const game::RouteData&)> c(RouteGenerator::UpdateUI, [&](const game::RouteData& d) {
    order.push_back("UpdateUI");
    data = d;
  });
  // One frame is enough; the generator chooses on its own without a call to GeneratePath.
  engine.Step(kFrame);

  EXPECT_EQ(order, (std::vector<std::string>{"StartPlayer", "FixDestination", "UpdateUI"}));
  EXPECT_EQ(rg.sourcePoint, 0);
  EXPECT_EQ(rg.destinationPoint, 2);
  // The length comes from a path on the mesh, so it may differ a little from the 700 m between the
  // markers.
  EXPECT_NEAR(rg.distance, 700, 2);
  EXPECT_NEAR(spawnAt.x, 0, 1e-3);
  EXPECT_EQ(target, rg.destinationPoints[2]);
  EXPECT_EQ(data.source, "S0");
  EXPECT_EQ(data.destination, "D2");
  EXPECT_EQ(data.distance, "7");
  // The figure is also written to the shared fine data, as a number and in the same hundreds of
  // metres.
  EXPECT_EQ(fines.distance, 7);
  // Only the destination stays visible.
  EXPECT_EQ(VisibleMarkers(rg), 1);
  EXPECT_TRUE(rg.destinationPoints[2]->object().activeSelf());
  EXPECT_EQ(Lines(engine::LogLevel::Warning, "Drovan"), 0);
}

TEST_F(RouteChoice, NoLongEnoughPairGivesUpWithTheLongestAndAWarning) {
  // The pairs are 100, 300, 100 and 100 m apart, all far below the minimum. The generator has to
  // settle for source 0 and destination 1, and still raise its events.
  auto& rg = Generator({0, 200}, {100, 300}, 10000);
  bool raised = false;
  ScopedListener<void(const game::RouteData&)> ui(RouteGenerator::UpdateUI,
                                                  [&](const game::RouteData&) { raised = true; });
  rg.GeneratePath();
  EXPECT_TRUE(raised);
  EXPECT_EQ(rg.sourcePoint, 0);
  EXPECT_EQ(rg.destinationPoint, 1);
  EXPECT_NEAR(rg.distance, 300, 2);
  EXPECT_EQ(Lines(engine::LogLevel::Warning, "Drovan RouteGenerator"), 1);
  EXPECT_EQ(VisibleMarkers(rg), 1);
}

// Without a path the length is 0, and 0 is not below a minimum of 0, so the pair passes without a
// warning.
TEST_F(RouteChoice, ZeroMinimumAcceptsTheFirstPairEvenWithoutAPath) {
  auto& rg = Generator({0}, {100}, 0);
  rg.destinationPoints[0]->SetPosition({0, 0, 5000});  // far off every road
  rg.GeneratePath();
  EXPECT_EQ(rg.distance, 0);
  EXPECT_EQ(Lines(engine::LogLevel::Warning, "Drovan"), 0);
}

TEST_F(RouteChoice, PathOfExactlyTheMinimumIsAccepted) {
  auto& rg = Generator({0}, {500}, 0);
  // Measures the pair first, because the path's length need not be exactly 500 and the test needs
  // the very same number as the minimum.
  ASSERT_TRUE(rg.RouteCalculation(0, 0));
  rg.m_MinDistance = rg.distance;  // the exact length the query reports
  // With a single attempt, a comparison that refused an equal length would give up at once and log
  // the warning.
  rg.m_MaxAttempts = 1;
  rg.GeneratePath();
  EXPECT_EQ(Lines(engine::LogLevel::Warning, "Drovan"), 0);
}

// ---- Spawn ---------------------------------------------------------------------------

class Spawn : public RideScene {
 protected:
  Spawn() {
    assets = content::MakeGameAssets();
    content::RegisterContent(engine, *assets);
    auto buses = engine.resources().LoadAll("Buses");
    // An expectation and not an assertion, because the fatal kind cannot be used in a constructor.
    // The check below then avoids reading the first element of an empty list.
    EXPECT_FALSE(buses.empty());
    if (!buses.empty()) selection.selectedBus = buses[0];
  }
};

TEST_F(Spawn, SecondSpawnMovesTheSameBusAndCarriesTheRig) {
  auto& spawner = engine.CreateObject("PlayerSpawner").AddComponent<game::PlayerSpawner>();
  spawner.selectedBus = &selection;
  engine::SceneObject& rig = engine.CreateObject("CameraRig");
  // Away from the bus and turned, so that being carried to it shows in the rig's position.
  rig.transform().SetPosition({5, 5, 5});
  rig.transform().SetEulerAngles({0, 90, 0});
  spawner.m_CameraModule = &rig.transform();
  std::vector<engine::Transform*> spawned;
  ScopedListener<void(engine::Transform&)> l(game::PlayerSpawner::GetPlayerSpawn,
                                             [&](engine::Transform& t) { spawned.push_back(&t); });
  engine.Step(kFrame);  // enables the spawner's listener

  // The first spawn comes through the event, as from the route choice; the second calls the method
  // directly. Both must end with the same bus.
  RouteGenerator::StartPlayer.Raise({10, 1, 20});
  ASSERT_NE(spawner.tempBus, nullptr);
  engine::SceneObject* first = spawner.tempBus;
  EXPECT_EQ(spawner.PlayerBus, selection.selectedBus);
  EXPECT_EQ(rig.transform().parent(), &first->transform());
  EXPECT_NEAR(glm::distance(rig.transform().position(), glm::vec3(10, 1, 20)), 0, 1e-4);

  spawner.SpawnPlayer({-30, 1, 0});
  EXPECT_EQ(spawner.tempBus, first);
  EXPECT_NEAR(glm::distance(first->transform().position(), glm::vec3(-30, 1, 0)), 0, 1e-4);
  // The event is raised for the second spawn too, although no new bus is made, so its listeners
  // hear of the move.
  ASSERT_EQ(spawned.size(), 2u);
  EXPECT_EQ(spawned[0], &first->transform());
  EXPECT_EQ(spawned[1], &first->transform());
  int buses = 0;
  // Counts the buses among the root objects, which would reveal a second one that the spawner no
  // longer points to.
  for (auto* o : engine.world().Roots()) buses += o->GetComponent<game::BusController>() != nullptr;
  EXPECT_EQ(buses, 1);
}

// ---- Navigation ----------------------------------------------------------------------

class Navigation : public RideScene {
 protected:
  // The manager makes its line renderers in its first frame, so that frame has to pass before a
  // test looks at them.
  Navigation() {
    nav = &engine.CreateObject("NavigationManager").AddComponent<game::NavigationManager>();
    bus = &engine.CreateObject("bus").transform();
    engine.Step(kFrame);  // first frame: the lines
  }
  // Announces the destination and the bus as the route choice and the bus's first frame do.
  void Announce(float busX, float destinationX) {
    RouteGenerator::FixDestination.Raise(Marker("stop", OnRoad(destinationX)));
    bus->SetPosition(OnRoad(busX));
    game::BusController::StartNavigation.Raise(*bus);
  }
  // The distance figure and percent reported by the next frame (-999 when not raised).
  std::pair<int, int> NextFrame() {
    // The marker value is far below any figure used here; -1 would not do, since the percentage
    // can be negative.
    int dist = -999, percent = -999;
    ScopedListener<void(int)> a(game::NavigationManager::GetDistanceupdate, [&](int d) { dist = d; });
    ScopedListener<void(int)> b(game::NavigationManager::DistanceCovered, [&](int p) { percent = p; });
    engine.Step(kFrame);
    return {dist, percent};
  }
  game::NavigationManager* nav = nullptr;
  engine::Transform* bus = nullptr;
};

TEST_F(Navigation, DistanceFigureRoundsToMetresThenTruncates) {
  // 449.3 m becomes 449 and is cut to 4. Further down, 499.6 m becomes 500 and gives 5, where
  // cutting straight away would give 4.
  Announce(0, 449.3f);
  EXPECT_EQ(NextFrame().first, 4);
  bus->SetPosition(OnRoad(0));
  // The destination can be replaced without the bus announcing itself again.
  RouteGenerator::FixDestination.Raise(Marker("stop2", OnRoad(499.6f)));
  EXPECT_EQ(NextFrame().first, 5);
}

TEST_F(Navigation, PercentCoveredFromTheAnnouncedStart) {
  Announce(200, 600);
  EXPECT_EQ(NextFrame().second, 0);
  bus->SetPosition(OnRoad(400));
  EXPECT_EQ(NextFrame().second, 50);
  // The start was 400 m from the stop. At x 400 half of it remains; at x 100 the way is 500 m, so
  // (400 - 500) / 400 gives -25. Driving away is not cut off at 0.
  bus->SetPosition(OnRoad(100));
  EXPECT_EQ(NextFrame().second, -25);
}

TEST_F(Navigation, NothingBeforeTheBusAndNoFigureWithoutAPath) {
  RouteGenerator::FixDestination.Raise(Marker("stop", OnRoad(300)));
  EXPECT_EQ(NextFrame().first, -999);  // the bus has not announced itself
  bus->SetPosition(OnRoad(0));
  game::BusController::StartNavigation.Raise(*bus);
  EXPECT_EQ(NextFrame().first, 3);
  // Kept for comparison: when no path is found, the last line has to stay as it was rather than
  // vanish.
  const auto line = nav->lineRenderer->positions();
  bus->SetPosition({0, 0, 5000});  // off the roads
  EXPECT_EQ(NextFrame().first, -999);
  EXPECT_EQ(nav->lineRenderer->positions(), line);
}

TEST_F(Navigation, BothLinesUntilAcceptedThenOnlyTheRouteLine) {
  Announce(0, 800);
  engine.Step(kFrame);
  ASSERT_NE(nav->lineRenderer, nullptr);
  ASSERT_NE(nav->biglineRenderer, nullptr);
  EXPECT_GE(nav->lineRenderer->positionCount(), 2);
  // Before the route is accepted, both lines carry the same points.
  EXPECT_EQ(nav->biglineRenderer->positions(), nav->lineRenderer->positions());
  EXPECT_NEAR(nav->lineRenderer->positions().front().x, 0, 1);
  EXPECT_NEAR(nav->lineRenderer->positions().back().x, 800, 1);

  game::RouteSelectionView::RouteAccepted.Raise();
  engine.Step(kFrame);
  EXPECT_TRUE(nav->isNavigationStarted);
  EXPECT_EQ(nav->biglineRenderer, nullptr);
  // The overview line's object is gone from the scene as well, not just the manager's pointer to
  // it.
  EXPECT_EQ(engine.Find("RouteOverviewLine"), nullptr);
  bus->SetPosition(OnRoad(400));
  engine.Step(kFrame);
  // The remaining line is drawn anew from where the bus now stands.
  EXPECT_NEAR(nav->lineRenderer->positions().front().x, 400, 1);
}

// ---- Destination countdown -----------------------------------------------------------

class Countdown : public RideScene {
 protected:
  // The countdown tests call the trigger methods by hand, so these colliders need no position or
  // size. What counts is that one carries the bus tag and the other does not.
  Countdown() {
    point = &engine.CreateObject("Destination").AddComponent<game::DestinationPoint>();
    busShell = &engine.CreateObject("shell").AddComponent<engine::BoxCollider>();
    busShell->object().SetTag("Player_BUS");
    other = &engine.CreateObject("car").AddComponent<engine::BoxCollider>();
    engine.Step(kFrame);
  }
  // The label updates within the next `seconds` of game time, stamped from now.
  std::vector<std::string> Run(double seconds, std::function<void()> action = {}) {
    std::vector<std::string> out;
    const double start = engine.time().time;
    ScopedListener<void(int, bool)> l(game::DestinationPoint::UITimeUpdate, [&](int t, bool s) {
      char stamp[16];
      std::snprintf(stamp, sizeof stamp, "%.1f", engine.time().time - start);
      out.push_back(std::string(stamp) + ":" + std::to_string(t) + (s ? "" : " hide"));
    });
    // Runs after the listener is in place and the start time is taken, so updates made during the
    // action itself are caught and stamped 0.0.
    if (action) action();
    // Adding a half rounds to the nearest frame. A quotient that came out just under 80 would
    // otherwise be cut to 79.
    const int frames = static_cast<int>(seconds / 0.05 + 0.5);
    for (int i = 0; i < frames; ++i) engine.Step(0.05);
    return out;
  }
  game::DestinationPoint* point = nullptr;
  engine::BoxCollider* busShell = nullptr;
  engine::BoxCollider* other = nullptr;
};

TEST_F(Countdown, CountsDownThenHidesAndReaches) {
  int reached = 0;
  ScopedListener<void()> r(game::DestinationPoint::ReachedDestination, [&] { ++reached; });
  const auto steps = Run(4.0, [&] { point->OnTriggerEnter(*busShell); });
  // Delayed calls fire at the first frame at or after their time.
  EXPECT_EQ(steps, (std::vector<std::string>{"0.0:3", "0.1:2", "1.1:1", "2.1:0", "3.0:0 hide"}));
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(Lines(engine::LogLevel::Info, "Drovan Bus Reached Destination"), 1);
}

TEST_F(Countdown, LeavingCancelsEveryPendingStep) {
  int reached = 0;
  ScopedListener<void()> r(game::DestinationPoint::ReachedDestination, [&] { ++reached; });
  Run(0.5, [&] {
    point->OnTriggerEnter(*busShell);
    point->OnTriggerEnter(*busShell);  // a second shell: another step series and completion
  });
  // Four seconds is longer than the whole countdown, so any step or completion still pending after
  // the exit would appear in the list.
  const auto after = Run(4.0, [&] { point->OnTriggerExit(*busShell); });
  ASSERT_FALSE(after.empty());
  // The stamp and the colon take up the first four characters.
  EXPECT_EQ(after.front().substr(4), "1 hide");  // 3, then two steps from the two series
  EXPECT_EQ(after.size(), 1u);
  EXPECT_EQ(reached, 0);
}

TEST_F(Countdown, TwoShellsInTheBayNeverCountBelowZero) {
  int reached = 0;
  ScopedListener<void()> r(game::DestinationPoint::ReachedDestination, [&] { ++reached; });
  const auto steps = Run(4.0, [&] {
    point->OnTriggerEnter(*busShell);
    point->OnTriggerEnter(*busShell);
  });
  ASSERT_FALSE(steps.empty());
  // A minus sign right after the colon marks a negative number. Two step series take the number
  // down twice as fast, so it reaches 0 early and has to stay there.
  for (const std::string& s : steps) EXPECT_EQ(s.find(":-"), std::string::npos) << s;
  EXPECT_EQ(steps.back(), "3.0:0 hide");
  // Two entries may each complete, so one arrival or more is accepted.
  EXPECT_GE(reached, 1);
}

TEST_F(Countdown, UntaggedCollidersAreIgnored) {
  const auto steps = Run(4.0, [&] {
    point->OnTriggerEnter(*other);
    point->OnTriggerExit(*other);
  });
  EXPECT_TRUE(steps.empty());
}

// ---- Parking zone --------------------------------------------------------------------

class Parking : public Spawn {
 protected:
  // Uses the real bus template and collects its tagged colliders. Most of these tests hand them to
  // the zone directly, without physics, so no bay volume exists unless a test adds one.
  Parking() {
    zone = &engine.CreateObject("ParkingZone").AddComponent<game::TriggerEnter>();
    logo = &engine.CreateObject("ParkingLogo");
    zone->ParkingLogo = logo;
    zone->parkingTriangle = &engine.CreateObject("triangle").AddComponent<engine::ParticleEffect>();
    busObject = &engine.Instantiate(*selection.selectedBus);
    for (auto* c : busObject->GetComponentsInChildren<engine::Collider>(true))
      if (c->object().CompareTag("Player_BUS")) shells.push_back(c);
    other = &engine.CreateObject("car").AddComponent<engine::BoxCollider>();
    engine.Step(kFrame);
  }
  // Needs at least n shells; the tests check the size first, since nothing is checked here.
  void Enter(size_t n) {
    for (size_t i = 0; i < n; ++i) zone->OnTriggerEnter(*shells[i]);
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s / 0.05 + 0.5); ++i) engine.Step(0.05);
  }
  engine::Color color() const { return zone->parkingTriangle->color; }

  game::TriggerEnter* zone = nullptr;
  engine::SceneObject* logo = nullptr;
  engine::SceneObject* busObject = nullptr;
  std::vector<engine::Collider*> shells;
  engine::BoxCollider* other = nullptr;
};

// Compares exactly, which works because the zone's colour is expected to be one of its constants,
// with no arithmetic in between.
bool Same(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Parking takes four shells, so a template with fewer could never park. This test names that cause
// when the others stop at their size check.
TEST_F(Parking, TheBusTemplateHasFourTaggedShells) { EXPECT_EQ(shells.size(), 4u); }

TEST_F(Parking, FourShellsFor3SecondsParkOnce) {
  ASSERT_GE(shells.size(), 4u);
  int parked = 0;
  ScopedListener<void()> p(game::TriggerEnter::ParkedSuccessfully, [&] { ++parked; });
  Enter(3);
  EXPECT_FALSE(logo->activeSelf());
  Seconds(5);
  EXPECT_EQ(parked, 0);  // three of four never park
  zone->OnTriggerEnter(*shells[3]);
  EXPECT_TRUE(Same(color(), game::TriggerEnter::kParkedColor));
  // 2.9 s and then 0.2 s more put the end of the 3 s wait between the two checks.
  Seconds(2.9);
  EXPECT_EQ(parked, 0);
  Seconds(0.2);
  EXPECT_EQ(parked, 1);
  zone->OnTriggerEnter(*shells[3]);  // a shell counted twice still ends the ride once
  // Longer than another full wait, so a second countdown started by the repeated entry would have
  // ended by now.
  Seconds(4);
  EXPECT_EQ(parked, 1);
}

TEST_F(Parking, LeavingWithin3SecondsTurnsYellowAndReentryRestarts) {
  ASSERT_GE(shells.size(), 4u);
  int parked = 0;
  ScopedListener<void()> p(game::TriggerEnter::ParkedSuccessfully, [&] { ++parked; });
  Enter(4);
  Seconds(2);
  zone->OnTriggerExit(*shells[0]);
  EXPECT_TRUE(Same(color(), game::TriggerEnter::kPartlyColor));
  // Five seconds have passed since the fourth shell came in, so a countdown that survived the exit
  // would have parked the bus.
  Seconds(3);
  EXPECT_EQ(parked, 0);
  zone->OnTriggerEnter(*shells[0]);
  // If the 2 s before the exit still counted, the bus would have parked 1 s after coming back.
  Seconds(2.5);
  EXPECT_EQ(parked, 0);  // the full 3 s again
  Seconds(0.6);
  EXPECT_EQ(parked, 1);
}

TEST_F(Parking, LogoBackWhenTheLastShellLeavesAndOthersDoNotCount) {
  ASSERT_GE(shells.size(), 4u);
  // An untagged collider changes neither the count nor the logo. Its exit further down must not
  // lower the count either.
  zone->OnTriggerEnter(*other);
  EXPECT_TRUE(logo->activeSelf());
  EXPECT_EQ(zone->TouchingCount, 0);
  Enter(2);
  zone->OnTriggerExit(*shells[0]);
  // One shell is still inside, so the logo stays hidden.
  EXPECT_FALSE(logo->activeSelf());
  zone->OnTriggerExit(*other);
  EXPECT_EQ(zone->TouchingCount, 1);
  zone->OnTriggerExit(*shells[1]);
  EXPECT_TRUE(logo->activeSelf());
}

TEST_F(Parking, TheRealBusParksThroughPhysicsTriggers) {
  ASSERT_GE(shells.size(), 4u);
  auto& box = zone->object().AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  // Reaches 20 m to each side of the zone, large enough to hold the whole bus, so that its four
  // shells enter together.
  box.size = {40, 20, 40};
  auto& body = *busObject->GetComponent<engine::RigidBody>();
  // Kinematic and without gravity, the bus stays where the test puts it instead of falling or
  // rolling out of the bay.
  body.isKinematic = true;
  body.useGravity = false;
  busObject->transform().SetPosition({0, 1, 0});
  int parked = 0;
  ScopedListener<void()> p(game::TriggerEnter::ParkedSuccessfully, [&] { ++parked; });
  Seconds(0.2);
  EXPECT_EQ(zone->TouchingCount, 4);
  Seconds(3.2);
  EXPECT_EQ(parked, 1);
  // Moving the bus far out of the volume must make physics report four exits. The count still has
  // to fall to 0 and the logo come back, although the ride has already ended.
  busObject->transform().SetPosition({200, 1, 0});
  Seconds(0.2);
  EXPECT_EQ(zone->TouchingCount, 0);
  EXPECT_TRUE(logo->activeSelf());
}

}  // namespace

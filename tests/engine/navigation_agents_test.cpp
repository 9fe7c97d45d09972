// Agents driving over the street grid, and a scene that builds its mesh on a worker.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/services/LogCapture.h"
#include "navigation_fixture.h"

namespace navigation_test {
namespace {

// Runs navigation agents on a shared street mesh, stepping the engine at 30 frames a second until
// they arrive or a time limit passes. The fixture installs the mesh, and Spawn places a car and
// gives it an agent. A destination is first pending, then becomes a path on a later frame, and the
// remaining distance tells the tests how far the agent has to go. Further tests cover stopping,
// warping, a crowd with no room left and a trip driven in legs. The last one builds a mesh on a
// worker thread and installs it from the scene's build step on the main thread.
class NavigationAgents : public ::testing::Test {
 protected:
  void SetUp() override { engine.navigation().SetActive(SharedCity()); }

  NavAgent& Spawn(glm::vec3 at, float speed = 10.0f) {
    SceneObject& car = engine.CreateObject("car");
    // The position is set before the agent is added, because the agent joins the mesh where its
    // object stands, without waiting for a frame.
    car.transform().localPosition = at;
    NavAgent& agent = car.AddComponent<NavAgent>();
    agent.speed = speed;
    return agent;
  }

  // Runs frames until the agent is within reach of its destination or time runs out.
  double DriveUntilArrived(NavAgent& agent, double limit, float reach = 0.5f) {
    double t = 0;
    // Without a destination the distance is 0 and the loop ends at once, so set one first. A run
    // that never arrives returns at least the limit, which is why callers check that the result is
    // below it.
    while (t < limit && (agent.pathPending() || agent.remainingDistance() > reach)) {
      engine.Step(1.0 / 30.0);
      t += 1.0 / 30.0;
    }
    return t;
  }

  Engine engine;
};

TEST_F(NavigationAgents, AgentDrivesTheStreetsToItsDestinationAndCountsDownTheDistance) {
  NavAgent& agent = Spawn(Junction(0, 0));
  EXPECT_TRUE(agent.isOnNavMesh());
  const glm::vec3 target = Junction(2, 1);
  NavPath planned;
  // The path asked for directly from the mesh gives the length that the agent's own distance is
  // compared with.
  ASSERT_TRUE(SharedCity()->CalculatePath(Junction(0, 0), target, planned));
  EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.0f) << "no destination yet";
  ASSERT_TRUE(agent.SetDestination(target));
  EXPECT_TRUE(agent.pathPending());
  // Infinity while the path is pending keeps a wait on the distance from taking the agent for
  // arrived.
  EXPECT_TRUE(std::isinf(agent.remainingDistance()));

  engine.Step(1.0 / 30.0);
  EXPECT_FALSE(agent.pathPending());
  // The 3 percent leaves room for the agent's route to differ a little from the planned one and
  // for what it drives in this first frame.
  EXPECT_NEAR(agent.remainingDistance(), planned.Length(), planned.Length() * 0.03f);

  float last = agent.remainingDistance();
  bool leftTheStreets = false;
  // Two seconds of driving, in which the distance may never grow by more than a centimetre from
  // one frame to the next.
  for (int i = 0; i < 60; ++i) {
    engine.Step(1.0 / 30.0);
    EXPECT_LE(agent.remainingDistance(), last + 0.01f);
    last = agent.remainingDistance();
    leftTheStreets |= !OnStreet(agent.transform().position(), 0.1f);
  }
  // Half the top speed of 10 is enough here; it also makes sure the velocity normalized below is
  // not zero.
  EXPECT_GT(glm::length(agent.velocity()), 5.0f);
  // Facing where it drives.
  EXPECT_GT(glm::dot(agent.transform().forward(), glm::normalize(agent.velocity())), 0.9f);

  const double took = DriveUntilArrived(agent, 60);
  EXPECT_LT(took, 60);
  EXPECT_FALSE(leftTheStreets);
  EXPECT_LT(glm::distance(agent.transform().position(), target), 1.0f);
  EXPECT_LT(agent.remainingDistance(), 0.5f);
}

TEST_F(NavigationAgents, StopHoldsTheAgentUntilResumed) {
  NavAgent& agent = Spawn(Junction(0, 0));
  // From a speed of 10 this brakes to a stop in about half a second, so the two seconds given to
  // braking below are ample.
  agent.acceleration = 20;
  agent.SetDestination(Junction(3, 0));
  engine.Advance(2.0);
  agent.Stop();
  EXPECT_TRUE(agent.isStopped());
  engine.Advance(2.0);  // braking
  // Taken only after braking, so any later movement means the agent did not hold.
  const glm::vec3 held = agent.transform().position();
  const float remaining = agent.remainingDistance();
  engine.Advance(1.0);
  EXPECT_LT(glm::distance(agent.transform().position(), held), 0.05f);
  // Stopping keeps the destination and the path, so Resume needs no new SetDestination.
  EXPECT_NEAR(agent.remainingDistance(), remaining, 0.05f);
  agent.Resume();
  EXPECT_LT(DriveUntilArrived(agent, 60), 60);
  EXPECT_LT(glm::distance(agent.transform().position(), Junction(3, 0)), 1.0f);
}

TEST_F(NavigationAgents, StoppingDistanceWarpAndDisableLeaveTheCrowdConsistent) {
  NavAgent& agent = Spawn(Junction(0, 0));
  agent.stoppingDistance = 20;
  agent.SetDestination(Junction(1, 0));
  engine.Advance(30.0);
  // The agent should rest about 20 short of the junction; the 4 allows for where braking really
  // ends.
  EXPECT_NEAR(glm::distance(agent.transform().position(), Junction(1, 0)), 20.0f, 4.0f);
  EXPECT_LT(glm::length(agent.velocity()), 0.1f);

  // Warp snaps onto the street and keeps the destination.
  ASSERT_TRUE(agent.Warp({-3, 2, 300}));
  EXPECT_TRUE(OnStreet(agent.transform().position()));
  // The snap goes to a nearby point of the street: the agent stays close to the z it was given.
  EXPECT_NEAR(agent.transform().position().z, 300.0f, 0.5f);
  EXPECT_TRUE(agent.hasDestination());

  // An inactive object takes its agent out of the crowd, and activating it puts the agent back on
  // the mesh without a frame in between.
  agent.object().SetActive(false);
  EXPECT_EQ(engine.navigation().agentCount(), 0u);
  EXPECT_FALSE(agent.isOnNavMesh());
  agent.object().SetActive(true);
  EXPECT_TRUE(agent.isOnNavMesh());
  // With the old value of 20 the agent would halt well outside the reach of 0.5 and the drive
  // below would run into its limit.
  agent.stoppingDistance = 0;
  agent.SetDestination(Junction(0, 4));
  EXPECT_LT(DriveUntilArrived(agent, 60), 60);
}

TEST_F(NavigationAgents, AgentsWaitForAMeshAndAnUnreachableDestinationIsRefused) {
  // Takes away the mesh that SetUp installed, so the agent starts with nothing to stand on.
  engine.navigation().SetActive(nullptr);
  NavAgent& agent = Spawn(Junction(0, 0));
  EXPECT_FALSE(agent.isOnNavMesh());
  // False here means only that no path can be asked for yet. The destination is kept, and the
  // drive below starts from it without a second call.
  EXPECT_FALSE(agent.SetDestination(Junction(1, 0)));
  EXPECT_TRUE(agent.pathPending()) << "kept until the agent is on a mesh";
  engine.navigation().SetActive(SharedCity());
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_LT(DriveUntilArrived(agent, 60), 60);
  EXPECT_LT(glm::distance(agent.transform().position(), Junction(1, 0)), 1.0f);

  // On a mesh, a refused destination is dropped, along with the one held before, instead of being
  // kept for later.
  EXPECT_FALSE(agent.SetDestination({56, 0, 56})) << "block centre, far from any street";
  EXPECT_FALSE(agent.hasDestination());
  EXPECT_FALSE(agent.pathPending());
}

// Both agents use the same street in opposite directions, so they have to get past each other to
// arrive.
TEST_F(NavigationAgents, OppositeTrafficOnOneStreetBothArrive) {
  NavAgent& west = Spawn(Junction(0, 2));
  NavAgent& east = Spawn(Junction(3, 2));
  west.SetDestination(Junction(3, 2));
  east.SetDestination(Junction(0, 2));
  double t = 0;
  while (t < 90 && (west.remainingDistance() > 1.0f || east.remainingDistance() > 1.0f || west.pathPending())) {
    engine.Step(1.0 / 30.0);
    t += 1.0 / 30.0;
  }
  EXPECT_LT(t, 90);
}

TEST_F(NavigationAgents, AFullCrowdLeavesTheRestWaitingWithOneWarningAndTheLimitIsTheScenes) {
  // Capture starts before any agent is made, so a warning given while they are spawned is counted
  // too.
  LogCapture log(engine.log());
  engine.navigation().SetAgentLimit(2);
  NavAgent& first = Spawn(Junction(0, 0));
  NavAgent& second = Spawn(Junction(1, 0));
  NavAgent& third = Spawn(Junction(2, 0));
  NavAgent& fourth = Spawn(Junction(3, 0));
  // Ten frames give a warning repeated on every frame the chance to show up in the count.
  for (int i = 0; i < 10; ++i) engine.Step(1.0 / 30.0);
  EXPECT_TRUE(first.isOnNavMesh());
  EXPECT_TRUE(second.isOnNavMesh());
  EXPECT_FALSE(third.isOnNavMesh());
  EXPECT_FALSE(fourth.isOnNavMesh());
  EXPECT_EQ(engine.navigation().agentsWithoutRoom(), 2u);
  EXPECT_EQ(log.Count(LogLevel::Warning, "holds 2 agents"), 1) << "said once, not every frame nor per agent";

  // Room made: a waiting agent joins at once on the next frame.
  first.SetEnabled(false);
  engine.Step(1.0 / 30.0);
  // One place came free for two waiting agents, and the one that was spawned first gets it.
  EXPECT_TRUE(third.isOnNavMesh());
  EXPECT_FALSE(fourth.isOnNavMesh());

  // A scene sets the limit when it loads; a larger crowd takes every agent where it stands.
  engine.scenes().Register({"Roomy", nullptr, [](Engine&, std::any&) {}, 8});
  // The four cars did not ask to survive scene changes, so the references to them must not be used
  // after this load.
  ASSERT_TRUE(engine.scenes().LoadSceneNow("Roomy"));
  // The 8 given when the scene was registered replaces the 2 set by hand above.
  EXPECT_EQ(engine.navigation().agentLimit(), 8);
  // The scene's build step does nothing, so the test installs the mesh itself.
  engine.navigation().SetActive(SharedCity());
  SceneObject& car = engine.CreateObject("car");
  car.transform().localPosition = Junction(1, 1);
  NavAgent& late = car.AddComponent<NavAgent>();
  engine.Step(1.0 / 30.0);
  EXPECT_TRUE(late.isOnNavMesh());
  EXPECT_EQ(engine.navigation().agentsWithoutRoom(), 0u);
}

TEST(NavigationLongTrip, TripLongerThanOneCrowdCorridorIsDrivenInLegs) {
  // Tiny tiles split a 1 km street into hundreds of polygons.
  NavGeometry g;
  // Centre and size: the street runs from z = -6 to 1006 with its top at y = 0, so both the start
  // at 0 and the goal at 1000 lie 6 inside its ends.
  g.AddBox({0, -0.1f, 500}, {12, 0.2f, 1012});
  NavBuildSettings settings;
  settings.tileSize = 16;
  auto mesh = std::make_shared<NavMesh>();
  ASSERT_TRUE(mesh->Build(g, settings));
  Engine engine;
  engine.navigation().SetActive(mesh);
  SceneObject& car = engine.CreateObject("car");
  NavAgent& agent = car.AddComponent<NavAgent>();
  agent.speed = 40;
  agent.acceleration = 20;
  ASSERT_TRUE(agent.SetDestination({0, 0, 1000}));
  // The path may take more than one frame to come, so up to 30 are allowed before the distance is
  // read.
  for (int i = 0; i < 30 && agent.pathPending(); ++i) engine.Step(1.0 / 30.0);
  EXPECT_NEAR(agent.remainingDistance(), 1000.0f, 30.0f) << "counts the legs still to come";
  double t = 0;
  // At a speed of 40 the 1000 units take about 25 seconds plus speeding up, far below the limit
  // even with some delay between legs.
  while (t < 120 && (agent.pathPending() || agent.remainingDistance() > 0.5f)) {
    engine.Step(1.0 / 30.0);
    t += 1.0 / 30.0;
  }
  EXPECT_LT(t, 120);
  EXPECT_NEAR(car.transform().position().z, 1000.0f, 1.0f);
}

TEST(NavigationScene, AsyncLoadBuildsTheMeshOnAWorkerAndInstallsItOnTheMainThread) {
  Engine engine;
  // The worker appends to this list while it prepares, and the test reads it only once the load is
  // done.
  std::vector<float> built;
  std::thread::id prepareThread, buildThread;
  engine.scenes().Register({"Streets",
                            [&](const std::function<void(float)>& progress) -> std::any {
                              prepareThread = std::this_thread::get_id();
                              auto mesh = std::make_shared<NavMesh>();
                              NavBuildSettings settings;
                              settings.tileSize = 64;
                              mesh->Build(StreetGrid(), settings, nullptr, [&](float p) {
                                // The same value is recorded here and passed on to the load, so
                                // the mesh's progress and the load's can be checked separately.
                                built.push_back(p);
                                progress(p);
                              });
                              return mesh;
                            },
                            [&](Engine& e, std::any& prepared) {
                              buildThread = std::this_thread::get_id();
                              // The cast must name exactly the type the worker returned, a shared
                              // pointer to NavMesh; any other type makes any_cast throw.
                              e.navigation().SetActive(std::any_cast<std::shared_ptr<NavMesh>>(prepared));
                            }});
  auto load = engine.scenes().LoadSceneAsync("Streets");
  ASSERT_TRUE(load);
  std::vector<float> seen;
  // Frames run on virtual time and do not wait for the worker, so the short sleep gives it real
  // time: 20000 rounds are at least four seconds.
  for (int i = 0; i < 20000 && !load->isDone(); ++i) {
    engine.Step(1.0 / 60.0);
    seen.push_back(load->progress());
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(load->isDone());
  ASSERT_TRUE(engine.navigation().active());
  EXPECT_TRUE(engine.navigation().active()->valid());
  EXPECT_NE(prepareThread, std::this_thread::get_id());
  EXPECT_EQ(buildThread, std::this_thread::get_id());
  ASSERT_GT(built.size(), 10u);
  // Progress may repeat a value but must never go back, both as reported by the build and as seen
  // from the main thread.
  for (size_t i = 1; i < built.size(); ++i) EXPECT_GE(built[i], built[i - 1]);
  EXPECT_FLOAT_EQ(built.back(), 1.0f);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  // Progress is read after the step, so the last value comes from the frame that finished the
  // load.
  EXPECT_FLOAT_EQ(seen.back(), 1.0f);

  NavPath path;
  // A route between two distant junctions shows that the mesh is usable after the move between
  // threads, not merely present.
  EXPECT_TRUE(engine.navigation().active()->CalculatePath(Junction(0, 0), Junction(4, 4), path));
}

}  // namespace
}  // namespace navigation_test

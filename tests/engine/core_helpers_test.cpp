// The random source, the rounding rule, usable cores and transforms.
#include <gtest/gtest.h>

#include <sched.h>

#include <set>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Rounding.h"
#include "engine/core/UsableCores.h"

using namespace engine;

// Checks small core helpers one at a time: rounding, the seeded random source, transforms and the
// count of usable cores. The transform tests build short parent chains in an engine and compare
// world positions reached by different routes. The core count test compares the helper with the
// scheduler's affinity mask, first for the test's own thread and then for a thread pinned to one
// core.
TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  struct Case { double in; int out; };
  // Besides the ties, the table covers values beyond the int range, which stop at its ends, and
  // NaN, which gives 0. The smallest int is written as -2147483647 - 1 because 2147483648 does not
  // fit in an int.
  const Case cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
                        {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {7.0, 7}, {1e12, 2147483647},
                        {-1e12, -2147483647 - 1}, {std::nan(""), 0}};
  for (const Case& c : cases) EXPECT_EQ(RoundToInt(c.in), c.out) << c.in;
  // A float product may land a hair beside 18, where plain truncation could give 17.
  EXPECT_EQ(RoundToInt(0.5f * 3.6f * 10), 18);
}

TEST(RandomSource, SameSeedSameSequenceAndRangesHoldTheirEnds) {
  Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    // Two seeds may agree on a single draw by chance, so one difference in the hundred draws is
    // enough.
    differs |= x != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);

  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(a.Range(3, 6));
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));  // upper bound excluded
  // An empty or reversed range returns its lower bound.
  EXPECT_EQ(a.Range(5, 5), 5);
  EXPECT_EQ(a.Range(5, 2), 5);

  bool sawMin = false, sawMax = false;
  Random r(1);
  // A bucket of 1e-4 is hit about 20 times in 200000 even draws, so missing either end is very
  // unlikely; the loop stops once both are seen.
  for (int i = 0; i < 200000 && !(sawMin && sawMax); ++i) {
    const float v = r.Range(0.0f, 1.0f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    // Both ends are reachable: check with a coarse bucket at each end.
    sawMin |= v < 1e-4f;
    sawMax |= v > 1.0f - 1e-4f;
  }
  EXPECT_TRUE(sawMin && sawMax);
}

TEST(TransformTree, WorldPoseFollowsParentsAndReparentingKeepsIt) {
  Engine engine;
  SceneObject& parent = engine.CreateObject("parent");
  SceneObject& child = engine.CreateObject("child", &parent);
  parent.transform().localPosition = {10, 0, 0};
  parent.transform().SetEulerAngles({0, 90, 0});
  // The parent's yaw turns this offset of 5 along Z into 5 along X, so the child lands at 10 + 5 =
  // 15.
  child.transform().localPosition = {0, 0, 5};
  const glm::vec3 p = child.transform().position();
  EXPECT_NEAR(p.x, 15, 1e-4);
  EXPECT_NEAR(p.z, 0, 1e-4);
  EXPECT_NEAR(parent.transform().forward().x, 1, 1e-5);  // +90 yaw turns forward to +X

  // Without a parent, the local pose must now hold the whole world pose, including the yaw of 90
  // that came from the parent.
  child.transform().SetParent(nullptr);
  EXPECT_NEAR(child.transform().position().x, 15, 1e-4);
  EXPECT_NEAR(child.transform().eulerAngles().y, 90, 1e-3);

  // The yaw of 200 must come back as 200, not as the equal angle -160.
  const glm::vec3 e{10, 200, 30};
  const glm::vec3 back = QuatToEuler(EulerToQuat(e));
  EXPECT_NEAR(back.x, 10, 1e-3);
  EXPECT_NEAR(back.y, 200, 1e-3);
  EXPECT_NEAR(back.z, 30, 1e-3);
}

// Points go through the levels one by one; they must land where the world matrix puts
// them, and back again, through turned and unevenly scaled parents.
TEST(TransformTree, PointsAgreeWithTheWorldMatrixBothWays) {
  Engine engine;
  SceneObject& a = engine.CreateObject("a");
  SceneObject& b = engine.CreateObject("b", &a);
  SceneObject& c = engine.CreateObject("c", &b);
  a.transform().localPosition = {3, -1, 7};
  a.transform().localRotation = EulerToQuat({10, 70, -20});
  a.transform().localScale = {2, 0.5f, 3};
  b.transform().localPosition = {-4, 2, 1};
  b.transform().localRotation = EulerToQuat({-35, 15, 80});
  b.transform().localScale = {1, 4, 0.25f};
  c.transform().localPosition = {0.5f, 0.5f, -2};
  c.transform().localRotation = EulerToQuat({5, -120, 30});
  const glm::mat4 world = c.transform().LocalToWorld();
  for (const glm::vec3 local : {glm::vec3(0), glm::vec3(1, 2, 3), glm::vec3(-7, 0.1f, 40)}) {
    const glm::vec3 viaMatrix = glm::vec3(world * glm::vec4(local, 1));
    const glm::vec3 p = c.transform().TransformPoint(local);
    EXPECT_NEAR(glm::distance(p, viaMatrix), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(c.transform().InverseTransformPoint(p), local), 0, 1e-3f);
  }
  // The fourth column of the world matrix is its translation, the place where the local origin
  // lands.
  EXPECT_NEAR(glm::distance(c.transform().position(), glm::vec3(world[3])), 0, 1e-4f);
  // The position is given in world space, so it has to be taken back through both parents before
  // it is stored locally.
  c.transform().SetPosition({1, 1, 1});
  EXPECT_NEAR(glm::distance(c.transform().position(), glm::vec3(1, 1, 1)), 0, 1e-4f);
}

TEST(UsableCoresCount, FollowsTheAffinityMaskNotTheMachine) {
  cpu_set_t all;
  // A pid of 0 means the calling thread, so the expected count comes from the mask this test runs
  // under.
  ASSERT_EQ(sched_getaffinity(0, sizeof(all), &all), 0);
  EXPECT_EQ(UsableCores(), static_cast<unsigned>(CPU_COUNT(&all)));
  EXPECT_EQ(PoolSize(0), UsableCores());
  EXPECT_EQ(PoolSize(1), 1u);

  // A thread pinned to one core (as `taskset -c N` pins a process) sees one core.
  unsigned pinned = 0, pool = 0;
  // The pinning is done in a thread of its own so the mask of the test thread stays as it was;
  // join makes the results ready to read.
  std::thread([&] {
    int first = 0;
    while (!CPU_ISSET(first, &all)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    // If pinning is refused, both results stay 0 and the checks after the join fail.
    if (sched_setaffinity(0, sizeof(one), &one) != 0) return;
    pinned = UsableCores();
    // A request for 8 is cut to the one usable core.
    pool = PoolSize(8);
  }).join();
  EXPECT_EQ(pinned, 1u);
  EXPECT_EQ(pool, 1u);
}

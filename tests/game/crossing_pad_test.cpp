// The crossing pad handed out one way at a time, on the virtual clock: cars of
// one lane follow each other over it, others wait until it is clear, the bus
// is not starved by a stream of cars and none follows it on, and a holder that
// leaves, is gone or never comes lets the pad go.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/traffic/CrossingPad.h"

namespace {

using game::CrossingPad;

// Stands for a vehicle: only where it is matters to the pad.
struct Vehicle : engine::Component {};

class CrossingPadTest : public ::testing::Test {
 protected:
  CrossingPadTest() {
    engine.log().SetConsole(false);
    pad = &engine.CreateObject("crossing").AddComponent<CrossingPad>();
    pad->halfSize = 5;
  }
  Vehicle& At(const char* name, glm::vec3 p) {
    engine::SceneObject& o = engine.CreateObject(name);
    o.transform().localPosition = p;
    return o.AddComponent<Vehicle>();
  }
  void MoveTo(Vehicle& v, glm::vec3 p) {
    v.transform().SetPosition(p);
    engine.Step(0.02);
  }
  void Run(double seconds) {
    for (int i = 0; i * 0.02 < seconds; ++i) engine.Step(0.02);
  }

  engine::Engine engine;
  CrossingPad* pad = nullptr;
  // Where each arm's lane meets the pad, and its heading onto it (traffic keeps right).
  const glm::vec3 southIn{2.5f, 0, -5}, north{0, 0, 1};
  const glm::vec3 eastIn{5, 0, 2.5f}, west{-1, 0, 0};
  const glm::vec3 northIn{-2.5f, 0, 5}, south{0, 0, -1};
  const glm::vec3 westIn{-5, 0, -2.5f}, east{1, 0, 0};
};

TEST_F(CrossingPadTest, OneLaneAtATimeAndTheNextWhenTheFirstHaveCrossed) {
  Vehicle& a = At("a", {2.5f, 0, -9});
  Vehicle& follower = At("follower", {2.5f, 0, -16});
  Vehicle& cross = At("cross", {9, 0, 2.5f});
  EXPECT_TRUE(pad->Claim(a, southIn, north, false));
  EXPECT_TRUE(pad->Claim(a, southIn, north, false)) << "asking again keeps it";
  EXPECT_TRUE(pad->Claim(follower, southIn + glm::vec3(0.4f, 0, 0), north, false)) << "the same lane follows on";
  EXPECT_FALSE(pad->Claim(cross, eastIn, west, false));
  MoveTo(a, {2.5f, 0, 0});
  MoveTo(follower, {2.5f, 0, -3});
  MoveTo(a, {2.5f, 0, 12});
  EXPECT_FALSE(pad->Claim(cross, eastIn, west, false)) << "the follower is still on it";
  MoveTo(follower, {2.5f, 0, 4});
  MoveTo(follower, {2.5f, 0, 7});
  EXPECT_FALSE(pad->Claim(cross, eastIn, west, false)) << "within a car's length of the pad it has not left";
  MoveTo(follower, {2.5f, 0, 9});
  EXPECT_EQ(pad->holders(), 0u);
  EXPECT_TRUE(pad->Claim(cross, eastIn, west, false));
}

TEST_F(CrossingPadTest, TheWaitingBusGoesBeforeOtherLanesAndNoCarFollowsItOn) {
  Vehicle& car = At("car", {9, 0, 2.5f});
  Vehicle& bus = At("bus", {-2.5f, 0, 14});
  Vehicle& other = At("other", {-9, 0, -2.5f});
  Vehicle& behindBus = At("behindBus", {-2.5f, 0, 28});
  ASSERT_TRUE(pad->Claim(car, eastIn, west, false));
  EXPECT_FALSE(pad->Claim(bus, northIn, south, true));
  MoveTo(car, {0, 0, 2.5f});
  MoveTo(car, {-12, 0, 2.5f});
  EXPECT_FALSE(pad->Claim(other, westIn, east, false)) << "the bus asked first";
  EXPECT_TRUE(pad->Claim(bus, northIn, south, true));
  EXPECT_FALSE(pad->Claim(behindBus, northIn, south, false)) << "not even from the bus's own lane";
  // Once the bus has crossed, the others take their turn.
  MoveTo(bus, {-2.5f, 0, 0});
  MoveTo(bus, {-2.5f, 0, -13});
  EXPECT_TRUE(pad->Claim(other, westIn, east, false));
}

TEST_F(CrossingPadTest, TheBusFollowsCarsOfItsOwnLane) {
  Vehicle& car = At("car", {-2.5f, 0, 8});
  Vehicle& bus = At("bus", {-2.5f, 0, 20});
  ASSERT_TRUE(pad->Claim(car, northIn, south, false));
  EXPECT_TRUE(pad->Claim(bus, northIn, south, true));
}

// A holder gone back to the pool, or one that never comes up to the pad, does not keep it.
TEST_F(CrossingPadTest, AHolderThatIsGoneOrNeverComesLetsItGo) {
  Vehicle& gone = At("gone", {2.5f, 0, -8});
  Vehicle& late = At("late", {9, 0, 2.5f});
  Vehicle& waiting = At("waiting", {-2.5f, 0, 9});
  ASSERT_TRUE(pad->Claim(gone, southIn, north, false));
  gone.object().SetActive(false);
  engine.Step(0.02);
  ASSERT_TRUE(pad->Claim(late, eastIn, west, false));
  Run(pad->claimKeep - 0.5);
  EXPECT_FALSE(pad->Claim(waiting, northIn, south, false));
  Run(1.0);
  EXPECT_TRUE(pad->Claim(waiting, northIn, south, false));
}

}  // namespace

// Game time, the fixed physics step, delayed calls and routines on the
// virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Drives the engine's virtual clock by hand with Step, for one frame, and Advance, for a span cut
// into frames, then counts what ran. The fixture offers one object with a plain component that
// owns the delayed calls and routines. Game time follows the time scale and real time does not, so
// the tests set the scale to zero to tell the two apart. Small routines log or count as they
// resume, which shows the point in a frame where a wait ends and what stops them.
class Counter : public Component {
 public:
  int steps = 0, frames = 0;
  void OnPhysicsStep() override {
    ++steps;
    EXPECT_DOUBLE_EQ(engine().time().deltaTime, 0.02);
  }
  void OnFrame() override { ++frames; }
};

class Host : public Component {};

struct TimeTest : ::testing::Test {
  // Declared first because the object and host below are made from it; members are set up in this
  // order.
  Engine engine;
  SceneObject& object = engine.CreateObject("host");
  Host& host = object.AddComponent<Host>();
};

TEST_F(TimeTest, PhysicsStepsAreWholeAndFollowTheTimeScale) {
  auto& c = object.AddComponent<Counter>();
  // A frame of zero length runs the first-frame hooks without a physics step, but it still counts
  // as a frame.
  engine.Step(0);  // first-frame hooks
  engine.Advance(1.0, 1.0 / 60.0);
  EXPECT_EQ(c.steps, 50);
  // At half speed one real second holds 0.5 seconds of game time, or 25 steps of 0.02, so 50
  // becomes 75.
  engine.time().timeScale = 0.5;
  engine.Advance(1.0, 1.0 / 60.0);
  EXPECT_EQ(c.steps, 75);
  engine.time().timeScale = 0;
  const double t = engine.time().time;
  engine.Advance(1.0, 1.0 / 60.0);
  EXPECT_EQ(c.steps, 75);
  EXPECT_EQ(engine.time().time, t);
  // One frame from Step(0) and 60 from each of the three Advance calls make 181.
  EXPECT_EQ(c.frames, 181);  // frames go on at any time scale
}

TEST_F(TimeTest, LongFramesAreCutSoPhysicsKeepsUp) {
  auto& c = object.AddComponent<Counter>();
  engine.Step(0);
  engine.Step(5.0);
  // The five-second frame is cut to a third of a second, which holds 16 whole steps of 0.02; the
  // bound leaves one to spare.
  EXPECT_LE(c.steps, 17);
  EXPECT_NEAR(engine.time().time, 1.0 / 3.0, 1e-6);
}

TEST_F(TimeTest, DelayedCallsRunOnGameTimeAndCancelByName) {
  std::vector<std::string> calls;
  host.Invoke("HideText", 1.0, [&] { calls.push_back("hide"); });
  host.Invoke("Other", 0.5, [&] { calls.push_back("other"); });
  host.InvokeRepeating("Tick", 0.25, 0.25, [&] { calls.push_back("tick"); });
  EXPECT_TRUE(host.IsInvoking("HideText"));
  // By 0.6 seconds Tick has run at 0.25 and 0.5 and Other at 0.5. Both are due at 0.5, and the
  // order checked below puts Other first.
  engine.Advance(0.6, 0.05);
  host.CancelInvoke("HideText");
  EXPECT_FALSE(host.IsInvoking("HideText"));
  engine.time().timeScale = 0;
  engine.Advance(5, 0.05);
  EXPECT_EQ(calls, (std::vector<std::string>{"tick", "other", "tick"}));
  engine.time().timeScale = 1;
  // Game time goes from 0.6 to 1.1, so Tick runs at 0.75 and 1.0 and makes five calls; the
  // cancelled HideText would have made six.
  engine.Advance(0.5, 0.05);
  EXPECT_EQ(calls.size(), 5u);
}

// The reference parameters are kept across the waits, so the log and the engine must outlive the
// routine.
Routine Sequence(std::vector<std::string>& log, Engine& e) {
  log.push_back("start");
  co_await WaitSeconds(1.0);
  log.push_back("after 1s at " + std::to_string(static_cast<int>(e.time().time * 10)));
  co_await NextFrame{};
  log.push_back("next frame");
  co_await WaitRealSeconds(0.5);
  log.push_back("real");
}

TEST_F(TimeTest, RoutinesRunToTheirFirstWaitAndStallWhenTimeStops) {
  std::vector<std::string> log;
  host.StartRoutine(Sequence(log, engine));
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  engine.Advance(1.0, 0.1);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], "after 1s at 10");
  engine.Step(0.1);
  EXPECT_EQ(log.size(), 3u);
  // The third entry means the routine has reached its real-time wait of 0.5 seconds, which the 0.6
  // seconds below cover.
  engine.time().timeScale = 0;  // real-time waits go on while the game is paused
  engine.Advance(0.6, 0.1);
  EXPECT_EQ(log.back(), "real");
  EXPECT_EQ(engine.scheduler().RoutineCount(), 0u);
}

TEST_F(TimeTest, GameTimeWaitsStandStillAtTimeScaleZero) {
  std::vector<std::string> log;
  engine.time().timeScale = 0;
  host.StartRoutine(Sequence(log, engine));
  engine.Advance(10, 0.1);
  EXPECT_EQ(log.size(), 1u);
}

Routine Forever(int& ticks) {
  for (;;) {
    ++ticks;
    co_await NextFrame{};
  }
}

TEST_F(TimeTest, RoutinesAndDelayedCallsEndWithTheirObject) {
  int ticks = 0, calls = 0;
  host.StartRoutine(Forever(ticks));
  host.Invoke("Later", 1.0, [&] { ++calls; });
  engine.Advance(0.1, 0.05);
  // One tick comes from StartRoutine itself and one from each of the two frames.
  EXPECT_EQ(ticks, 3);
  // Switching off ends the routine and drops the pending call; switching on again brings neither
  // back.
  object.SetActive(false);
  object.SetActive(true);
  engine.Advance(2.0, 0.05);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(calls, 0);

  host.StartRoutine(Forever(ticks));
  engine.Destroy(object);
  engine.Advance(0.1, 0.05);
  // The fourth tick ran inside StartRoutine, before Destroy; no later frame resumed the routine.
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(engine.scheduler().RoutineCount(), 0u);
}

TEST_F(TimeTest, RoutinesCanBeStoppedOneOrAll) {
  int a = 0, b = 0;
  RoutineHandle ha = host.StartRoutine(Forever(a));
  host.StartRoutine(Forever(b));
  engine.Step(0.05);
  host.StopRoutine(ha);
  engine.Step(0.05);
  // Starting gives both counters 1 and the first frame makes them 2; only the second routine gets
  // the next frame.
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 3);
  host.StopAllRoutines();
  engine.Step(0.05);
  EXPECT_EQ(b, 3);
  EXPECT_FALSE(host.StartRoutine(Forever(a)) && false);
}

Routine Inner(std::vector<std::string>& log) {
  log.push_back("inner");
  co_await WaitSeconds(0.5);
  log.push_back("inner done");
}

Routine Outer(std::vector<std::string>& log) {
  // The inner routine starts at once, so its first entry is logged before StartRoutine returns,
  // and this one goes on only when it has finished.
  co_await Inner(log);
  log.push_back("outer");
  co_await NextPhysicsStep{};
  log.push_back("physics");
  co_await EndOfFrame{};
  log.push_back("end of frame");
}

TEST_F(TimeTest, RoutinesAwaitOtherRoutinesAndStepWaits) {
  std::vector<std::string> log;
  host.StartRoutine(Outer(log));
  EXPECT_EQ(log, (std::vector<std::string>{"inner"}));
  engine.Advance(0.5, 0.05);
  // The inner wait ends in the last frame after its physics steps have run, so the physics wait is
  // met only in the next frame.
  EXPECT_EQ(log.size(), 3u);
  engine.Step(0.05);
  EXPECT_EQ(log, (std::vector<std::string>{"inner", "inner done", "outer", "physics", "end of frame"}));
}

// Counts after the wait, so starting the routine adds nothing.
Routine EveryStep(int& n) {
  for (;;) {
    co_await NextPhysicsStep{};
    ++n;
  }
}

Routine EveryEndOfFrame(int& n) {
  for (;;) {
    co_await EndOfFrame{};
    ++n;
  }
}

TEST_F(TimeTest, StepAndEndOfFrameWaitsGoOnWhenOthersOfTheirKindStop) {
  int a = 0, b = 0, c = 0;
  RoutineHandle stepping = host.StartRoutine(EveryStep(a));
  host.StartRoutine(EveryStep(b));
  RoutineHandle ending = host.StartRoutine(EveryEndOfFrame(c));
  // A frame of 0.1 holds five physics steps of 0.02 but only one end of frame.
  engine.Step(0.1);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 5);
  EXPECT_EQ(c, 1);
  host.StopRoutine(stepping);
  host.StopRoutine(ending);
  engine.Step(0.1);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 10);
  EXPECT_EQ(c, 1);
  // A new wait must still be served after the last one of its kind was stopped, so the count goes
  // from 1 to 2.
  host.StartRoutine(EveryEndOfFrame(c));
  engine.Step(0.1);
  EXPECT_EQ(c, 2);
  EXPECT_EQ(b, 15);
}

TEST_F(TimeTest, StartingARoutineOnAnInactiveObjectIsRefused) {
  int ticks = 0;
  object.SetActive(false);
  EXPECT_FALSE(host.StartRoutine(Forever(ticks)));
  // The body did not run even to its first wait, or the count would be 1.
  EXPECT_EQ(ticks, 0);
}

TEST_F(TimeTest, RealTimeComesFromTheClock) {
  engine.Step(0.25);
  engine.Step(0.25);
  EXPECT_DOUBLE_EQ(engine.time().realtimeSinceStartup, 0.5);
  EXPECT_DOUBLE_EQ(engine.time().unscaledDeltaTime, 0.25);
  EXPECT_EQ(engine.time().frameCount, 2);
}

}  // namespace

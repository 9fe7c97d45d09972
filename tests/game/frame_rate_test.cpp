// Frame pacing: each frame is held until its scheduled start by a sleep of
// all but the last 10 ms and a spin; late frames are not held; the rate is
// measured once a second and shown as "FPS: {0}".
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/FramePacing.h"
#include "engine/ui/UISystem.h"
#include "game/presentation/FrameRateManager.h"

namespace {

struct RecordingPacing : engine::FramePacing {
  std::vector<int> sleeps;
  std::vector<double> spins;
  void Sleep(int ms) override { sleeps.push_back(ms); }
  void SpinUntil(double t) override { spins.push_back(t); }
};

struct FrameRateTest : ::testing::Test {
  RecordingPacing* pacing = nullptr;
  std::unique_ptr<engine::Engine> engine;
  void SetUp() override {
    engine::EngineServices services;
    auto p = std::make_unique<RecordingPacing>();
    pacing = p.get();
    services.pacing = std::move(p);
    engine = std::make_unique<engine::Engine>(engine::EngineConfig{}, std::move(services));
  }
  game::FrameRateManager& Make() { return engine->CreateObject("pacer").AddComponent<game::FrameRateManager>(); }
};

TEST_F(FrameRateTest, AnEarlyFrameSleepsThenSpinsToItsSlot) {
  auto& m = Make();
  EXPECT_EQ(engine->framePacing().vSyncCount, 0);
  EXPECT_EQ(engine->framePacing().targetFrameRate, 9999);
  // The frame's work ends 5 ms after the previous scheduled start (t = 0).
  engine->Step(0.005);
  ASSERT_EQ(pacing->sleeps, std::vector<int>{1});  // 16.7 - 5 - 10 = 1.7, truncated
  ASSERT_EQ(pacing->spins.size(), 1u);
  EXPECT_NEAR(pacing->spins[0], 1.0 / 60.0, 1e-6);
  EXPECT_NEAR(m.currentFrameTime, 1.0 / 60.0, 1e-6);
}

TEST_F(FrameRateTest, ALateFrameIsNotHeldAndTheScheduleIsNotRebased) {
  auto& m = Make();
  engine->Step(0.030);  // took 30 ms
  EXPECT_TRUE(pacing->sleeps.empty());
  EXPECT_TRUE(pacing->spins.empty());
  engine->Step(0.001);  // the schedule (33.3 ms) is ahead again: held
  EXPECT_NEAR(m.currentFrameTime, 2.0 / 60.0, 1e-6);
  EXPECT_EQ(pacing->spins.size(), 1u);
}

TEST_F(FrameRateTest, MeasuresOnceASecondAndKeepsTheTextWhilePaused) {
  auto& m = Make();
  engine->Advance(1.2, 1.0 / 50.0);
  EXPECT_EQ(m.fps, "FPS: 50");
  EXPECT_TRUE(engine->ui().immediateLabels().empty());  // shown with the developer overlay only
  engine->ui().developerOverlay = true;
  engine->Step(0.02);
  ASSERT_EQ(engine->ui().immediateLabels().size(), 1u);
  EXPECT_EQ(engine->ui().immediateLabels()[0].text, "FPS: 50");
  EXPECT_EQ(engine->ui().immediateLabels()[0].rect.x, 1280 - 250);
  engine->time().timeScale = 0;
  engine->Advance(3, 1.0 / 20.0);
  EXPECT_EQ(m.fps, "FPS: 50");
}

TEST_F(FrameRateTest, ASecondManagerDestroysItselfAndSetsNothing) {
  Make();
  engine->framePacing().targetFrameRate = 30;  // as if changed since
  auto& second = Make();
  engine->Step(0.02);
  EXPECT_EQ(engine->framePacing().targetFrameRate, 30);
  EXPECT_EQ(game::FrameRateManager::instance != &second, true);
}

}  // namespace

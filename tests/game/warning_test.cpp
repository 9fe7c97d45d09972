// The ride's warning line: the newest warning replaces the shown one, the line hides 2 s of
// game time after the last, and a second manager steps aside.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/ui/Label.h"
#include "game/ride/WarningManager.h"

namespace {

using game::WarningManager;

// Sends warnings through the manager and checks the label's text and visibility as the clock
// advances in 50 ms frames. The manager is reached through a static instance pointer, so the tests
// also cover who holds it when a second manager appears and when the scene ends.
constexpr double kFrame = 0.05;

class WarningTest : public ::testing::Test {
 protected:
  // The members below have already built the scene; this hides the line and hands it to the
  // manager before the first frame.
  WarningTest() {
    engine.log().SetConsole(false);
    line.object().SetActive(false);  // hidden until the first warning
    manager.warningStatement = &line;
    engine.Step(kFrame);
  }
  bool Shown() const { return line.object().activeSelf(); }

  engine::Engine engine;
  // Declared after the engine, which owns the objects these references name, and before the label,
  // which needs it as parent.
  engine::SceneObject& hud = engine.CreateObject("GameplayUI");
  engine::Label& line = engine.CreateObject("Warning", &hud).AddComponent<engine::Label>();
  WarningManager& manager = engine.CreateObject("WarningManager").AddComponent<WarningManager>();
};

TEST_F(WarningTest, TheLineStaysUntilTwoSecondsAfterTheLatestWarning) {
  ASSERT_EQ(WarningManager::instance, &manager);
  WarningManager::instance->SendWarningUI("Tow Charges <color=#FF0000> 50 </color>");
  EXPECT_TRUE(Shown());
  engine.Advance(1.0, kFrame);
  WarningManager::instance->SendWarningUI("Rash Driving Crash Fine <color=#FF0000> 20 </color>");
  EXPECT_EQ(line.text, "Rash Driving Crash Fine <color=#FF0000> 20 </color>");

  engine.Advance(1.5, kFrame);  // the first warning's 2 s are over
  EXPECT_TRUE(Shown());
  // 1.95 s after the second warning: one frame short of hiding.
  engine.Advance(0.45, kFrame);
  EXPECT_TRUE(Shown());
  engine.Advance(0.05, kFrame);
  EXPECT_FALSE(Shown());
}

TEST_F(WarningTest, PausedTimeDoesNotCountTowardsHiding) {
  manager.SendWarningUI("TIME EXEECEDED");
  engine.Advance(1.0, kFrame);
  // Frames still run at scale 0, but game time stands still. Only the seconds before and after
  // count, 1 + 1 = 2.
  engine.time().timeScale = 0;
  engine.Advance(5.0, kFrame);
  EXPECT_TRUE(Shown());
  engine.time().timeScale = 1;
  engine.Advance(1.0, kFrame);
  EXPECT_FALSE(Shown());
}

TEST_F(WarningTest, ASecondManagerDestroysItselfAndLeavesTheFirstRegistered) {
  engine::SceneObject& second = engine.CreateObject("WarningManager2");
  auto& other = second.AddComponent<WarningManager>();
  engine::Label& otherLine = engine.CreateObject("OtherWarning", &hud).AddComponent<engine::Label>();
  // The second manager gave way inside AddComponent and is only marked destroyed, so it can still
  // be written to. After the Step below neither it nor its object is touched.
  other.warningStatement = &otherLine;
  EXPECT_TRUE(second.IsDestroyed());
  EXPECT_EQ(WarningManager::instance, &manager);
  engine.Step(kFrame);

  WarningManager::instance->SendWarningUI("Traffic Violation Fine");
  EXPECT_EQ(line.text, "Traffic Violation Fine");
  EXPECT_EQ(otherLine.text, "");
  EXPECT_EQ(WarningManager::instance, &manager);
}

TEST(WarningManagerLifetime, TheInstanceIsFreedWithItsScene) {
  {
    engine::Engine engine;
    engine.CreateObject("WarningManager").AddComponent<WarningManager>();
    EXPECT_NE(WarningManager::instance, nullptr);
  }
  // The pointer is static and outlives the engine. Left set, it would dangle and make the next
  // scene's manager step aside.
  EXPECT_EQ(WarningManager::instance, nullptr);
}

}  // namespace

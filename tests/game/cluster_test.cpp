// The instrument cluster: speedometer rounding and needle range, the lamps and tell-tales
// following the indicator channels, the clock, and the display turntable.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <string>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIElement.h"
#include "game/driving/InstrumentalClusterView.h"
#include "game/driving/Rotate.h"
#include "game/driving/SideBlinkers.h"
#include "game/driving/SpeedoMeter.h"

namespace {

// Twenty frames a second, so the half-second advances below are ten steps.
constexpr double kFrame = 0.05;

class ClusterTest : public ::testing::Test {
 protected:
  // Keeps the engine's log out of the test output.
  ClusterTest() { engine.log().SetConsole(false); }
  template <class T>
  T& Part(const char* name) {
    // The object becomes a child of the cluster and the engine keeps it, so the reference is good
    // for as long as the engine lives.
    return engine.CreateObject(name, &root).AddComponent<T>();
  }
  // The needle's world angle about z, in (-180, 180].
  float NeedleAngle() const {
    // The angle comes back from 0 to 360, so a needle at -90 reads as 270 and is brought back by
    // taking off a full turn; 90 is left as it is.
    float z = engine::QuatToEuler(needle.transform().rotation()).z;
    return z > 180.0f ? z - 360.0f : z;
  }

  // Must stay the first member: the root and the parts below are created in it while the fixture
  // is being built.
  engine::Engine engine;
  engine::SceneObject& root = engine.CreateObject("Cluster");
  engine::UIElement& needle = Part<engine::UIElement>("Needle");
  engine::Label& speedText = Part<engine::Label>("Speed");
};

TEST_F(ClusterTest, SpeedometerRoundsKmhHalvesToEvenAndClampsTheNeedle) {
  auto& speedo = root.AddComponent<game::SpeedoMeter>();
  speedo.m_Needle = &needle;
  speedo.speedtext = &speedText;
  struct Case {
    float metresPerSecond;
    const char* shown;
    float needle;
  };
  // The needle follows the rounded number, from -90 at 0 to 90 at 120 km/h. 42.5 km/h rounds to 42
  // and gives -90 + 63 = -27, where the unrounded speed would give -26.25. At 40 m/s the text goes
  // on to 144 while the needle stops at 90.
  const Case cases[] = {
      {0.0f, "0", -90.0f},
      {42.5f / 3.6f, "42", -90.0f + 180.0f * 42 / 120},
      {43.5f / 3.6f, "44", -90.0f + 180.0f * 44 / 120},
      {60.0f / 3.6f, "60", 0.0f},
      {33.4f, "120", 90.0f},
      {40.0f, "144", 90.0f},
      {-5.0f, "-18", -90.0f},  // rolling backwards: the needle rests at zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    speedo.SpeedDisplay(c.metresPerSecond);
    EXPECT_EQ(speedText.text, c.shown);
    EXPECT_NEAR(NeedleAngle(), c.needle, 1e-3);
  }
  speedo.speedtext = nullptr;  // a design without a readout still moves its needle
  // 40 km/h is a third of the scale, so the needle stands at -90 + 60 = -30, and the detached
  // label keeps the text of the last case.
  speedo.SpeedDisplay(40.0f / 3.6f);
  EXPECT_NEAR(NeedleAngle(), -30.0f, 1e-3);
  EXPECT_EQ(speedText.text, "-18");
}

class ClusterViewTest : public ClusterTest {
 protected:
  void SetUp() override {
    view.leftIndicator = &Part<engine::Image>("Left");
    view.rightIndicator = &Part<engine::Image>("Right");
    view.hazardLight = &Part<engine::Toggle>("Hazard");
    view.passLight = &Part<engine::Toggle>("Pass");
    view.cruiseControll = &Part<engine::Toggle>("Cruise");
    view.crashesUI = &Part<engine::Label>("Crashes");
    view.distanceText = &Part<engine::Label>("Distance");
    view.timeText = &Part<engine::Label>("Time");
    // The two colours differ so that a lit lamp can be told from a dark one.
    view.activeColor = engine::Color{0, 1, 0, 1};
    view.inActiveColor = engine::Color{0.2f, 0.2f, 0.2f, 1};
    // The first frame runs after all the parts are connected, so the view does not start with
    // missing ones.
    engine.Step(kFrame);
  }

  game::InstrumentalClusterView& view = root.AddComponent<game::InstrumentalClusterView>();
  game::SideBlinkers& blinkers = engine.CreateObject("Blinkers").AddComponent<game::SideBlinkers>();
};

TEST_F(ClusterViewTest, LampsAndHazardTellTaleFollowTheBlinkers) {
  // The lamps are checked without a step in between: switching the hazard lights on reaches the
  // view at once through the channels.
  blinkers.ToggleHazardLight();
  EXPECT_TRUE(view.hazardLight->isOn());
  EXPECT_EQ(view.leftIndicator->color, view.activeColor);
  EXPECT_EQ(view.rightIndicator->color, view.activeColor);
  // Half a second takes the blinkers into their dark phase, which has to switch off both the lamps
  // and the tell-tale.
  engine.Advance(0.5, kFrame);
  EXPECT_FALSE(view.hazardLight->isOn());
  EXPECT_EQ(view.leftIndicator->color, view.inActiveColor);

  blinkers.ToggleRightBlinker();
  EXPECT_EQ(view.rightIndicator->color, view.activeColor);
  EXPECT_EQ(view.leftIndicator->color, view.inActiveColor);
  // The hazard tell-tale also goes off at every dark phase of the indicators.
  view.hazardLight->SetIsOn(true);
  engine.Advance(0.5, kFrame);
  EXPECT_FALSE(view.hazardLight->isOn());
  EXPECT_EQ(view.rightIndicator->color, view.inActiveColor);

  // The channels are static and outlive this view, so disabling it has to take its listeners off
  // them; one left behind would be called on a destroyed view.
  view.SetEnabled(false);
  EXPECT_FALSE(game::SideBlinkers::GetLeftIndicator.HasListeners());
  EXPECT_FALSE(game::SideBlinkers::GetToggleHazard.HasListeners());
}

TEST_F(ClusterViewTest, HandlersShowCountsAndSwitchTellTales) {
  view.CrashCount(3);
  // The distance is given in tenths of a kilometre, so 125 is shown as 12.5 km.
  view.UpdateDistance(125);
  view.PassLight(true);
  view.CruiseControll(true);
  EXPECT_EQ(view.crashesUI->text, "3");
  EXPECT_EQ(view.distanceText->text, "12.5 km");
  EXPECT_TRUE(view.passLight->isOn());
  EXPECT_TRUE(view.cruiseControll->isOn());
  // Switching one tell-tale off must leave the other as it was.
  view.CruiseControll(false);
  EXPECT_FALSE(view.cruiseControll->isOn());
  EXPECT_TRUE(view.passLight->isOn());
}

TEST_F(ClusterViewTest, ClockShowsTwelveHourLocalTimeEveryPhysicsStep) {
  struct Case {
    int hour, minute;
    const char* shown;
  };
  // The edges of the twelve-hour clock: hour 0 is 12 AM, hour 12 is 12 PM, and 19 becomes 07 PM.
  // Single digits are padded with a zero.
  const Case cases[] = {
      {19, 5, "07:05 PM"}, {0, 0, "12:00 AM"}, {12, 30, "12:30 PM"}, {11, 59, "11:59 AM"}, {9, 7, "09:07 AM"},
  };
  for (const Case& c : cases) {
    std::tm t{};
    t.tm_hour = c.hour;
    t.tm_min = c.minute;
    EXPECT_EQ(game::FormatClock(t), c.shown);
  }
  std::tm now{};
  now.tm_hour = 23;
  now.tm_min = 41;
  // Replaces the machine's time so the result does not depend on when the test runs. It captures
  // by reference, so the local value has to outlive the step below.
  view.localTime = [&now] { return now; };
  engine.Step(0.02);
  EXPECT_EQ(view.timeText->text, "11:41 PM");
}

TEST_F(ClusterTest, RotateTurnsHalfADegreePerFrameWhateverTheFrameTime) {
  auto& spinner = Part<game::Rotate>("Turntable");
  // Three frames of very different lengths give 3 x 0.5 = 1.5 degrees. A turn scaled by time would
  // depend on their sum of 0.26 s instead of their number.
  engine.Step(0.01);
  engine.Step(0.2);
  engine.Step(0.05);
  EXPECT_NEAR(engine::QuatToEuler(spinner.transform().localRotation).y, 1.5f, 1e-3);
}

}  // namespace

// Indicators and hazard lights on the virtual clock: the lamp phases, the order of the
// announcements, the tick, and the display-only variant.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/services/Haptics.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "game/driving/CarBlinkers.h"
#include "game/driving/SideBlinkers.h"
#include "game/presentation/AudioManager.h"

namespace {

using Strings = std::vector<std::string>;
using game::SideBlinkers;

// Ten of these frames make one half-second lamp phase. Waiting 0.45 s and then 0.05 s therefore
// pins a change to the tenth frame.
constexpr double kFrame = 0.05;

// Taps go straight to the blinkers, whose announcements arrive over static channels and collect in
// `heard`. Take empties that list, and After moves time on and then takes it. The pictures, the
// sound source and the haptics are checked beside it, since a lamp can be announced as lit while
// its picture on the display stays dark.
class BlinkersTest : public ::testing::Test {
 protected:
  BlinkersTest() {
    engine.log().SetConsole(false);
    tick.name = "Tick";
    tick.samples.assign(44100, 1000);
    source.clip = &tick;
    // Looping keeps the source playing until something stops it, so isPlaying reflects the
    // blinkers and not the length of the clip.
    source.loop = true;
    blinkers.leftBlinkerImage = &left;
    blinkers.rightBlinkerImage = &right;
    blinkers.hazardImage = &hazard;
    blinkers.audioSource = &source;
    // Announcements as "L1" (left lit), "R0" (right dark), "H1" (hazard lit).
    SideBlinkers::GetLeftIndicator.Add(this, [this](bool on) { Heard("L", on); });
    SideBlinkers::GetRightIndicator.Add(this, [this](bool on) { Heard("R", on); });
    SideBlinkers::GetToggleHazard.Add(this, [this](bool on) { Heard("H", on); });
  }
  ~BlinkersTest() override {
    // The channels are static and outlive the fixture. A handler left behind would call into a
    // destroyed object when the next test blinks.
    SideBlinkers::GetLeftIndicator.Remove(this);
    SideBlinkers::GetRightIndicator.Remove(this);
    SideBlinkers::GetToggleHazard.Remove(this);
  }
  void Heard(const char* lamp, bool on) { heard.push_back(std::string(lamp) + (on ? "1" : "0")); }
  // Moves game time on in frames, then returns what was announced meanwhile.
  Strings After(double seconds) {
    // Drops announcements nobody has taken yet, so a test that cares about those made by a tap
    // must call Take before this.
    heard.clear();
    engine.Advance(seconds, kFrame);
    return Take();
  }
  Strings Take() {
    Strings out;
    out.swap(heard);
    return out;
  }
  // A looping tick counts once for each time it is started, however long it plays.
  int TicksStarted() {
    int n = 0;
    for (const auto& e : device().events()) n += e.kind == engine::NullAudioBackend::Event::Kind::Start;
    return n;
  }
  engine::NullAudioBackend& device() { return dynamic_cast<engine::NullAudioBackend&>(engine.audio().backend()); }
  engine::RecordingHaptics& haptics() { return dynamic_cast<engine::RecordingHaptics&>(engine.haptics()); }
  bool Lit(const engine::Image& image) const { return image.color == blinkers.activeColor; }

  // Declared before the objects made in it: members are initialised in this order and destroyed in
  // reverse, so the references below never outlive the engine.
  engine::Engine engine;
  engine::AudioClip tick;
  engine::SceneObject& display = engine.CreateObject("Blinkers");
  engine::Image& left = engine.CreateObject("Left", &display).AddComponent<engine::Image>();
  engine::Image& right = engine.CreateObject("Right", &display).AddComponent<engine::Image>();
  engine::Image& hazard = engine.CreateObject("Hazard", &display).AddComponent<engine::Image>();
  engine::AudioSource& source = display.AddComponent<engine::AudioSource>();
  SideBlinkers& blinkers = display.AddComponent<SideBlinkers>();
  Strings heard;
};

TEST_F(BlinkersTest, AnIndicatorLightsAtOnceThenChangesEveryHalfSecond) {
  engine.Step(kFrame);
  blinkers.ToggleLeftBlinker();
  EXPECT_EQ(Take(), Strings{"L1"});
  EXPECT_TRUE(Lit(left));
  EXPECT_FALSE(Lit(right));
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(haptics().pulses().size(), 1u);

  EXPECT_EQ(After(0.45), Strings{});
  // The dark phase announces all three lamps, right, left, hazard, though only the left one was
  // lit.
  EXPECT_EQ(After(0.05), (Strings{"R0", "L0", "H0"}));
  EXPECT_FALSE(Lit(left));
  EXPECT_EQ(After(0.5), Strings{"L1"});

  // Tapped again: off at once, silent, no further phases.
  blinkers.ToggleLeftBlinker();
  EXPECT_EQ(Take(), (Strings{"R0", "L0", "H0"}));
  EXPECT_FALSE(Lit(left));
  EXPECT_FALSE(source.isPlaying());
  // Two seconds would hold four phases, so a routine still running could not go unnoticed.
  EXPECT_EQ(After(2.0), Strings{});
}

TEST_F(BlinkersTest, SwitchingSidesLightsTheOtherAtOnceAndRestartsTheTick) {
  engine.Step(kFrame);
  blinkers.ToggleLeftBlinker();
  After(0.2);
  blinkers.ToggleRightBlinker();
  // The left lamp is not announced as dark here; that comes with the next dark phase.
  EXPECT_EQ(Take(), Strings{"R1"});
  EXPECT_TRUE(blinkers.isRightBlinkerOn);
  EXPECT_FALSE(blinkers.isLeftBlinkerOn);
  EXPECT_EQ(TicksStarted(), 2);
  // The left picture that was lit stays lit until the dark phase of the new cycle.
  EXPECT_TRUE(Lit(left));
  // The old cycle was 0.2 s in and would have gone dark 0.3 s after the switch. Silence for 0.45 s
  // shows that it was stopped and that the new cycle counts from the second tap.
  EXPECT_EQ(After(0.45), Strings{});
  EXPECT_EQ(After(0.05), (Strings{"R0", "L0", "H0"}));
  EXPECT_FALSE(Lit(left));
  EXPECT_EQ(After(0.5), Strings{"R1"});
}

TEST_F(BlinkersTest, HazardLightsBlinkBothSidesAndKeepTheDisplayIndicatorsDark) {
  engine.Step(kFrame);
  blinkers.ToggleHazardLight();
  // Starting cancels the indicators first, then the first lit phase comes at once.
  EXPECT_EQ(Take(), (Strings{"R0", "L0", "H0", "L1", "R1", "H1"}));
  EXPECT_TRUE(Lit(hazard));
  // The side lamps have just been announced as lit, but on the display only the hazard picture
  // lights up.
  EXPECT_FALSE(Lit(left));
  EXPECT_FALSE(Lit(right));
  // Hazard phases announce left, right, hazard, while indicator phases and cancelling announce
  // right, left, hazard. The order thus tells which routine spoke.
  EXPECT_EQ(After(0.5), (Strings{"L0", "R0", "H0"}));
  EXPECT_FALSE(Lit(hazard));
  EXPECT_EQ(After(0.5), (Strings{"L1", "R1", "H1"}));

  blinkers.ToggleHazardLight();
  EXPECT_EQ(Take(), (Strings{"R0", "L0", "H0"}));
  EXPECT_FALSE(Lit(hazard));
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(After(2.0), Strings{});
}

TEST_F(BlinkersTest, HazardAndIndicatorsReplaceEachOther) {
  engine.Step(kFrame);
  blinkers.ToggleLeftBlinker();
  blinkers.ToggleHazardLight();
  EXPECT_FALSE(blinkers.isLeftBlinkerOn);
  EXPECT_TRUE(source.isPlaying()) << "the tick goes on for the hazard lights";
  // Both phases come in the hazard order, with nothing from the indicator it replaced. What the
  // taps themselves announced was dropped by After.
  EXPECT_EQ(After(1.0), (Strings{"L0", "R0", "H0", "L1", "R1", "H1"}));

  Take();
  blinkers.ToggleLeftBlinker();
  // Cancelling the hazard lights announces all three as dark before the left lamp lights.
  EXPECT_EQ(Take(), (Strings{"R0", "L0", "H0", "L1"}));
  EXPECT_FALSE(blinkers.isHazardLight);
  EXPECT_TRUE(blinkers.isLeftBlinkerOn);
  EXPECT_FALSE(Lit(hazard));
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(After(0.5), (Strings{"R0", "L0", "H0"}));  // only the indicator routine is left
}

TEST_F(BlinkersTest, BlinkingStandsStillWhileTheGameIsPaused) {
  engine.Step(kFrame);
  blinkers.ToggleRightBlinker();
  Take();
  engine.time().timeScale = 0;
  // Frames go on here while game time stands still. No frame ran between the tap and the pause, so
  // the full half second is still due afterwards.
  EXPECT_EQ(After(3.0), Strings{});
  engine.time().timeScale = 1;
  EXPECT_EQ(After(0.5), (Strings{"R0", "L0", "H0"}));
}

TEST_F(BlinkersTest, WithSoundOffAtTheStartBlinkingIsSilentButStillVibrates) {
  engine::SceneObject& audioObject = engine.CreateObject("AudioManager");
  // The fixture has no audio manager of its own. This one gets its switch set to off before the
  // first frame runs.
  audioObject.AddComponent<game::AudioManager>().isAudioOn = false;
  engine.Step(kFrame);
  device().ClearEvents();

  blinkers.ToggleLeftBlinker();
  blinkers.ToggleHazardLight();
  After(1.0);
  EXPECT_EQ(TicksStarted(), 0);
  EXPECT_FALSE(source.isPlaying());
  // One pulse for each tap: cancelling the indicator on the way to the hazard lights adds none.
  EXPECT_EQ(haptics().pulses(),
            (std::vector<engine::HapticStrength>{engine::HapticStrength::Medium, engine::HapticStrength::Medium}));
  // After one second the lamp has been lit, dark at 0.5 s and lit again at 1.0 s.
  EXPECT_TRUE(Lit(hazard));
}

TEST_F(BlinkersTest, CarBlinkersBlinkTheirPicturesWithoutAnnouncingOrVibrating) {
  auto& car = engine.CreateObject("CarBlinkers").AddComponent<game::CarBlinkers>();
  // These pictures are shared with the fixture's SideBlinkers, which is never tapped in this test,
  // so each change of colour comes from `car`.
  car.leftBlinkerImage = &left;
  car.rightBlinkerImage = &right;
  car.audioSource = &source;
  engine.Step(kFrame);
  haptics().Clear();

  car.ToggleRightBlinker();
  EXPECT_TRUE(Lit(right));
  EXPECT_TRUE(source.isPlaying());
  // Advances the engine directly because After would discard announcements. The Take at the end
  // thus covers the whole test.
  engine.Advance(0.5, kFrame);
  EXPECT_FALSE(Lit(right));
  engine.Advance(0.5, kFrame);
  EXPECT_TRUE(Lit(right));
  car.ToggleLeftBlinker();
  EXPECT_TRUE(Lit(left));
  car.ToggleLeftBlinker();
  EXPECT_FALSE(Lit(left));
  EXPECT_FALSE(Lit(right));
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(haptics().pulses().empty());
}

}  // namespace

// The settings screen (mapping, wrap-around, live levels, save and cancel, pause), the scene
// loader over an asynchronous load, the ride cameras switched from the hub's channels, the
// rain episode on the virtual clock and the chase camera's fixed offset.
#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <glm/geometric.hpp>

#include "GameFixture.h"
#include "content/CameraRig.h"
#include "content/LoadingOverlay.h"
#include "content/SettingsScreen.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorFilterVolume.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UISystem.h"
#include "game/driving/GearShifter.h"
#include "game/menus/SceneLoader.h"
#include "game/menus/SettingsView.h"
#include "game/presentation/CameraFollow.h"
#include "game/presentation/CameraManager.h"
#include "game/ride/TriggerEnter.h"

namespace game_test {
namespace {

using game::CameraState;
using game::Controls;
using game::Graphics;
using game::SettingsFormat;
using game::SettingsView;

// The start value 1234 lies far from the levels the tests expect, so if GetFloat fails without
// writing the parameter, the caller's comparison fails as well as the check here.
float MixerLevel(engine::Engine& e, const char* param) {
  float v = 1234;
  EXPECT_TRUE(e.audio().mixer().GetFloat(param, v));
  return v;
}

// --- Settings screen -------------------------------------------------------------------------

class SettingsScreenTest : public GameFixture {
 protected:
  // Writes the chosen settings into the assets' mirror before the screen is built and entered,
  // because EnterState takes its starting choices from the mirror. The game is started on each
  // call, so a test that opens the screen several times has to call Stop() in between.
  void Open(float music, float sound, Controls controls, Graphics graphics) {
    StartGame();
    auto& mirror = run().assets().settings;
    mirror = {music, sound, controls, graphics};
    view_ = content::BuildSettingsScreen(run().engine(), run().assets()).view;
    // Counts the returns to the previous screen; both cancel and save are expected to call this
    // once per closing.
    view_->onBack = [this] { ++backs_; };
    view_->EnterState();
    Frames(20);  // a third of a second: the highlight tweens are done
  }
  void Frames(int n) { run().Frames(n); }
  SettingsView& view() { return *view_; }
  engine::Button& Named(const std::string& name) {
    engine::SceneObject* o = run().engine().Find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o->GetComponent<engine::Button>();
  }
  // The index of the row's one highlighted button, or -1 unless exactly one is highlighted and
  // enlarged while the others show the plain background at scale 1.
  int Highlighted(const std::vector<engine::Button*>& row) {
    // Doubles as the "already seen one" flag, so a second highlighted button can be told from the
    // first.
    int found = -1;
    for (size_t i = 0; i < row.size(); ++i) {
      // The sprite that marks the choice is on the button's first child, while the enlargement is
      // on the button's own transform, so the two are read from different objects.
      const auto* bg = row[i]->transform().GetChild(0)->object().GetComponent<engine::Image>();
      const float scale = row[i]->transform().localScale.x;
      const bool on = bg->sprite == view().selectedBG;
      // A button that is on but not yet at animScale fails this test and falls into the next
      // branch, which returns -1. A caller therefore has to run enough frames after a click before
      // asking.
      if (on && std::abs(scale - view().animScale) < 1e-4f && found == -1) found = static_cast<int>(i);
      else if (on || std::abs(scale - 1.0f) > 1e-4f || bg->sprite != view().unselectedBG) return -1;
    }
    // Still -1 here when the row is empty or every button is plain.
    return found;
  }

  // Null until Open sets it, so view() may be used only after Open. The pointer is replaced at
  // each Open.
  SettingsView* view_ = nullptr;
  int backs_ = 0;
};

TEST_F(SettingsScreenTest, OpensOnTheMirrorsChoicesAndPausesTheGame) {
  struct Case {
    Controls controls;
    Graphics graphics;
    int controlButton, graphicsButton;
  };
  // The expected indexes spell out the button order: Gyro, steeringWheels, Buttons are 0, 1, 2 and
  // Low, Medium, High are 0, 1, 2. The three cases together visit each position of both rows.
  for (const Case& c : {Case{Controls::Buttons, Graphics::High, 2, 2}, Case{Controls::Gyro, Graphics::Low, 0, 0},
                        Case{Controls::steeringWheels, Graphics::Medium, 1, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.controls));
    Open(-12, -30, c.controls, c.graphics);
    // The clock stands still from EnterState on, yet the highlight checks below need the enlarged
    // scale, so the highlight tweens have to finish while timeScale is 0.
    EXPECT_EQ(run().engine().time().timeScale, 0);
    EXPECT_TRUE(view().object().activeInHierarchy());
    EXPECT_EQ(Highlighted(view().ControlButtons), c.controlButton);
    EXPECT_EQ(Highlighted(view().graphicButtons), c.graphicsButton);
    EXPECT_EQ(view().musicSlider->value(), -12);
    EXPECT_EQ(view().soundSlider->value(), -30);
    // Ends this case's game so that the next Open starts from a new one and builds its own screen.
    Stop();
  }
}

TEST_F(SettingsScreenTest, ArrowsWrapAroundAndClicksPickTheMappedValue) {
  Open(0, 0, Controls::Buttons, Graphics::Low);
  Named("ControlButtonsNext").Click();  // from the last button (Buttons) round to the first
  Frames(20);
  EXPECT_EQ(Highlighted(view().ControlButtons), 0);
  EXPECT_EQ(view().settingChanges.controls, Controls::Gyro);
  // From index 0 back round to the last button, index 2. The pending value is checked with no
  // frame in between, since the click itself changes settingChanges and only the visible highlight
  // needs time.
  Named("ControlButtonsPrev").Click();
  EXPECT_EQ(view().settingChanges.controls, Controls::Buttons);
  // An ordinary step this time, from index 2 to 1, which shows that Prev does more than jump to
  // the end.
  Named("ControlButtonsPrev").Click();
  EXPECT_EQ(view().settingChanges.controls, Controls::steeringWheels);

  Named("graphicButtonsPrev").Click();  // from Low round to High
  EXPECT_EQ(view().settingChanges.graphics, Graphics::High);
  Named("graphicButtons1").Click();
  Frames(20);
  EXPECT_EQ(Highlighted(view().graphicButtons), 1);
  EXPECT_EQ(view().settingChanges.graphics, Graphics::Medium);

  // The row's valid indexes are 0 to 2, so 3 and -1 are the first values outside it at either end.
  // The earlier picks, index 1 in both rows, have to survive.
  view().ControlOnClick(3);  // not a button of the row: nothing changes
  view().GraphicsOnClick(-1);
  Frames(20);
  EXPECT_EQ(Highlighted(view().ControlButtons), 1);
  EXPECT_EQ(view().settingChanges.controls, Controls::steeringWheels);
  EXPECT_EQ(view().settingChanges.graphics, Graphics::Medium);
}

TEST_F(SettingsScreenTest, SlidersAreHeardAtOnceAndCancelRestoresAndStoresNothing) {
  Open(-10, -20, Controls::Buttons, Graphics::Low);
  int saves = 0;
  // Stays connected until the end of the test, so a save raised by cancel or by entering the
  // screen again would also be counted.
  ScopedListener<void(const SettingsFormat&)> listen(SettingsView::SaveSettings,
                                                     [&](const SettingsFormat&) { ++saves; });
  view().musicSlider->SetValue(-45);
  view().soundSlider->SetValue(-5);
  EXPECT_EQ(MixerLevel(run().engine(), "MusicVol"), -45);  // no frame needed
  EXPECT_EQ(MixerLevel(run().engine(), "SFXVol"), -5);
  // Picks Gyro as a pending choice. It gives cancel something to drop besides the two slider
  // levels.
  Named("ControlButtons0").Click();

  Named("cancelButton").Click();
  // The levels return to the mirror's -10 and -20. Because the sliders act on the mixer directly,
  // cancel has to put the old levels back and not just forget the new ones.
  EXPECT_EQ(MixerLevel(run().engine(), "MusicVol"), -10);
  EXPECT_EQ(MixerLevel(run().engine(), "SFXVol"), -20);
  EXPECT_EQ(saves, 0);
  EXPECT_EQ(backs_, 1);
  EXPECT_EQ(run().engine().time().timeScale, 1);
  EXPECT_FALSE(view().object().activeSelf());
  // The mirror still holds the choice from Open, so the Gyro click reached settingChanges and went
  // no further.
  EXPECT_EQ(run().assets().settings.controls, Controls::Buttons);

  view().EnterState();  // the dropped choice is gone: the screen starts again from the mirror
  EXPECT_EQ(view().settingChanges.controls, Controls::Buttons);
  EXPECT_EQ(view().musicSlider->value(), -10);
}

TEST_F(SettingsScreenTest, SaveRaisesThePendingSettingsThenClosesAndUnpauses) {
  Open(-8, -16, Controls::Gyro, Graphics::Medium);
  std::vector<SettingsFormat> saved;
  // Records the time scale from inside the listener. Read after the click it would already be 1,
  // and the order of raising and closing could not be seen.
  std::vector<double> scaleDuringSave;
  ScopedListener<void(const SettingsFormat&)> listen(SettingsView::SaveSettings, [&](const SettingsFormat& s) {
    saved.push_back(s);
    EXPECT_EQ(&s, &view().settingChanges);  // the record itself, not a copy
    scaleDuringSave.push_back(run().engine().time().timeScale);
  });
  Named("saveButton").Click();  // no change: the mirror's four values
  // An assertion that stops the test, because saved[0] is read next and would be out of range if
  // nothing was raised.
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].musicPercent, -8);
  EXPECT_EQ(saved[0].soundPercent, -16);
  EXPECT_EQ(saved[0].controls, Controls::Gyro);
  EXPECT_EQ(saved[0].graphics, Graphics::Medium);
  EXPECT_EQ(scaleDuringSave[0], 0);  // raised before the screen closes
  EXPECT_EQ(run().engine().time().timeScale, 1);
  EXPECT_EQ(backs_, 1);

  // The scale is already 0 before the screen opens, and closing still sets it to 1: the screen
  // does not restore the value it found.
  run().engine().time().timeScale = 0;  // opened from a paused ride
  view().EnterState();
  view().musicSlider->SetValue(-60);
  // Moves from Medium, index 1, to High, index 2. The first save changed nothing, so the screen
  // has opened on Medium again.
  Named("graphicButtonsNext").Click();
  Named("saveButton").Click();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[1].musicPercent, -60);
  EXPECT_EQ(saved[1].graphics, Graphics::High);
  EXPECT_EQ(run().engine().time().timeScale, 1);
  EXPECT_FALSE(view().object().activeSelf());
}

// --- Scene loader ----------------------------------------------------------------------------

class SceneLoaderTest : public GameFixture {
 protected:
  // A scene whose preparation reports half way, then waits for the test to let it finish.
  void RegisterSlowScene() {
    // The first function prepares and the second builds the scene's objects. Preparation sleeps
    // until the test opens its gates, so it has to run on another thread than the one stepping
    // frames; on the same thread the test would hang at the first gate.
    run().engine().scenes().Register({"SlowScene",
                                      [this](const std::function<void(float)>& progress) {
                                        // Reports only once the test has seen the bar at its start.
                                        while (!report_.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                        progress(0.5f);
                                        while (!release_.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                        // Nothing is handed over to the building step, which
                                        // ignores its std::any argument.
                                        return std::any{};
                                      },
                                      [](engine::Engine& e, std::any&) { e.CreateObject("slowSceneRoot"); }});
  }
  // Runs frames until the scene's preparation has reported its progress.
  void WaitForPreparation(engine::Slider& bar) {
    // Gives up after 500 rounds, at least a second of waiting, so a load that reports nothing
    // fails at the caller's check of the bar instead of hanging the test.
    for (int i = 0; i < 500 && bar.value() <= 0.0f; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      run().Frames(1);
    }
  }
  // Opens both gates, so that preparation still waiting after a failed assertion can return
  // instead of looping for ever.
  ~SceneLoaderTest() override {
    report_ = true;
    release_ = true;
  }

  // Atomic because the test writes these gates while the preparation reads them from its own
  // thread.
  std::atomic<bool> report_{false};
  std::atomic<bool> release_{false};
};

TEST_F(SceneLoaderTest, TheOverlayShowsProgressUntilTheFrameTheLoadIsDone) {
  StartGame();
  RegisterSlowScene();
  ASSERT_NE(game::SceneLoader::Instance, nullptr);  // the menu scene brings its loader
  game::SceneLoader& loader = *game::SceneLoader::Instance;
  engine::SceneObject& overlay = *loader.loadingcanvas;
  engine::Slider& bar = *loader._loaderView;
  EXPECT_FALSE(overlay.activeSelf());

  loader.LoaderScene("SlowScene");
  EXPECT_EQ(run().HostCalls().back(), "ShowBannerAds(false)");
  EXPECT_TRUE(overlay.activeSelf());
  // This can be checked without a race because preparation is still held at the first gate and has
  // reported nothing.
  EXPECT_EQ(bar.value(), bar.minValue);
  report_ = true;
  WaitForPreparation(bar);
  // Preparation reported 0.5, and 0.5 * 0.9 = 0.45.
  EXPECT_FLOAT_EQ(bar.value(), 0.45f);  // the engine's load progress as it is: preparing fills 0..0.9
  // The second gate is still closed, so further frames must neither finish the load nor hide the
  // overlay.
  run().Frames(3);
  EXPECT_TRUE(overlay.activeSelf());

  release_ = true;
  int frames = 0;
  // Steps one frame at a time so that the overlay is checked on every frame before the new root
  // exists. The limit of 500 turns a load that never completes into a failure.
  while (!run().engine().Find("slowSceneRoot") && frames < 500) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    run().Frames(1);
    ++frames;
    if (!run().engine().Find("slowSceneRoot")) {
      EXPECT_TRUE(overlay.activeSelf()) << frames;
    }
  }
  ASSERT_NE(run().engine().Find("slowSceneRoot"), nullptr);
  EXPECT_TRUE(overlay.activeSelf());  // built at the end of the frame; the routine sees it next frame
  run().Frames(1);
  EXPECT_FALSE(overlay.activeSelf());
  EXPECT_EQ(bar.value(), bar.maxValue);
  EXPECT_EQ(game::SceneLoader::Instance, &loader);  // survived the change with its overlay
  EXPECT_EQ(run().engine().Find("titleText"), nullptr);  // the menu screen is gone
}

TEST_F(SceneLoaderTest, LoadingTheMenusAsksForTheBannerAndASecondLoaderStandsDown) {
  StartGame();
  ASSERT_NE(game::SceneLoader::Instance, nullptr);
  game::SceneLoader& first = *game::SceneLoader::Instance;
  content::BuildSceneLoader(run().engine());
  // The frame gives the second loader time to remove itself before the roots are counted.
  run().Frames(1);
  EXPECT_EQ(game::SceneLoader::Instance, &first);
  int loaders = 0;
  // Looks for loaders among the root objects and skips those marked destroyed, which may still be
  // listed.
  for (engine::SceneObject* root : run().engine().world().Roots())
    loaders += root->GetComponent<game::SceneLoader>() && !root->IsDestroyed() ? 1 : 0;
  EXPECT_EQ(loaders, 1);

  // The same call that hid the banner for SlowScene asks for it here: the flag depends on which
  // scene is loaded.
  first.LoaderScene("UI_Scene");
  EXPECT_EQ(run().HostCalls().back(), "ShowBannerAds(true)");
  // The overlay going down is the sign that the load is done, so the wait watches it, for at most
  // 200 frames.
  for (int i = 0; i < 200 && first.loadingcanvas->activeSelf(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    run().Frames(1);
  }
  EXPECT_FALSE(first.loadingcanvas->activeSelf());
  EXPECT_NE(game::MainDataManager::instance, nullptr);  // a fresh menu scene

  first.LoaderScene("NoSuchScene");  // refused: the overlay does not stay up for ever
  EXPECT_FALSE(first.loadingcanvas->activeSelf());
}

// --- Cameras on the test track ---------------------------------------------------------------

class RideCameraTest : public TrackFixture {
 protected:
  game::CameraManager& cameras() { return *Object("CameraRig").GetComponent<game::CameraManager>(); }
  // Uses activeInHierarchy, so a camera under a switched-off parent counts as not shown.
  bool Shown(engine::Camera* camera) { return camera->object().activeInHierarchy(); }
};

TEST_F(RideCameraTest, TheCameraButtonCyclesDriverAndAerialViewsAndOtherStatesOnlyLog) {
  LoadTrack();
  game::CameraManager& m = cameras();
  EXPECT_TRUE(Shown(m.m_DriverCamera));
  EXPECT_FALSE(Shown(m.m_ArialCamera));
  std::vector<CameraState> raised;
  ScopedListener<void(CameraState)> listen(game::ControllManager::CameraChange,
                                           [&](CameraState s) { raised.push_back(s); });
  // Four taps go twice round the two views, so each view is also reached from the other one.
  for (int i = 0; i < 4; ++i) {
    Tap("cameraButton");
    ASSERT_EQ(raised.size(), static_cast<size_t>(i + 1));
    // The expected view comes from the state that was raised, not from the tap's number, so the
    // loop holds whichever view the first tap asks for.
    const bool aerial = raised.back() == CameraState::ArialView;
    EXPECT_EQ(Shown(m.m_ArialCamera), aerial) << i;
    EXPECT_EQ(Shown(m.m_DriverCamera), !aerial) << i;
  }
  // Without this the loop would also pass if the button kept raising the same state.
  EXPECT_NE(raised[0], raised[1]);

  const bool aerialBefore = Shown(m.m_ArialCamera);
  for (CameraState s : {CameraState::view360, CameraState::ReverseCamera}) game::ControllManager::CameraChange.Raise(s);
  EXPECT_EQ(Shown(m.m_ArialCamera), aerialBefore);
  EXPECT_EQ(Shown(m.m_DriverCamera), !aerialBefore);
  const auto lines = run().LinesStartingWith("Drovan got Camera call at camera Manager");
  // One line for each of the four taps and one for each of the two states raised by hand, which
  // makes those two entries 4 and 5.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[4], "Drovan got Camera call at camera Manager view360");
  EXPECT_EQ(lines[5], "Drovan got Camera call at camera Manager ReverseCamera");
}

TEST_F(RideCameraTest, TheRearCameraShowsInReverseWhateverTheMainView) {
  LoadTrack();
  game::CameraManager& m = cameras();
  EXPECT_EQ(m.m_RearViewCamera->targetTexture, "RearView");
  EXPECT_FALSE(Shown(m.m_RearViewCamera));
  // Runs the same gears under both main views. Reverse comes twice, so the rear camera has to come
  // on again after being hidden, and it is left once for Drive and once for Parking.
  for (bool aerial : {false, true}) {
    game::ControllManager::CameraChange.Raise(aerial ? CameraState::ArialView : CameraState::DriverView);
    for (const char* gear : {"Reverse", "Drive", "Reverse", "Parking"}) {
      game::GearShifter::GearShifted.Raise(gear);
      const bool reverse = std::string(gear) == "Reverse";
      EXPECT_EQ(Shown(m.m_RearViewCamera), reverse) << gear;
      EXPECT_EQ(hub().m_RearView->object().activeSelf(), reverse) << gear;  // the display's picture
    }
    // The gear changes must leave the main view as it was set at the top of the loop.
    EXPECT_EQ(Shown(m.m_ArialCamera), aerial);
  }
}

// --- Rain on the virtual clock ---------------------------------------------------------------

class RainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager_ = &content::BuildCameraRig(engine_, nullptr);
    // The three channels of the rain colour differ from each other and from daylight, so a mix-up
    // of channels would show in the checks on the fade.
    manager_->rainColor = {0.4f, 0.5f, 0.6f, 1};
    manager_->dayLightColor = {1, 1, 1, 1};
    manager_->globalVolume->colorFilter = manager_->dayLightColor;
    engine_.Step(kFrame);  // first frame: the wait is drawn
    // The origin for At(), so the tests' times count from the same frame as the rain's wait.
    start_ = engine_.time().time;
  }
  // Advances game time to `at` seconds after the first frame.
  void At(double at) { engine_.Advance(start_ + at - engine_.time().time, 0.05); }
  engine::Color Filter() const { return manager_->globalVolume->colorFilter; }
  bool Raining() const { return manager_->rainParticles->isPlaying(); }

  engine::Engine engine_;
  game::CameraManager* manager_ = nullptr;
  double start_ = 0;
};

TEST_F(RainTest, FadesToRainOverTenSecondsAndClearsFrom110To120SecondsAfter) {
  // The wait is random, so the test reads the drawn value and places its times relative to it.
  const int delay = manager_->rainDelay();
  ASSERT_GE(delay, 30);
  ASSERT_LE(delay, 99);
  At(delay - 0.2);
  EXPECT_FALSE(Raining());
  EXPECT_EQ(Filter(), manager_->dayLightColor);
  At(delay + 0.1);
  EXPECT_TRUE(Raining());
  At(delay + 5);
  // Red goes from 1 to 0.4 in ten seconds, so after five it is 1 - 0.5 * 0.6 = 0.7. A step of 0.05
  // s changes it by about 0.003, well inside the tolerance.
  EXPECT_NEAR(Filter().r, 0.7f, 0.02f);  // half way from 1 to 0.4
  At(delay + 10.2);
  EXPECT_EQ(Filter(), manager_->rainColor);  // exactly, not nearly
  At(delay + 109.8);
  EXPECT_EQ(Filter(), manager_->rainColor);
  At(delay + 115);
  // Five seconds into the clearing, which runs from 110 to 120: green is half way from 0.5 to 1.
  EXPECT_NEAR(Filter().g, 0.75f, 0.02f);
  At(delay + 120.2);
  EXPECT_EQ(Filter(), manager_->dayLightColor);
  EXPECT_TRUE(Raining());  // the particles run out on their own, not by code
  At(delay + 400);
  EXPECT_EQ(Filter(), manager_->dayLightColor);  // one episode per ride
}

TEST_F(RainTest, APauseBeforeTheRainDelaysItByThePause) {
  const int delay = manager_->rainDelay();
  // The shortest wait is 30 seconds, so at 10 the pause is certain to fall before the rain.
  At(10);
  engine_.time().timeScale = 0;
  // Steps the engine directly, because At() aims at a game time and game time stands still during
  // the pause.
  for (int i = 0; i < 20 * 20; ++i) engine_.Step(0.05);  // 20 s paused
  engine_.time().timeScale = 1;
  At(delay - 0.2);  // game time: the pause does not count
  EXPECT_FALSE(Raining());
  At(delay + 0.1);
  EXPECT_TRUE(Raining());
}

// Parked: the result screen opens over a clear sky, and no rain comes later.
TEST_F(RainTest, ParkingInTheRainClearsTheSkyAtOnce) {
  const int delay = manager_->rainDelay();
  // Half way through the ten-second fade, so a fade that kept running after parking would change
  // the colour again.
  At(delay + 5.0);
  ASSERT_TRUE(Raining());
  game::TriggerEnter::ParkedSuccessfully.Raise();
  // Checked with no step after the raise: the particles and the colour are reset inside the event
  // itself.
  EXPECT_FALSE(Raining());
  EXPECT_EQ(Filter(), manager_->dayLightColor);
  // Ten seconds past the time the fade would have ended.
  At(delay + 20.0);
  EXPECT_EQ(Filter(), manager_->dayLightColor) << "the fade to rain does not go on";
}

TEST_F(RainTest, ParkingBeforeTheRainMeansNoRain) {
  // Before the shortest wait of 30 seconds, so the wait itself has to be called off.
  At(1.0);
  game::TriggerEnter::ParkedSuccessfully.Raise();
  At(manager_->rainDelay() + 20.0);
  EXPECT_FALSE(Raining());
  EXPECT_EQ(Filter(), manager_->dayLightColor);
}

TEST(RainDelay, IsAWholeNumberOfSecondsAcrossTheFullRange) {
  // A hundred entries, so the largest delay, 99, is still a valid index.
  std::vector<bool> seen(100, false);
  // Each seed gives its own engine one draw. The seeds are fixed, so the result repeats from run
  // to run, and 400 draws over 70 possible values leave room to meet both ends.
  for (std::uint64_t seed = 1; seed <= 400; ++seed) {
    engine::EngineConfig config;
    config.seed = seed;
    engine::Engine e(config);
    game::CameraManager& m = content::BuildCameraRig(e, nullptr);
    e.Step(kFrame);
    // The range is asserted before the value is used as an index below.
    ASSERT_GE(m.rainDelay(), 30);
    ASSERT_LE(m.rainDelay(), 99);
    seen[static_cast<size_t>(m.rainDelay())] = true;
  }
  EXPECT_TRUE(seen[30]);
  EXPECT_TRUE(seen[99]);
}

// --- Chase camera ----------------------------------------------------------------------------

TEST(CameraFollowTest, KeepsItsWorldOffsetSoAfterAUTurnItLooksAtTheFront) {
  engine::Engine e;
  engine::SceneObject& car = e.CreateObject("car");
  engine::SceneObject& cam = e.CreateObject("camera");
  cam.transform().SetPosition({0, 5, -10});
  auto& follow = cam.AddComponent<game::CameraFollow>();
  follow.carTransform = &car.transform();
  // The first step records where the camera stands relative to the car, so both have to be in
  // place before it. With the car at the origin the offset is (0, 5, -10).
  e.Step(kFrame);
  EXPECT_EQ(follow.absoluteInitCameraPosition(), glm::vec3(0, 5, -10));

  car.transform().SetPosition({0, 0, 40});
  car.transform().SetEulerAngles({0, 180, 0});  // turned back towards the camera
  // Eight seconds let the camera catch up with the car's jump before its position is compared.
  e.Advance(8.0, 0.02);
  // The car's (0, 0, 40) plus the offset (0, 5, -10) gives (0, 5, 30). An offset that turned with
  // the car would end near (0, 5, 50).
  EXPECT_LT(glm::distance(cam.transform().position(), glm::vec3(0, 5, 30)), 0.05f);
  const glm::vec3 toCar = glm::normalize(car.transform().position() - cam.transform().position());
  EXPECT_GT(glm::dot(cam.transform().forward(), toCar), 0.999f);
  // The direction to the car is (0, -5, 10) normalized, about (0, -0.45, 0.89). The car now faces
  // along -z, so the product is about -0.89; the camera's height keeps it from reaching -1.
  EXPECT_LT(glm::dot(car.transform().forward(), toCar), -0.8f);  // the car faces the camera
}

// The menus swap the model the camera follows; a model destroyed under it is let go, not read.
TEST(CameraFollowTest, ATargetDestroyedWhileFollowedIsDropped) {
  engine::Engine e;
  engine::SceneObject& cam = e.CreateObject("camera");
  auto& follow = cam.AddComponent<game::CameraFollow>();
  engine::SceneObject& model = e.CreateObject("model");
  follow.carTransform = &model.transform();
  e.Advance(0.1, 0.02);
  e.Destroy(model);
  // Steps on with the target gone: the follower has to notice this by itself, as nothing here
  // clears carTransform for it.
  e.Advance(0.1, 0.02);
  EXPECT_EQ(follow.carTransform, nullptr);
  engine::SceneObject& next = e.CreateObject("nextModel");
  next.transform().SetPosition({3, 0, 0});
  follow.carTransform = &next.transform();
  e.Advance(0.5, 0.02);
  EXPECT_EQ(follow.carTransform, &next.transform()) << "a new target is followed again";
}

// --- Render-model pieces ---------------------------------------------------------------------

TEST(RenderModelTest, ParticlesStopAfterOneCycleUnlessLoopingAndVolumeWeightIsClamped) {
  engine::Engine e;
  auto& once = e.CreateObject("once").AddComponent<engine::ParticleEffect>();
  once.loop = false;
  once.duration = 2;
  // Its loop flag is left alone, so this also pins down that an effect loops by default.
  auto& looping = e.CreateObject("loop").AddComponent<engine::ParticleEffect>();
  EXPECT_FALSE(once.isPlaying());
  once.Play();
  looping.Play();
  e.Advance(1.0);
  EXPECT_TRUE(once.isPlaying());
  EXPECT_GT(once.AliveCount(), 0);
  // Now 2.1 seconds in, just past the two-second cycle: the first effect has ended with no
  // particles left, and the looping one goes on.
  e.Advance(1.1);
  EXPECT_FALSE(once.isPlaying());
  EXPECT_EQ(once.AliveCount(), 0);
  EXPECT_TRUE(looping.isPlaying());
  looping.Stop();
  EXPECT_FALSE(looping.isPlaying());

  auto& volume = e.CreateObject("volume").AddComponent<engine::ColorFilterVolume>();
  // Values below and above the range go to 0 and 1, and one inside stays as it is. NaN needs its
  // own handling, because comparisons with it are false and a plain clamp would let it through.
  for (auto [in, out] : {std::pair{-1.0f, 0.0f}, {0.25f, 0.25f}, {3.0f, 1.0f}, {std::nanf(""), 0.0f}}) {
    volume.SetWeight(in);
    EXPECT_EQ(volume.weight(), out) << in;
  }
  volume.colorFilter = {0.2f, 0.4f, 0.6f, 1};
  volume.SetWeight(0.5f);
  // The tint is a blend from white to the filter by weight: for red, 1 + 0.5 * (0.2 - 1) = 0.6,
  // and likewise 0.7 and 0.8.
  EXPECT_EQ(volume.EffectiveTint(), (engine::Color{0.6f, 0.7f, 0.8f, 1}));
}

}  // namespace
}  // namespace game_test

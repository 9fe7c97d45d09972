// The ride's flow: the timer on the virtual clock, the route screen, pause, the screens'
// switching and the ride result paid into the balance, on a scene of the real builders.
#include <string>
#include <vector>

#include "GameFixture.h"
#include "content/DrivingDisplay.h"
#include "content/RideScreens.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ride/DestinationPoint.h"
#include "game/ride/DistanceText.h"
#include "game/ride/GamePlayUIStateManager.h"
#include "game/ride/GameplayUIView.h"
#include "game/ride/PauseView.h"
#include "game/ride/RideCompletedView.h"
#include "game/ride/RouteGenerator.h"
#include "game/ride/RouteSelectionView.h"
#include "game/ride/Timer.h"
#include "game/ride/TriggerEnter.h"
#include "game/ride/WarningManager.h"

namespace game_test {
namespace {

// Stands in for the settings screen: records what the state machine asks of it.
class FakeSettings : public game::UIBaseStates {
 public:
  // Enter and exit are kept in the order they came. The update leaves no entry, so the list does
  // not depend on how many frames ran.
  std::vector<std::string> calls;
  game::UIStates GetStateName() override { return game::UIStates::Settings; }
  void EnterState() override { calls.push_back("enter"); }
  void ExitState() override { calls.push_back("exit"); }
  void UpdateState() override {}
};

class RideFlowTest : public GameFixture {
 protected:
  static constexpr double kStep = 0.02;  // whole physics steps, so seconds land exactly

  // The manager's instance and the events are static and outlive a scene, so anything a previous
  // test left behind would leak into this one. The checks stop the test before it builds on that.
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_EQ(game::GamePlayUIStateManager::Instance, nullptr);
    ASSERT_FALSE(game::RouteSelectionView::UpdateTime.HasListeners());
    ASSERT_FALSE(game::RideCompletedView::GetActStats.HasListeners());
  }

  // The menus, then a ride scene of the driving display and the ride's screens.
  void LoadRide() {
    StartGame();
    engine::Engine& e = run().engine();
    // The builder fills screens_ and settings_, so both can be used once the scene has loaded and
    // not before. It captures the fixture, which must therefore be alive when the scene is built.
    e.scenes().Register({"RideFlowTest", {}, [this](engine::Engine& eng, std::any&) {
                           content::GameAssets& assets = run().assets();
                           const content::DrivingDisplay display = content::BuildDrivingDisplay(eng, assets);
                           // Created before the ride's screens because their builder is handed the
                           // pointer.
                           settings_ = &eng.CreateObject("FakeSettings").AddComponent<FakeSettings>();
                           screens_ = content::BuildRideScreens(eng, assets, {display.canvas, nullptr, settings_});
                         }});
    ASSERT_TRUE(e.scenes().LoadSceneNow("RideFlowTest"));
    // Five steps, so that the new scene's components have started before a test touches them.
    Seconds(0.1);
  }

  void Seconds(double s) { run().engine().Advance(s, kStep); }
  game::GamePlayUIStateManager& manager() { return *screens_.manager; }
  // Takes a plain name or a path with slashes, which is needed where two objects share a name. A
  // missing object fails the test but returns an empty text, so the remaining checks still run.
  std::string Text(std::string_view name) {
    engine::SceneObject* o = run().engine().Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->GetComponent<engine::Label>()->text : "";
  }
  // A missing object counts as hidden, so false can mean either inactive or not there.
  bool Shown(std::string_view name) {
    engine::SceneObject* o = run().engine().Find(name);
    return o && o->activeInHierarchy();
  }
  // Presses the button directly, without going through pointer input. The assertion leaves this
  // helper alone; the calling test carries on after a failure.
  void Click(std::string_view button) {
    engine::SceneObject* o = run().engine().Find(button);
    ASSERT_NE(o, nullptr) << button;
    o->GetComponent<engine::Button>()->Click();
  }
  int Coins() { return store().mainDataModel.playerDataModel.coins; }

  content::RideScreens screens_;
  FakeSettings* settings_ = nullptr;
};

TEST_F(RideFlowTest, TimerCountsDownThenCountsOvertime) {
  struct Case {
    int limit;
    // Ticks fall on whole seconds, so a check at half a second never races one: 1.5 s after the
    // start exactly one second has gone, and 80 shows as 79.
    double after;  // seconds after the start (half a second off the ticks)
    const char* shown;  // null: not checked
    int result;
  };
  // After the limit the display counts up while the result goes negative: 80 s checked at 85.5 s
  // shows 5 s and returns -5. Minutes are not carried into hours, so 3725 s shows as 62:05. A
  // limit of zero or less does not count and is returned as it was.
  const Case cases[] = {
      {80, 0.5, "0:01:20", 80},  {80, 1.5, "0:01:19", 79},  {80, 50.5, "0:00:30", 30},
      {80, 80.5, "0:00:00", 0},  {80, 85.5, "0:00:05", -5}, {3725, 0.5, "0:62:05", 3725},
      {0, 3.5, "0:00:00", 0},    {-5, 3.5, nullptr, -5},
  };
  LoadRide();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.limit << " s, " << c.after << " s on");
    engine::SceneObject& o = run().engine().CreateObject("caseTimer");
    auto& label = o.AddComponent<engine::Label>();
    auto& timer = o.AddComponent<game::Timer>();
    timer.timerText = &label;
    timer.GetFineData = &run().assets().fineData;
    // The warning label belongs to the scene, not to the case's own timer, so a text from an
    // earlier late case would still be there.
    game::WarningManager::instance->warningStatement->text.clear();

    timer.GetTimerStarted(c.limit);
    Seconds(c.after);
    if (c.shown) {
      EXPECT_EQ(label.text, c.shown);
    }
    // Lateness needs a positive limit: 80 s is late at 80.5 s, while 0 and -5 are not late at 3.5
    // s and raise no warning.
    const bool late = c.limit > 0 && c.after > c.limit;
    EXPECT_EQ(timer.isTimeUp, late);
    EXPECT_EQ(game::WarningManager::instance->warningStatement->text,
              late ? "TIME EXEECEDED <color=#FF0000> 2 </color> COINS WILL BE DEDUCTED FOR EVERY SECOND" : "");
    EXPECT_EQ(timer.RideOver(), c.result);
    // Stopped: the display stands still from now on.
    const std::string stopped = label.text;
    // Long enough for two ticks, which a timer still running would show.
    Seconds(2);
    EXPECT_EQ(label.text, stopped);
    run().engine().Destroy(o);
  }
}

TEST_F(RideFlowTest, ASecondStartMovesTheLimitButRunsOneCountdown) {
  LoadRide();
  game::Timer& timer = *screens_.timer;
  timer.GetTimerStarted(80);
  Seconds(10.5);
  timer.GetTimerStarted(30);
  // The new limit is on the display at once, without waiting for a tick.
  EXPECT_EQ(Text("timerText"), "0:00:30");
  Seconds(5);
  // Two countdowns would have taken 10 s off.
  EXPECT_EQ(Text("timerText"), "0:00:25");
  EXPECT_EQ(timer.RideOver(), 25);
}

TEST_F(RideFlowTest, RouteScreenShowsTheFiguresAndAcceptsInOrder) {
  struct Case {
    const char* limit;
    const char* shown;
  };
  LoadRide();
  // The limit arrives as seconds in text. A full hour stays 60 minutes on this screen too.
  for (const Case& c : {Case{"80", "0:01:20 Mins"}, Case{"3600", "0:60:00 Mins"}}) {
    game::RouteGenerator::UpdateUI.Raise({"main street", "Harbour Gate", "4", "900", c.limit, "12"});
    EXPECT_EQ(Text("timeLimit"), c.shown);
  }
  // Raised again because the loop left the limit at 3600, and the rest of the test expects 80.
  game::RouteGenerator::UpdateUI.Raise({"main street", "Harbour Gate", "4", "900", "80", "12"});
  EXPECT_EQ(Text("source"), "MAIN STREET");
  EXPECT_EQ(Text("destination"), "HARBOUR GATE");
  EXPECT_EQ(Text("earnings"), "900 Coins");
  EXPECT_EQ(Text("fuel"), "12 Lts");
  // The cluster has a distance label of that name too.
  EXPECT_EQ(Text("RideCanvas/RouteSelectionView/RouteSelectionViewCard/distanceText"), "0.4 km");

  // Each entry also records whether the timer was running at that moment, so the list proves the
  // order between the screen's two events and the timer's start.
  std::vector<std::string> order;
  ScopedListener<void(int)> time(game::RouteSelectionView::UpdateTime, [&](int t) {
    order.push_back("time " + std::to_string(t) + (screens_.timer->isRunning ? " running" : " idle"));
  });
  ScopedListener<void()> accepted(game::RouteSelectionView::RouteAccepted, [&] {
    order.push_back(std::string("accepted, timer ") + (screens_.timer->isRunning ? "running" : "idle"));
  });
  ASSERT_TRUE(Shown("RouteSelectionView"));
  Click("acceptButton");
  // The timer listens before the test does, so it already runs when the test hears the time.
  EXPECT_EQ(order, (std::vector<std::string>{"time 80 running", "accepted, timer running"}));
  EXPECT_EQ(run().log().Count("Drovan IOS NavigationFullAds CityRide"), 1);
  EXPECT_FALSE(Shown("RouteSelectionView"));
  EXPECT_EQ(Text("timerText"), "0:01:20");
  // Fifty whole steps make exactly one second, so the first tick has just been reached.
  Seconds(1);
  EXPECT_EQ(Text("timerText"), "0:01:19");
}

TEST_F(RideFlowTest, RouteScreenBackOpensTheMenusOnCitySelection) {
  LoadRide();
  run().assets().selectedBus.cityName = "PARIS";
  // The city was set after the scene had loaded, so the screen has to be entered again to show it.
  manager().ChangeState(screens_.routeSelection);
  EXPECT_EQ(Text("cityName"), "PARIS");
  Click("backButton");
  // This flag in the shared selection is set by the click itself, before the menu scene is loaded.
  EXPECT_TRUE(run().assets().selectedBus.isCityPage);
  // The scene change is checked one step after the click.
  Seconds(kStep);
  EXPECT_EQ(run().engine().scenes().activeScene(), "UI_Scene");
}

TEST_F(RideFlowTest, ScreensSwitchAlongTheRide) {
  LoadRide();
  EXPECT_EQ(manager().currentState, screens_.routeSelection);
  EXPECT_TRUE(Shown("RouteSelectionView"));
  EXPECT_FALSE(Shown("PauseView"));
  EXPECT_FALSE(Shown("RideCompletedView"));

  Click("acceptButton");
  // Accepting leaves the screen without telling the state machine.
  EXPECT_EQ(manager().currentState, screens_.routeSelection);

  Click("pauseButton");
  EXPECT_EQ(manager().currentState, screens_.pause);
  EXPECT_TRUE(Shown("PauseView"));
  Click("pauseSettingsButton");
  EXPECT_EQ(manager().currentState, settings_);
  EXPECT_FALSE(Shown("PauseView"));
  // The settings screen has been entered once and not yet left.
  EXPECT_EQ(settings_->calls, (std::vector<std::string>{"enter"}));
  EXPECT_EQ(run().log().Count("Drovan SendAnalytics PAUSE_PROMPT_SETTINGS_CLICK"), 1);
  // Goes back from settings to the pause screen by a direct call, so that resume can be pressed.
  manager().PauseGame();
  Click("resumeButton");
  // Resuming leads to the gameplay screen, not to the route screen that was current when pause was
  // first pressed.
  EXPECT_EQ(manager().currentState, screens_.gameplayUI);
  EXPECT_FALSE(Shown("PauseView"));
  EXPECT_EQ(run().log().Count("Drovan SendAnalytics PAUSE_PROMPT_RESUME_CLICK"), 1);

  // Raised by hand in place of the destination point: the number fills the text, the flag shows or
  // hides the label.
  game::DestinationPoint::UITimeUpdate.Raise(2, true);
  EXPECT_TRUE(Shown("m_WaitingTimeUI"));
  EXPECT_EQ(Text("m_WaitingTimeUI"), "Wait for 2 seconds");
  game::DestinationPoint::UITimeUpdate.Raise(0, false);
  EXPECT_FALSE(Shown("m_WaitingTimeUI"));

  game::TriggerEnter::ParkedSuccessfully.Raise();
  EXPECT_EQ(manager().currentState, screens_.result);
  EXPECT_TRUE(Shown("RideCompletedView"));
  EXPECT_FALSE(Shown("DrivingCanvas"));
  EXPECT_EQ(run().log().Count("Drovan IOS ShowFullAds RIDE_COMPLETE_PAGE"), 1);
}

TEST_F(RideFlowTest, PauseFreezesTimeAndMutesThenRestoresTheSavedLevels) {
  LoadRide();
  engine::AudioMixer& mixer = run().engine().audio().mixer();
  game::SettingsFormat& saved = store().mainDataModel.settingsData;
  // Two different levels, both far from the muted -80, so that a swap of music and sound or a
  // level that was not restored would show.
  saved.musicPercent = -10;
  saved.soundPercent = -20;
  game::RouteGenerator::UpdateUI.Raise({"a", "b", "4", "900", "80", "12"});
  Click("acceptButton");
  Seconds(10.5);

  Click("pauseButton");
  EXPECT_EQ(run().engine().time().timeScale, 0);
  // 80 s less the ten ticks taken in 10.5 s leaves 70 s.
  EXPECT_EQ(Text("totalTime"), "0:01:10");
  EXPECT_EQ(Text("earnCoins"), std::to_string(store().mainDataModel.playerDataModel.coins)) << "the balance";
  float music = 0, sfx = 0;
  ASSERT_TRUE(mixer.GetFloat("MusicVol", music) && mixer.GetFloat("SFXVol", sfx));
  EXPECT_EQ(music, -80);
  EXPECT_EQ(sfx, -80);
  // The engine advances 5 s, but with a time scale of 0 none of it reaches the timer.
  Seconds(5);
  EXPECT_EQ(Text("timerText"), "0:01:10");
  // After resume the level must be the saved -10. Reading -3 would mean that resume left the mixer
  // alone.
  mixer.SetFloat("MusicVol", -3);  // changed elsewhere meanwhile

  Click("resumeButton");
  EXPECT_EQ(run().engine().time().timeScale, 1);
  ASSERT_TRUE(mixer.GetFloat("MusicVol", music) && mixer.GetFloat("SFXVol", sfx));
  EXPECT_EQ(music, -10);
  EXPECT_EQ(sfx, -20);
  // The pause fell half a second after a tick, so one more second brings exactly one tick.
  Seconds(1);
  EXPECT_EQ(Text("timerText"), "0:01:09");
}

TEST_F(RideFlowTest, ResultPaysTheNetLineByLine) {
  struct Case {
    game::RideStats stats;
    const char *bonus, *delay, *traffic, *tow, *crash, *abides, *total, *verdict;
    int net;
    const char* time;
  };
  // Fines: red light 50, tow 100, crash 20, late 2/s; income 500, signal obeyed 10, on time 1/s.
  const Case cases[] = {
      {{30, 4, 1, 0, 2}, "30", "0", "50", "0", "40", "40", "480", "TOTAL PROFIT:", 480, "0:30 left"},
      {{-200, 0, 3, 2, 10}, "0", "400", "150", "200", "200", "0", "-450", "TOTAL LOSS:", -450, "3:20 over"},
      {{0, 0, 0, 0, 0}, "0", "0", "0", "0", "0", "0", "500", "TOTAL PROFIT:", 500, "0:00 left"},
      {{0, 0, 0, 0, 25}, "0", "0", "0", "0", "500", "0", "0", "TOTAL PROFIT:", 0, "0:00 left"},
  };
  LoadRide();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    // The result screen asks for the ride's figures through this event while it is being entered,
    // so the answer has to be in place before the state changes.
    ScopedListener<game::RideStats()> stats(game::RideCompletedView::GetActStats, [&] { return c.stats; });
    const int before = Coins();
    // From the second case on the result screen is already current; changing to it must still
    // enter it anew and pay again.
    manager().ChangeState(screens_.result);
    EXPECT_EQ(Text("onTimeBonus"), c.bonus);
    EXPECT_EQ(Text("delayFine"), c.delay);
    EXPECT_EQ(Text("trafficFine"), c.traffic);
    EXPECT_EQ(Text("towFine"), c.tow);
    EXPECT_EQ(Text("crashFine"), c.crash);
    EXPECT_EQ(Text("trafficAbides"), c.abides);
    EXPECT_EQ(Text("rideIncome"), "500");
    EXPECT_EQ(Text("totalIncome"), c.total);
    EXPECT_EQ(Text("profitLossText"), c.verdict);
    const engine::Color shown = screens_.result->totalIncome->color;
    // Red for a loss, green for a profit or an even result.
    EXPECT_EQ(shown.r, c.net < 0 ? 1.0f : 0.0f);
    EXPECT_EQ(shown.g, c.net < 0 ? 0.0f : 1.0f);
    EXPECT_EQ(screens_.result->addCoins, c.net);
    EXPECT_EQ(Coins(), before + c.net);
    // The ride itself and the balance it leaves, counted up from the balance before the pay.
    EXPECT_EQ(Text("rideTimeLeft"), c.time);
    // A gain starts at the old balance and counts up; a loss or a zero result shows the final
    // balance straight away.
    EXPECT_EQ(Text("newBalance"), std::to_string(c.net > 0 ? before : Coins()));
    // Sixty frames are enough for the count to finish.
    run().Frames(60);
    EXPECT_EQ(Text("newBalance"), std::to_string(Coins()));
    EXPECT_EQ(Text("rideDistance"), game::DistanceText(run().assets().fineData.distance));
  }
  EXPECT_EQ(run().log().Count(
                R"(Drovan Stats: {"time":30,"trafficObey":4,"trafficDisobey":1,"towCount":0,"crash":2})"),
            1);
  // Logged before the bonus and the late fine are counted.
  EXPECT_EQ(run().log().Count("Drovan Stats Add: 540"), 1);
  EXPECT_EQ(run().log().Count("Drovan Stats deducted: 90"), 1);
  EXPECT_EQ(run().log().Count("Drovan Stats Total: -450"), 1);
}

TEST_F(RideFlowTest, ParkingAfterARideOnTimePaysTheSecondsLeft) {
  LoadRide();
  // The 900 is a figure for the route screen. The pay below is built on the ride income of 500
  // instead.
  game::RouteGenerator::UpdateUI.Raise({"a", "b", "4", "900", "80", "12"});
  Click("acceptButton");
  Seconds(30.5);
  // Read before parking, because the result is paid as soon as the event is raised.
  const int before = Coins();
  game::TriggerEnter::ParkedSuccessfully.Raise();
  // The hub stops the timer at 50 s left: 500 + 50.
  EXPECT_EQ(Text("totalIncome"), "550");
  EXPECT_EQ(Coins(), before + 550);
  EXPECT_FALSE(screens_.timer->isRunning);
}

TEST_F(RideFlowTest, LeavingButtonsRestoreTimeAndTellTheHost) {
  LoadRide();
  Click("pauseButton");
  Click("pauseRestartButton");
  EXPECT_EQ(run().engine().time().timeScale, 1);
  EXPECT_EQ(manager().currentState, screens_.gameplayUI);
  // Restart and home write the same line, so the count goes on to 2 further down.
  EXPECT_EQ(run().log().Count("Drovan IOS NavigationFullAds GamePlay"), 1);
  EXPECT_EQ(run().log().Count("Drovan SendAnalytics PAUSE_PROMPT_RESTART_CLICK"), 1);

  manager().PauseGame();
  Click("pauseHomeButton");
  // Time must run again before the menus load, or they would inherit the frozen clock.
  EXPECT_EQ(run().engine().time().timeScale, 1);
  EXPECT_EQ(run().log().Count("Drovan IOS NavigationFullAds GamePlay"), 2);
  EXPECT_EQ(run().log().Count("Drovan SendAnalytics PAUSE_PROMPT_HOME_CLICK"), 1);
  Seconds(kStep);
  EXPECT_EQ(run().engine().scenes().activeScene(), "UI_Scene");
  // The manager gives up its static instance along with the ride scene, which the setup of the
  // next test relies on.
  EXPECT_EQ(game::GamePlayUIStateManager::Instance, nullptr);
}

}  // namespace
}  // namespace game_test

// The menu screens on a started game: the screen state machine and its back rules, the
// navigation handlers, the dashboard (display bus, name page, coins, the hidden gesture on the
// virtual clock), the purchase prompt's buttons and handlers, and the city buttons.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <glm/geometric.hpp>

#include "GameFixture.h"
#include "content/SoundBank.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "game/data/BusDataContainer.h"
#include "game/data/CityNameStops.h"
#include "game/data/FreshSave.h"
#include "game/data/SelectedBus.h"
#include "game/menus/BusSelectionView.h"
#include "game/menus/CitySelection.h"
#include "game/menus/DashboardView.h"
#include "game/menus/GarageView.h"
#include "game/menus/LoginNamePage.h"
#include "game/menus/PurchasePromptView.h"
#include "game/menus/SceneLoader.h"
#include "game/menus/SettingsView.h"
#include "game/menus/UIMainManager.h"
#include "game/menus/UIViewModel.h"
#include "game/presentation/CameraFollow.h"

namespace game_test {
namespace {

using game::PurchaseLogo;
using game::UIStates;

// A screen that only counts its visits, for the ride-scene states and for watching re-entry.
// Leaves the menu scene for an empty one: the scene's own screens would claim the single
// instances first. The store, the audio and the host bridge come along.
void EnterBench(engine::Engine& e) {
  e.scenes().Register({"MenuBench", nullptr, [](engine::Engine&, std::any&) {}});
  // The immediate load matters: whatever a test creates after this call belongs to the bench and
  // not to the menu scene being left.
  e.scenes().LoadSceneNow("MenuBench");
}

// Entering and leaving only count and touch no scene object, which lets a test tell a re-entry
// from no call at all. Instances differ in nothing but stateName, so that field alone decides
// which back rule applies to them.
class CountingScreen : public game::UIBaseStates {
 public:
  UIStates stateName = UIStates::RouteGeneration;
  int enters = 0;
  int exits = 0;
  UIStates GetStateName() override { return stateName; }
  void EnterState() override { ++enters; }
  void ExitState() override { ++exits; }
  void UpdateState() override {}
};

// Names of the clips the sound device started since the last call.
std::vector<std::string> SoundsStarted(engine::Engine& e) {
  // The cast to a reference throws if the game runs on another audio backend, so a wrong setup
  // fails at once instead of reporting silence.
  auto& device = dynamic_cast<engine::NullAudioBackend&>(e.audio().backend());
  std::vector<std::string> out;
  for (const auto& ev : device.events())
    if (ev.kind == engine::NullAudioBackend::Event::Kind::Start) out.push_back(ev.clip);
  // Reading empties the device's list. Tests also call this function and ignore the result, just
  // to forget earlier sounds before the step they measure.
  device.ClearEvents();
  return out;
}

int Count(const std::vector<std::string>& items, const std::string& item) {
  return static_cast<int>(std::count(items.begin(), items.end(), item));
}

// --- State machine and navigation ----------------------------------------------------------

// The five menu screens, the manager and the view model on a started game, built the way the
// scene builder would; the manager picks its first screen on the next frame.
class MenuFlowTest : public GameFixture {
 protected:
  void Build(bool cityPage = false) {
    // A test may start the game itself first, to note host call counts before the menus are built;
    // a second start would spoil that baseline.
    if (!run_) StartGame();
    engine::Engine& e = run().engine();
    EnterBench(e);
    // The flag has to be in place before the frame at the end of this method, because that is when
    // the manager chooses its first screen.
    selected_.isCityPage = cityPage;
    dashboard_ = &Screen<game::DashboardView>("dashboard");
    garage_ = &Screen<game::GarageView>("garage");
    garage_->selectedBus = &selected_;
    city_ = &Screen<game::CitySelection>("city");
    city_->selectedBus = &selected_;
    busSelection_ = &Screen<game::BusSelectionView>("busSelection");
    settings_ = &Screen<game::SettingsView>("settings");
    route_.stateName = UIStates::RouteGeneration;

    menus_ = &e.CreateObject("menus");
    manager_ = &menus_->AddComponent<game::UIMainManager>();
    // The screen pointers are filled in before any frame runs, so the manager finds them when it
    // opens its first screen.
    manager_->dashboardView = dashboard_;
    manager_->garageView = garage_;
    manager_->citySelection = city_;
    manager_->busSelectionView = busSelection_;
    manager_->settingsView = settings_;
    manager_->selectedBus = &selected_;
    model_ = &menus_->AddComponent<game::UIViewModel>();
    model_->dashboardView = dashboard_;
    model_->garageView = garage_;
    model_->citySelection = city_;
    model_->busSelectionView = busSelection_;
    model_->settingsView = settings_;
    // This frame lets the manager and the view model start up. Without it no screen would be
    // current yet when Build returns.
    run().Frames(1);
  }
  template <class T>
  T& Screen(const std::string& name) {
    // The object is created inactive, so a later check that it is active proves that entering the
    // screen switched it on.
    return run().engine().CreateObject(name, nullptr, false).AddComponent<T>();
  }
  game::UIMainManager& manager() { return *manager_; }
  game::UIViewModel& model() { return *model_; }

  // One shared record: the garage, the city screen and the manager all hold a pointer to it, so a
  // flag changed through one is seen by the others and by the test.
  game::SelectedBus selected_;
  engine::SceneObject* menus_ = nullptr;
  game::UIMainManager* manager_ = nullptr;
  game::UIViewModel* model_ = nullptr;
  game::DashboardView* dashboard_ = nullptr;
  game::GarageView* garage_ = nullptr;
  game::CitySelection* city_ = nullptr;
  game::BusSelectionView* busSelection_ = nullptr;
  game::SettingsView* settings_ = nullptr;
  CountingScreen route_;
};

TEST_F(MenuFlowTest, OpensOnTheDashboardAndTellsTheHostTheSplashIsOver) {
  StartGame();
  // Counted after the start and before Build, so that a call made while the game itself was
  // starting does not enter into the comparison.
  const int splashes = run().HostCallCount("StageSplashOver()");
  Build();
  EXPECT_EQ(game::UIMainManager::Instance, &manager());
  EXPECT_EQ(manager().currentState, dashboard_);
  EXPECT_EQ(manager().currentStatename, UIStates::Dashboard);
  EXPECT_TRUE(dashboard_->object().activeSelf());
  EXPECT_EQ(run().HostCallCount("StageSplashOver()"), splashes + 1);
}

TEST_F(MenuFlowTest, ComingBackFromTheRouteScreenOpensTheCityPageWithoutASplashCall) {
  StartGame();
  const int splashes = run().HostCallCount("StageSplashOver()");
  Build(/*cityPage=*/true);
  EXPECT_EQ(manager().currentState, city_);
  EXPECT_EQ(manager().currentStatename, UIStates::CitySelection);
  // The request for the city page is used up by the first opening. Left set, it would send the
  // manager created below to the city page as well.
  EXPECT_FALSE(selected_.isCityPage);
  EXPECT_EQ(run().HostCallCount("StageSplashOver()"), splashes);

  // The next time the menus open, they start on the dashboard again.
  run().engine().Destroy(*menus_);
  run().Frames(1);
  // The slot must be empty before the next manager is created, or that one would count as a
  // duplicate and remove itself.
  EXPECT_EQ(game::UIMainManager::Instance, nullptr);
  auto& again = run().engine().CreateObject("menus2").AddComponent<game::UIMainManager>();
  again.dashboardView = dashboard_;
  again.citySelection = city_;
  again.selectedBus = &selected_;
  run().Frames(1);
  EXPECT_EQ(again.currentState, dashboard_);
  // The total is one above the baseline: the opening on the city page added nothing and the
  // opening on the dashboard added one.
  EXPECT_EQ(run().HostCallCount("StageSplashOver()"), splashes + 1);
}

TEST_F(MenuFlowTest, ASecondManagerOrViewModelRemovesItself) {
  Build();
  auto& extra = run().engine().CreateObject("extraMenus");
  extra.AddComponent<game::UIMainManager>().dashboardView = dashboard_;
  run().Frames(2);
  // The lookup by name finds nothing, so the whole extra object is gone and not just its
  // component, while the first manager keeps the instance slot.
  EXPECT_EQ(run().engine().Find("extraMenus"), nullptr);
  EXPECT_EQ(game::UIMainManager::Instance, &manager());

  run().engine().CreateObject("extraModel").AddComponent<game::UIViewModel>();
  run().Frames(1);
  EXPECT_EQ(run().engine().Find("extraModel"), nullptr);
  EXPECT_EQ(game::UIViewModel::instance, &model());
}

TEST_F(MenuFlowTest, BackGoesOneLevelUp) {
  Build();
  CountingScreen pause, gameplay;
  pause.stateName = UIStates::Pause;
  gameplay.stateName = UIStates::GameplayUI;
  struct Case {
    const char* name;
    game::UIBaseStates* from;
    game::UIBaseStates* to;  // null: back does nothing
  };
  const std::vector<Case> cases = {
      {"garage", garage_, dashboard_},        {"bus selection", busSelection_, dashboard_},
      {"settings", settings_, dashboard_},    {"city", city_, busSelection_},
      {"route", &route_, city_},              {"dashboard", dashboard_, nullptr},
      {"pause", &pause, nullptr},             {"gameplay", &gameplay, nullptr},
  };
  // The cases share one manager and run in order, so each ChangeState also leaves the screen on
  // which the case before it ended. The exit counts checked after the loop rely on this.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager().ChangeState(c.from);
    manager().OnBackButton();
    EXPECT_EQ(manager().currentState, c.to ? c.to : c.from);
    EXPECT_EQ(manager().currentStatename, (c.to ? c.to : c.from)->GetStateName());
  }
  // Nothing happening means the screen is not even re-entered.
  EXPECT_EQ(pause.enters, 1);
  EXPECT_EQ(pause.exits, 1);  // left only when the next case switched away
  // Gameplay is already current here, so this call leaves and re-enters it: enters goes from 1 to
  // 2 and exits from 0 to 1. The back press that follows must move neither number.
  manager().ChangeState(&gameplay);
  const int enters = gameplay.enters;
  manager().OnBackButton();
  EXPECT_EQ(gameplay.enters, enters);
  EXPECT_EQ(gameplay.exits, 1);
}

TEST_F(MenuFlowTest, LeavingTheGarageEndsARepairVisit) {
  Build();
  selected_.isRepair = true;
  manager().ChangeState(garage_);
  EXPECT_TRUE(garage_->object().activeSelf());
  // Checked between entering and leaving, so a garage that already dropped the flag on entry would
  // fail here and not pass by accident.
  EXPECT_TRUE(selected_.isRepair);
  manager().OnBackButton();
  EXPECT_FALSE(garage_->object().activeSelf());
  EXPECT_FALSE(selected_.isRepair);
}

TEST_F(MenuFlowTest, SettingsSaveAndCancelGoBackToTheDashboard) {
  Build();
  manager().ChangeState(settings_);
  // The test never assigns this callback, so finding it set shows that the menus wired it up. The
  // assertion also keeps the next line from calling an empty one.
  ASSERT_TRUE(settings_->onBack);
  settings_->onBack();
  EXPECT_EQ(manager().currentState, dashboard_);
}

TEST_F(MenuFlowTest, NavigationHandlersSwitchScreensThenCallTheHost) {
  Build();
  struct Case {
    const char* name;
    void (game::UIViewModel::*handler)();
    game::UIBaseStates* screen;
    std::vector<std::string> hostCalls;   // new host calls, in order
    std::vector<std::string> fullAdLogs;  // new NavigationFullAds log lines
  };
  const std::vector<Case> cases = {
      {"play", &game::UIViewModel::Play, busSelection_, {R"(SendAnalytics("DASHBOARD_PLAY_CLICK"))"},
       {"Drovan IOS NavigationFullAds Dashboard"}},
      {"bus selection", &game::UIViewModel::BusSelection, busSelection_,
       {R"(NavigationAds("CitySelection", false))"}, {}},
      {"city", &game::UIViewModel::CitySelection, city_, {}, {}},
      {"garage", &game::UIViewModel::Garage, garage_,
       {R"(NavigationAds("Dashboard", false))", R"(SendAnalytics("DASHBOARD_GARAGE_CLICK"))"},
       {"Drovan IOS NavigationFullAds Dashboard"}},
      {"settings", &game::UIViewModel::OpenSettings, settings_,
       {R"(NavigationAds("Dashboard", false))", R"(SendAnalytics("DASHBOARD_SETTING_CLICK"))"},
       {"Drovan IOS NavigationFullAds Dashboard"}},
  };
  const std::string click = content::Sounds().buttonClick.name;
  auto& haptics = dynamic_cast<engine::RecordingHaptics&>(run().engine().haptics());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each handler starts from the dashboard, whatever screen the case before it opened.
    manager().ChangeState(dashboard_);
    run().Frames(1);
    // The frame before lets sounds from the screen change start, and this call throws them away,
    // so that only the handler's own click is counted later.
    SoundsStarted(run().engine());
    // The host calls and log lines pile up over the whole game. Noting their sizes here lets the
    // checks below cut off the old part: with 12 calls before, the comparison starts at index 12.
    const size_t calls = run().HostCalls().size();
    const size_t fullAds = run().LinesStartingWith("Drovan IOS NavigationFullAds").size();
    const size_t pulses = haptics.pulses().size();
    (model().*c.handler)();
    EXPECT_EQ(manager().currentState, c.screen);
    const auto after = run().HostCalls();
    // Comparing whole lists checks the order of the calls and also fails on an extra one, which a
    // search for the expected text would miss.
    EXPECT_EQ(std::vector<std::string>(after.begin() + static_cast<long>(calls), after.end()), c.hostCalls);
    const auto logs = run().LinesStartingWith("Drovan IOS NavigationFullAds");
    EXPECT_EQ(std::vector<std::string>(logs.begin() + static_cast<long>(fullAds), logs.end()), c.fullAdLogs);
    // The click shows up among the started sounds only after a frame, whereas the screen change
    // and the host calls are checked without one.
    run().Frames(1);
    EXPECT_EQ(Count(SoundsStarted(run().engine()), click), 1);
    // Exactly one new pulse is required, and the assertion also guards the next line, since back()
    // on an empty list is undefined.
    ASSERT_EQ(haptics.pulses().size(), pulses + 1);
    EXPECT_EQ(haptics.pulses().back(), engine::HapticStrength::Medium);
  }
}

TEST_F(MenuFlowTest, PlayWhileBusSelectionIsShownReentersIt) {
  Build();
  CountingScreen busScreen;
  busScreen.stateName = UIStates::BusSelection;
  // Only the view model's pointer is swapped. The manager still holds the real bus selection
  // screen, so the test also shows that Play opens the screen named by the view model.
  model().busSelectionView = &busScreen;
  model().Play();
  model().Play();
  // The first Play enters once. The second leaves and enters again, which gives two enters and one
  // exit.
  EXPECT_EQ(busScreen.enters, 2);
  EXPECT_EQ(busScreen.exits, 1);
  EXPECT_EQ(manager().currentState, &busScreen);
}

TEST_F(MenuFlowTest, RideButtonLoadsTheRideSceneBehindTheLoader) {
  Build();
  // Baseline for the comparison below, which looks only at the host calls made by the button's
  // handler.
  const size_t calls = run().HostCalls().size();
  model().OpenGamePlay();
  const auto after = run().HostCalls();
  // The loader's own banner call first, then the view model's.
  const std::vector<std::string> expected = {"ShowBannerAds(false)", R"(NavigationAds("CitySelection", false))"};
  EXPECT_EQ(std::vector<std::string>(after.begin() + static_cast<long>(calls), after.end()), expected);
  EXPECT_EQ(run().LinesStartingWith("Drovan IOS NavigationFullAds CitySelection").size(), 1u);
  ASSERT_NE(game::SceneLoader::Instance, nullptr);
  // Checked before any frame has run, so the loading canvas must come up within the call itself.
  EXPECT_TRUE(game::SceneLoader::Instance->loadingcanvas->activeSelf());
  // The limit is twenty seconds of real time, not of the game's clock. A load that never finishes
  // ends the loop and fails the check after it instead of hanging the run.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (run().engine().scenes().activeScene() != "GamePlay" && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    run().Frames(1);
  }
  EXPECT_EQ(run().engine().scenes().activeScene(), "GamePlay");
  EXPECT_EQ(game::UIMainManager::Instance, nullptr);  // the menus do not survive the change
}

TEST_F(MenuFlowTest, TheBackActionWorksOnlyWhileTheViewModelIsEnabled) {
  Build();
  manager().ChangeState(garage_);
  // A queued back press does nothing until the next frame handles it, so each one here is followed
  // by a frame.
  run().engine().input().QueueBack();
  run().Frames(1);
  EXPECT_EQ(manager().currentState, dashboard_);

  manager().ChangeState(garage_);
  model().SetEnabled(false);
  run().engine().input().QueueBack();
  run().Frames(1);
  // The manager itself was left enabled, so staying on the garage shows that the back action
  // reaches it through the view model.
  EXPECT_EQ(manager().currentState, garage_);
  model().SetEnabled(true);
  run().engine().input().QueueBack();
  run().Frames(1);
  EXPECT_EQ(manager().currentState, dashboard_);
}

// --- Dashboard and name page ---------------------------------------------------------------

class MenuDashboardTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    StartGame();
    EnterBench(run().engine());
    engine::Engine& e = run().engine();
    spawn_ = &e.CreateObject("spawnPoint").transform();
    spawn_->SetPosition({5, 0, 3});
    look_ = &e.CreateObject("lookAt").transform();
    // The look point shares x and y with the spawn point, so the direction between them is (0, 0,
    // -13), or (0, 0, -1) at unit length. The test of the bus's facing relies on this.
    look_->SetPosition({5, 0, -10});
    // The camera starts out inactive, which gives meaning to the later check that entering the
    // dashboard turns it on.
    camera_ = &e.CreateObject("followCam", nullptr, false).AddComponent<game::CameraFollow>();
    engine::SceneObject& screen = e.CreateObject("dashboard", nullptr, false);
    view_ = &screen.AddComponent<game::DashboardView>();
    view_->m_SpawnPoint = spawn_;
    view_->lookAT = look_;
    view_->m_FollowCam = camera_;
    view_->coinsValue = &e.CreateObject("coinsValue", &screen).AddComponent<engine::Label>();
    view_->playerName = &e.CreateObject("playerName", &screen).AddComponent<engine::Label>();
    engine::SceneObject& panel = e.CreateObject("namePage", nullptr, false);
    input_ = &e.CreateObject("playerInput", &panel).AddComponent<engine::TextInput>();
    input_->characterLimit = game::kPlayerNameLimit;
    page_ = &panel.AddComponent<game::LoginNamePage>();
    page_->playerInput = input_;
    view_->playerNamePanel = &panel;
  }
  void TearDown() override {
    GameFixture::TearDown();
    // The event belongs to the class and outlives the test, so a listener left behind would fire
    // in later tests. The check comes after the base teardown, when the game's own objects have
    // had their chance to unregister.
    EXPECT_FALSE(game::LoginNamePage::PlayerNameUpdate.HasListeners());
  }
  game::DashboardView& view() { return *view_; }
  game::PlayerDataModel& player() { return store().mainDataModel.playerDataModel; }
  // The catalog bus of a display object, by its BusIndex.
  std::optional<int> BusIndexOf(const engine::SceneObject& bus) {
    // Matches the display object to its template by name. With no match the result is empty, which
    // compares unequal to any number, so the caller's check fails instead of crashing.
    for (const engine::Template* t : run().engine().resources().LoadAll("Buses"))
      if (t->name() == bus.name()) return t->Catalog<game::BusDataContainer>()->BusIndex;
    return std::nullopt;
  }
  // Taps the gesture control `taps` times, `gap` seconds apart.
  void Tap(int taps, double gap) {
    for (int i = 0; i < taps; ++i) {
      // Calls the handler directly, without a pointer. The gap also passes after the last tap, so
      // Tap(9, 0.1) returns a tenth of a second after the ninth one.
      view().ServerValue();
      run().engine().Advance(gap);
    }
  }

  engine::Transform* spawn_ = nullptr;
  engine::Transform* look_ = nullptr;
  game::CameraFollow* camera_ = nullptr;
  game::DashboardView* view_ = nullptr;
  game::LoginNamePage* page_ = nullptr;
  engine::TextInput* input_ = nullptr;
};

TEST_F(MenuDashboardTest, AFreshSaveShowsBusZeroTheGuestNameAndNoCoins) {
  run().engine().time().timeScale = 0;  // as a paused ride leaves it
  view().EnterState();
  run().Frames(1);
  EXPECT_EQ(run().engine().time().timeScale, 1);
  EXPECT_TRUE(view().object().activeSelf());
  // The lines below dereference the bus, so the test has to stop here if there is none.
  ASSERT_NE(view().currentBus, nullptr);
  EXPECT_EQ(BusIndexOf(*view().currentBus), 0);
  EXPECT_EQ(view().playerName->text, game::kGuestPlayerName);
  EXPECT_EQ(view().coinsValue->text, "0");
  EXPECT_TRUE(camera_->object().activeSelf());
  EXPECT_EQ(camera_->carTransform, spawn_);
  // Takes the last banner line, since lines logged earlier, while the game was starting, are not
  // the dashboard's answer to this entry.
  EXPECT_EQ(run().LinesStartingWith("Drovan IOS ShowBannerAds").back().find("DASHBOARD_PAGE") != std::string::npos,
            true);
}

TEST_F(MenuDashboardTest, ShowsTheLastPickedBusOnTheSpotFacingTheLookPoint) {
  // Set before entering, because the dashboard picks the bus to show on entry.
  player().lastSelcetedBus = 2;
  view().EnterState();  // checked before the bus's physics takes a step
  ASSERT_NE(view().currentBus, nullptr);
  EXPECT_EQ(BusIndexOf(*view().currentBus), 2);
  const engine::Transform& bus = view().currentBus->transform();
  EXPECT_EQ(bus.parent(), spawn_);
  EXPECT_NEAR(glm::distance(bus.position(), spawn_->position()), 0.0f, 1e-4f);
  // Both vectors have unit length, so a dot product of 1 means the same direction. The tolerance
  // of 0.0001 allows for a turn of about 0.8 degrees.
  EXPECT_NEAR(glm::dot(bus.forward(), glm::vec3(0, 0, -1)), 1.0f, 1e-4f);
}

TEST_F(MenuDashboardTest, EnteringTwiceLeavesOneDisplayBusAndLeavingRemovesIt) {
  view().EnterState();
  // Entered again without leaving first, so the second entry has to deal with the bus the first
  // one put on the spot.
  view().EnterState();
  // The children are counted after a frame, which gives a removed bus the time to disappear from
  // the spawn point.
  run().Frames(1);
  EXPECT_EQ(spawn_->childCount(), 1u);
  EXPECT_EQ(&spawn_->GetChild(0)->object(), view().currentBus);
  view().ExitState();
  run().Frames(1);
  EXPECT_EQ(spawn_->childCount(), 0u);
  EXPECT_EQ(view().currentBus, nullptr);
  EXPECT_FALSE(view().object().activeSelf());
}

TEST_F(MenuDashboardTest, CoinsFollowTheBalanceOnlyWhileShown) {
  view().EnterState();
  store().AddCoins(250);
  EXPECT_EQ(view().coinsValue->text, "250");
  view().ExitState();
  // The balance is now 300 while the label stays at 250, so a hidden dashboard no longer follows
  // it. Entering again reads the balance afresh.
  store().AddCoins(50);
  EXPECT_EQ(view().coinsValue->text, "250");
  view().EnterState();
  EXPECT_EQ(view().coinsValue->text, "300");
}

TEST_F(MenuDashboardTest, SavingANameKeepsItAsTypedAndIgnoresBlankOnes) {
  view().EnterState();
  int raised = 0;
  // The listener is removed at the end of the test body, before the teardown checks that nobody is
  // left listening.
  ScopedListener<void()> listener(game::LoginNamePage::PlayerNameUpdate, [&] { ++raised; });
  struct Case {
    const char* typed;
    const char* stored;  // the saved name afterwards
    int raises;
  };
  // The cases build on each other: a blank entry is expected to leave the name that the last
  // accepted case stored.
  const std::vector<Case> cases = {
      {"  Ann  ", "  Ann  ", 1},  // leading and trailing spaces kept
      {"   ", "  Ann  ", 0},
      {"", "  Ann  ", 0},
      {"\t \xC2\xA0\xE3\x80\x80", "  Ann  ", 0},  // tab, no-break and wide spaces are blank too
      {"Bo", "Bo", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    raised = 0;
    view().OpenPlayerName();
    EXPECT_TRUE(page_->object().activeSelf());
    input_->SetText(c.typed);
    page_->SaveName();
    // The page closes for a blank name too. Only the saving and the event are skipped.
    EXPECT_FALSE(page_->object().activeSelf());
    EXPECT_EQ(player().playerName, c.stored);
    EXPECT_EQ(view().playerName->text, c.stored);
    EXPECT_EQ(raised, c.raises);
  }
  // The save text is read after a frame. The search includes the quotes, so a longer name that
  // merely contains these letters would not match.
  run().Frames(1);
  EXPECT_NE(SaveText().find("\"Bo\""), std::string::npos);
}

TEST_F(MenuDashboardTest, OpeningOrCancellingTheNamePageShowsTheSavedName) {
  // Written straight to the save data without raising the event, so the text box can only get this
  // name when the page opens.
  player().playerName = "Dee";
  view().OpenPlayerName();
  EXPECT_EQ(input_->text(), "Dee");
  input_->SetText("Someone else");
  page_->Cancel();
  EXPECT_FALSE(page_->object().activeSelf());
  // Cancelling puts the saved name back into the box, so an abandoned edit does not wait there for
  // the next opening.
  EXPECT_EQ(input_->text(), "Dee");
  EXPECT_EQ(player().playerName, "Dee");
}

TEST_F(MenuDashboardTest, TenQuickTapsAskTheHostForItsServerValueOnce) {
  view().EnterState();
  // Nine taps, one short of the ten needed. If the pause after them did not end the series, the
  // single tap that follows would be the tenth and call the host.
  Tap(9, 0.1);
  run().engine().Advance(1.5);  // the count lapses
  Tap(1, 0.1);
  EXPECT_EQ(run().HostCallCount("ServerValue()"), 0);
  EXPECT_EQ(view().clickCounter, 1);
  // Lets the single tap lapse as well, so that the next series starts from zero.
  run().engine().Advance(1.5);

  // Ten taps 0.9 seconds apart take about nine seconds in all, so the limit applies to the gap
  // between two taps and not to the whole series.
  Tap(10, 0.9);  // each within a second of the last
  EXPECT_EQ(run().HostCallCount("ServerValue()"), 1);
  EXPECT_EQ(run().LinesStartingWith("Drovan Server Count").size(), 1u);
  // The tenth tap resets the counter as well as calling the host. Otherwise one of the next nine
  // taps could call it again.
  EXPECT_EQ(view().clickCounter, 0);
  Tap(9, 0.9);  // the count starts again from zero
  EXPECT_EQ(run().HostCallCount("ServerValue()"), 1);
  Tap(1, 0.9);
  EXPECT_EQ(run().HostCallCount("ServerValue()"), 2);
}

// --- Purchase prompt -----------------------------------------------------------------------

class MenuPurchasePromptTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    StartGame();
    EnterBench(run().engine());
    engine::Engine& e = run().engine();
    engine::SceneObject& root = e.CreateObject("purchasePrompt");
    prompt_ = &root.AddComponent<game::PurchasePromptView>();
    // The panel starts inactive under an active root: the prompt component can run its startup
    // while the prompt itself stays closed.
    engine::SceneObject& panel = e.CreateObject("mainPrompt", &root, false);
    prompt_->mainPrompt = &panel;
    prompt_->yesButton = &e.CreateObject("yesButton", &panel).AddComponent<engine::Button>();
    prompt_->noButton = &e.CreateObject("noButton", &panel).AddComponent<engine::Button>();
    prompt_->yesBtnText = &e.CreateObject("yesText", &prompt_->yesButton->object()).AddComponent<engine::Label>();
    prompt_->noBtnText = &e.CreateObject("noText", &prompt_->noButton->object()).AddComponent<engine::Label>();
    prompt_->statement = &e.CreateObject("statement", &panel).AddComponent<engine::Label>();
    prompt_->TopLogo = &e.CreateObject("topLogo", &panel).AddComponent<engine::Image>();
    prompt_->notEnoughLogo = &notEnough_;
    prompt_->assuranceLogo = &assurance_;
    // The three textures are never loaded. The tests compare their addresses only, to see which
    // icon was chosen.
    prompt_->successLogo = &success_;
    run().Frames(1);
    // Forgets the sounds of the start, so the click counts in the tests begin at zero.
    SoundsStarted(run().engine());
  }
  game::PurchasePromptView& prompt() { return *prompt_; }
  bool YesShown() { return prompt().yesButton->object().activeSelf(); }
  bool NoShown() { return prompt().noButton->object().activeSelf(); }
  // Both buttons shown or hidden, both captions "old".
  void Reset(bool shown) {
    // Gives a known state to compare with: a call that leaves a button or a caption alone must end
    // with exactly these values.
    prompt().yesButton->object().SetActive(shown);
    prompt().noButton->object().SetActive(shown);
    prompt().yesBtnText->text = "old";
    prompt().noBtnText->text = "old";
  }

  engine::Texture notEnough_, assurance_, success_;
  game::PurchasePromptView* prompt_ = nullptr;
};

TEST_F(MenuPurchasePromptTest, IsTheSingleInstance) {
  EXPECT_EQ(game::PurchasePromptView::instance, &prompt());
  EXPECT_EQ(run().LinesStartingWith("Purchase prompt").size(), 2u) << "the menu scene's prompt, then this one";
  run().engine().CreateObject("secondPrompt").AddComponent<game::PurchasePromptView>();
  run().Frames(1);
  // The second prompt's object disappears as a whole, and the instance checked below is still the
  // first one.
  EXPECT_EQ(run().engine().Find("secondPrompt"), nullptr);
  EXPECT_EQ(run().LinesStartingWith("Purchase prompt").size(), 2u) << "a second one stands down silently";
  EXPECT_EQ(game::PurchasePromptView::instance, &prompt());
}

TEST_F(MenuPurchasePromptTest, ReopeningReplacesEverythingAndYesNeverStacksHandlers) {
  int first = 0, second = 0;
  // Opens with the short form first, so the second call has a statement, an icon, captions and
  // handlers to replace.
  prompt().OpenPrompt(PurchaseLogo::AssuranceLogo, "Buy for 500 coins?", [&] { ++first; });
  prompt().OpenPrompt(PurchaseLogo::SuccessLogo, "Bought!", [&] { ++second; }, "FINE", "NO");
  EXPECT_EQ(prompt().statement->text, "Bought!");
  EXPECT_EQ(prompt().TopLogo->sprite, &success_);
  EXPECT_EQ(prompt().yesBtnText->text, "FINE");
  // One listener after two openings shows that the old handler was removed and the new one not
  // merely added to it.
  EXPECT_EQ(prompt().yesButton->onClick.listenerCount(), 1u);
  EXPECT_EQ(prompt().noButton->onClick.listenerCount(), 1u);
  prompt().yesButton->Click();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(prompt().mainPrompt->activeSelf());  // yes runs the caller's action and nothing else
  prompt().OpenPrompt(PurchaseLogo::AssuranceLogo, "Repair?", [&] { ++first; }, "REPAIR", "CANCEL");
  prompt().noButton->Click();
  EXPECT_FALSE(prompt().mainPrompt->activeSelf());
  // The third opening registered this action for yes, so choosing no must close the panel without
  // running it.
  EXPECT_EQ(first, 0);
}

TEST_F(MenuPurchasePromptTest, ButtonsAndCaptionsFollowTheIconAndTheForm) {
  // The value lies outside the three icons, which are numbered 0 to 2, and so exercises the path
  // for an icon the prompt does not know.
  const auto badLogo = static_cast<PurchaseLogo>(7);
  struct Case {
    const char* name;
    bool fiveArgs;
    PurchaseLogo logo;
    std::optional<bool> yesShown, noShown;  // nullopt: left as it was
    const char* yesCaption;
    const char* noCaption;  // "old": left as it was
  };
  const std::vector<Case> cases = {
      {"not enough", false, PurchaseLogo::NotEnoughCoins, false, true, "old", "CANCEL"},
      {"assurance", false, PurchaseLogo::AssuranceLogo, true, true, "UNLOCK", "CANCEL"},
      {"success", false, PurchaseLogo::SuccessLogo, true, false, "OKAY", "CANCEL"},
      {"unknown", false, badLogo, std::nullopt, std::nullopt, "old", "old"},
      {"5: not enough", true, PurchaseLogo::NotEnoughCoins, true, true, "BUY", "CANCEL"},
      {"5: assurance", true, PurchaseLogo::AssuranceLogo, true, true, "BUY", "CANCEL"},
      {"5: success", true, PurchaseLogo::SuccessLogo, true, false, "BUY", "CANCEL"},
      {"5: unknown", true, badLogo, true, std::nullopt, "BUY", "CANCEL"},
  };
  for (const Case& c : cases) {
    // Running each case from both starting states separates a button that is set from one that is
    // left alone. An unknown icon in the short form must end hidden from hidden and shown from
    // shown, and a fixed value would fail one of the two.
    for (bool before : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (before ? " from shown" : " from hidden"));
      Reset(before);
      // Cleared so that an icon left over from the case before cannot pass for one set by this
      // call.
      prompt().TopLogo->sprite = nullptr;
      if (c.fiveArgs)
        prompt().OpenPrompt(c.logo, "text", [] {}, "BUY", "CANCEL");
      else
        prompt().OpenPrompt(c.logo, "text", [] {});
      EXPECT_TRUE(prompt().mainPrompt->activeSelf());
      // An empty expectation falls back to the starting state, which is how "left as it was" is
      // checked.
      EXPECT_EQ(YesShown(), c.yesShown.value_or(before));
      EXPECT_EQ(NoShown(), c.noShown.value_or(before));
      EXPECT_EQ(prompt().yesBtnText->text, c.yesCaption);
      EXPECT_EQ(prompt().noBtnText->text, c.noCaption);
      const engine::Texture* icons[] = {&notEnough_, &assurance_, &success_};
      // The enum value doubles as the index into the array. The unknown icon is sorted out first,
      // as 7 would read past the three entries.
      EXPECT_EQ(prompt().TopLogo->sprite, c.logo == badLogo ? nullptr : icons[static_cast<int>(c.logo)]);
      // Closed again so that the next round's check for an open panel proves something.
      prompt().ClosePrompt();
    }
  }
}

TEST_F(MenuPurchasePromptTest, OnlyTheThreeArgumentFormPlaysTheClick) {
  const std::string click = content::Sounds().buttonClick.name;
  prompt().OpenPrompt(PurchaseLogo::AssuranceLogo, "Buy?", [] {});
  run().Frames(1);
  // Reading the sounds also clears them, so the count for the long form below cannot include this
  // click.
  EXPECT_EQ(Count(SoundsStarted(run().engine()), click), 1);
  prompt().OpenPrompt(PurchaseLogo::AssuranceLogo, "Upgrade?", [] {}, "UPGRADE", "CANCEL");
  run().Frames(1);
  EXPECT_EQ(Count(SoundsStarted(run().engine()), click), 0);
}

TEST_F(MenuPurchasePromptTest, SetPromptFillsWithoutOpening) {
  int yes = 0, no = 0;
  prompt().SetPrompt(PurchaseLogo::NotEnoughCoins, "Not enough coins", [&] { ++yes; }, [&] { ++no; });
  EXPECT_FALSE(prompt().mainPrompt->activeSelf());
  EXPECT_EQ(prompt().statement->text, "Not enough coins");
  EXPECT_EQ(prompt().TopLogo->sprite, &notEnough_);
  prompt().yesButton->onClick.Invoke();  // the panel is closed, so no finger can reach them
  prompt().noButton->onClick.Invoke();
  // Each handler ran exactly once, so yes and no are wired to their own callbacks and neither
  // button triggers the other's.
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 1);
}

// --- City selection ------------------------------------------------------------------------

class MenuCitySelectionTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    StartGame();
    EnterBench(run().engine());
    // Each list holds one stop that occurs in no other, so a single name is enough to tell which
    // list was copied and whether source and destination were swapped.
    stops_.Paris = {"Louvre"};
    stops_.ParisDestiny = {"Opera"};
    stops_.Boston = {"Harbor"};
    stops_.BostonDestiny = {"Commons"};
    stops_.Buenos_Aries = {"Obelisco"};
    stops_.Buenos_AriesDestiny = {"La Boca"};
    engine::SceneObject& screen = run().engine().CreateObject("city", nullptr, false);
    view_ = &screen.AddComponent<game::CitySelection>();
    // The screen writes its choice into this record through the pointer, and the test reads the
    // result there.
    view_->selectedBus = &selected_;
    view_->cityNameStops = &stops_;
    view_->coinBalance = &run().engine().CreateObject("coinBalance", &screen).AddComponent<engine::Label>();
  }
  game::CitySelection& view() { return *view_; }

  game::CityNameStops stops_;
  game::SelectedBus selected_;
  game::CitySelection* view_ = nullptr;
};

TEST_F(MenuCitySelectionTest, ExactCityNamesPickTheirStopListsOthersOnlyTheName) {
  struct Case {
    const char* city;
    std::vector<std::string> source, destination;  // the lists afterwards
  };
  // The order matters, because a name without a match is expected to keep the lists of the last
  // city that had one. The empty name, for instance, still shows the stops of BUENOS ARIES.
  const std::vector<Case> cases = {
      {"PARIS", {"Louvre"}, {"Opera"}},
      {"BOSTON", {"Harbor"}, {"Commons"}},  // a second city replaces both lists
      {"Paris", {"Harbor"}, {"Commons"}},   // mixed case keeps the lists
      {"PARIS ", {"Harbor"}, {"Commons"}},
      {"BUENOS ARIES", {"Obelisco"}, {"La Boca"}},
      {"", {"Obelisco"}, {"La Boca"}},
  };
  int ads = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.city);
    view().SelectCity(c.city);
    ++ads;
    // The name is stored exactly as given, including the trailing space, even when it selects no
    // lists.
    EXPECT_EQ(selected_.cityName, c.city);
    EXPECT_EQ(selected_.sourceStation, c.source);
    EXPECT_EQ(selected_.destinationStation, c.destination);
    // The expected count grows by one per call, so the host is told once for each choice, matched
    // or not.
    EXPECT_EQ(run().HostCallCount(R"(NavigationAds("CITY_SELECTION", false))"), ads);
  }
}

TEST_F(MenuCitySelectionTest, ShowsTheBalanceSavedWhenEntered) {
  store().AddCoins(120);
  view().EnterState();
  EXPECT_TRUE(view().object().activeSelf());
  EXPECT_EQ(view().coinBalance->text, "120");
  store().AddCoins(30);
  // The balance is 150 by now, but the label keeps the 120 it read on entry. Unlike the dashboard,
  // this screen does not follow changes while it is shown.
  EXPECT_EQ(view().coinBalance->text, "120");
  view().ExitState();
  EXPECT_FALSE(view().object().activeSelf());
}

}  // namespace
}  // namespace game_test

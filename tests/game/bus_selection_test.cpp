// The bus selection screen on a started game with the real bus templates and data store:
// buying, the health gate on the way on, which selections are saved, pre-selection on entry,
// the arrows at the ends, the catalog bars, the segmented health bar on the virtual clock,
// and the standalone car picker.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "content/SoundBank.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/services/Haptics.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/data/BusDataContainer.h"
#include "game/data/SelectedBus.h"
#include "game/driving/BusController.h"
#include "game/menus/BusSelectionView.h"
#include "game/menus/CarSelection.h"
#include "game/menus/CitySelection.h"
#include "game/menus/GarageView.h"
#include "game/menus/PurchasePromptView.h"
#include "game/menus/SliderUI.h"
#include "game/menus/UIMainManager.h"
#include "game/menus/UIViewModel.h"
#include "game/menus/busSelectionUI.h"
#include "game/menus/customSliderScript.h"
#include "game/presentation/CameraFollow.h"

namespace game_test {
namespace {

using game::BusSelectionView;
using game::UIStates;

// Test bars run to 100, so one segment stands for 10 points: a health of 70 asks for 7 of them.
constexpr int kSegments = 10;

// Clicks of "ButtonClick" the sound device started since the last call.
int ClicksStarted(engine::Engine& e) {
  // A cast to a reference throws std::bad_cast when the backend is another type, so a wrongly set
  // up engine fails here instead of counting zero clicks.
  auto& device = dynamic_cast<engine::NullAudioBackend&>(e.audio().backend());
  const std::string click = content::Sounds().buttonClick.name;
  int n = 0;
  for (const auto& ev : device.events())
    n += ev.kind == engine::NullAudioBackend::Event::Kind::Start && ev.clip == click ? 1 : 0;
  // This drops all recorded events, not just the clicks counted above. A test can therefore call
  // the function and ignore the result to start a fresh count.
  device.ClearEvents();
  return n;
}

// Counts direct children by their own active flag. An inactive parent does not change the result,
// and neither do grandchildren.
int ActiveChildren(const engine::SceneObject& o) {
  int n = 0;
  for (const engine::Transform* child : o.transform().children()) n += child->object().activeSelf() ? 1 : 0;
  return n;
}

// The children of a transform that are not on their way out.
std::vector<engine::SceneObject*> LiveChildren(const engine::Transform& t) {
  std::vector<engine::SceneObject*> out;
  for (engine::Transform* child : t.children())
    if (!child->object().IsDestroyed()) out.push_back(&child->object());
  return out;
}

// A health bar of kSegments segments, on an object of its own.
game::customSliderScript& MakeSegmentBar(engine::Engine& e, engine::SceneObject* parent, const std::string& name) {
  engine::SceneObject& bar = e.CreateObject(name, parent);
  for (int i = 0; i < kSegments; ++i) e.CreateObject("segment" + std::to_string(i), &bar);
  auto& script = bar.AddComponent<game::customSliderScript>();
  // Together with the ten segments this fixes the scale the expectations use: a value v asks for v
  // / 10 segments, rounded up.
  script.m_SliderMaxValue = 100;
  return script;
}

// The maximum of 100 makes the bars read as percentages, so a stat of 50 out of 200 is expected to
// show as 25.
engine::Slider& Bar(engine::Engine& e, engine::SceneObject& parent, const std::string& name) {
  auto& s = e.CreateObject(name, &parent).AddComponent<engine::Slider>();
  s.maxValue = 100;
  return s;
}

// The screen as the menu scene holds it: its controls, the card template, the turntable spot
// and camera, the purchase prompt, and the state machine with city selection and the garage.
class BusSelectionTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The game has to be started before the bench scene is loaded, because the tests use the store
    // of the running game with its real records.
    StartGame();
    engine::Engine& e = run().engine();
    // An empty scene: the menu scene's own screens would claim the single instances first.
    // The store, the audio and the host bridge come along.
    e.scenes().Register({"BusSelectionBench", nullptr, [](engine::Engine&, std::any&) {}});
    // A failed ASSERT leaves SetUp at once, and GoogleTest then skips the test body, so no test
    // runs on a half-built screen. TearDown still runs.
    ASSERT_TRUE(e.scenes().LoadSceneNow("BusSelectionBench"));
    spawn_ = &e.CreateObject("busSpawnpoint");
    spawn_->transform().SetPosition({10, 0, 0});
    lookAt_ = &e.CreateObject("lookAt");
    lookAt_->transform().SetPosition({10, 0, -5});
    camera_ = &e.CreateObject("menuCamera").AddComponent<game::CameraFollow>();
    BuildPrompt(e);
    // The order matters: BuildScreen copies spawn_ into the view, and BuildMenus hands view_ to
    // the manager and the view model, so each pointer must be set before the step that reads it.
    BuildScreen(e);
    BuildMenus(e);
    run().Frames(1);
  }
  void TearDown() override {
    // The base teardown goes first because a screen still on show at the end of a test may rightly
    // be listening. The channels are static and can be inspected after the game has gone.
    GameFixture::TearDown();
    // The card channels are this screen's own; a leak would show up in the next test.
    EXPECT_FALSE(game::busSelectionUI::SelectedBusIndex.HasListeners());
    EXPECT_FALSE(game::busSelectionUI::BusSelected.HasListeners());
  }

  void BuildPrompt(engine::Engine& e) {
    engine::SceneObject& o = e.CreateObject("purchasePrompt");
    // The panel starts inactive while its parent, which carries the prompt component, is active.
    // PromptOpen reads the panel's flag, so the prompt counts as closed until something opens it.
    engine::SceneObject& panel = e.CreateObject("mainPrompt", &o, false);
    auto& prompt = o.AddComponent<game::PurchasePromptView>();
    prompt.mainPrompt = &panel;
    prompt.yesButton = &e.CreateObject("yesButton", &panel).AddComponent<engine::Button>();
    prompt.noButton = &e.CreateObject("noButton", &panel).AddComponent<engine::Button>();
    prompt.yesBtnText = &e.CreateObject("yesText", &prompt.yesButton->object()).AddComponent<engine::Label>();
    prompt.noBtnText = &e.CreateObject("noText", &prompt.noButton->object()).AddComponent<engine::Label>();
    prompt.statement = &e.CreateObject("statement", &panel).AddComponent<engine::Label>();
    prompt_ = &prompt;
  }

  void BuildScreen(engine::Engine& e) {
    // The screen is created inactive and its fields are filled in while it is hidden. It first
    // shows when Enter switches the state machine to it.
    engine::SceneObject& screen = e.CreateObject("busSelection", nullptr, false);
    view_ = &screen.AddComponent<BusSelectionView>();
    BusSelectionView& v = *view_;
    v.contentHolder = &e.CreateObject("content", &screen);
    v.busSpawnpoint = spawn_;
    v.busLock = &e.CreateObject("busLock", &screen);
    v.PurchaseBtn = &e.CreateObject("PurchaseBtn", &screen);
    v.nextBtn = &e.CreateObject("nextBtn", &screen);
    v.nxtbusBtn = &e.CreateObject("nxtbusBtn", &screen);
    v.prebusBtn = &e.CreateObject("prebusBtn", &screen);
    v.coinsValue = &e.CreateObject("coinsValue", &screen).AddComponent<engine::Label>();
    v.purchasePrice = &e.CreateObject("purchasePrice", &screen).AddComponent<engine::Label>();
    v.accSlider = &Bar(e, screen, "accSlider");
    v.comfortSlider = &Bar(e, screen, "comfortSlider");
    v.stabilitySlider = &Bar(e, screen, "stabilitySlider");
    v.brakeSlider = &Bar(e, screen, "brakeSlider");
    v.healthSlider = &MakeSegmentBar(e, &screen, "healthSlider");
    // One SelectedBus object is shared by the view, the cards, city selection, the garage and the
    // manager. A choice written by one of them is what the others read, and tests set or check it
    // directly.
    v.selectedBus = &selected_;
    engine::Transform* content = &v.contentHolder->transform();
    // The builder runs for each card made from the template, not here. It reads spawn_, lookAt_
    // and camera_ through the fixture at that moment, while content is captured as a pointer now.
    card_ = std::make_unique<engine::Template>("BusCard", [this, content](engine::SceneObject& root, engine::Engine& en) {
      root.AddComponent<engine::Image>();
      auto& ui = root.AddComponent<game::busSelectionUI>();
      ui.m_TargetImage = &en.CreateObject("picture", &root).AddComponent<engine::Image>();
      ui.m_spawnPoint = &spawn_->transform();
      ui.m_LookAt = &lookAt_->transform();
      ui.m_ContentPanel = content;
      ui.m_FollowCam = camera_;
      ui.selectedImage = &selectedArt_;
      ui.UnSelectedImage = &unselectedArt_;
      ui.m_SelcetedBus = &selected_;
      // The listener refers to the component itself, not to a copy. Button and component sit on
      // the same root, so a click on a card reaches that card's own handler.
      root.AddComponent<engine::Button>().onClick.AddListener([&ui] { ui.UIOnClick(); });
    });
    // The view gets a plain pointer; card_ keeps ownership and must stay set for as long as the
    // view can make cards.
    v.uiPrefab = card_.get();
  }

  void BuildMenus(engine::Engine& e) {
    // City selection and the garage start hidden, like the bus screen, and are bare components
    // without controls. The tests need them as states to change to, not as working screens.
    city_ = &e.CreateObject("city", nullptr, false).AddComponent<game::CitySelection>();
    city_->selectedBus = &selected_;
    garage_ = &e.CreateObject("garage", nullptr, false).AddComponent<game::GarageView>();
    garage_->selectedBus = &selected_;
    engine::SceneObject& menus = e.CreateObject("menus");
    manager_ = &menus.AddComponent<game::UIMainManager>();
    manager_->citySelection = city_;
    manager_->garageView = garage_;
    manager_->busSelectionView = view_;
    manager_->selectedBus = &selected_;
    auto& model = menus.AddComponent<game::UIViewModel>();
    model.citySelection = city_;
    model.garageView = garage_;
    model.busSelectionView = view_;
  }

  // Opens the screen through the state machine, as the play button does.
  void Enter() {
    manager_->ChangeState(view_);
    run().Frames(1);
    // The count is thrown away on purpose: it empties the device's event list, so sounds started
    // during entry are not mistaken for clicks the test causes later.
    ClicksStarted(run().engine());
  }
  void SetCoins(int coins) {
    store().mainDataModel.playerDataModel.coins = coins;
    // Saving at once brings the stored text in line with memory. A test that takes SaveText
    // afterwards then sees just the changes made by the screen.
    store().SaveData(store().mainDataModel);
  }
  game::BusCustomizationData& Record(int i) {
    // Returns a reference into the live model. Writing through it changes memory alone;
    // SaveRecords is needed to bring the saved text up to date.
    return store().mainDataModel.busCustomizationData[static_cast<size_t>(i)];
  }
  void SaveRecords() { store().SaveData(store().mainDataModel); }
  bool Shown(const engine::SceneObject* o) const { return o->activeSelf(); }
  std::vector<std::string> NewHostCalls(size_t since) {
    const auto all = run().HostCalls();
    // The argument must be a list size read earlier in the same test. A number above the present
    // size would put the start of the range past its end.
    return {all.begin() + static_cast<long>(since), all.end()};
  }
  // The bus model on the spot once the frame's destroys are done.
  game::BusController* ModelOnSpot() {
    const auto models = LiveChildren(spawn_->transform());
    // This check does not stop the test. With no model the function returns null, and with several
    // it returns the first, so the failure is still reported in both cases.
    EXPECT_EQ(models.size(), 1u);
    return models.empty() ? nullptr : models[0]->GetComponent<game::BusController>();
  }

  BusSelectionView& view() { return *view_; }
  game::PurchasePromptView& prompt() { return *prompt_; }
  bool PromptOpen() const { return prompt_->mainPrompt->activeSelf(); }

  // The screen, its cards and the menus hold plain pointers to this object, the two textures and
  // the template. As fixture members these outlive TearDown, where the game is taken down.
  game::SelectedBus selected_;
  // The tests tell the two backgrounds apart by the address of the texture, not by its pixels.
  engine::Texture selectedArt_ = engine::Texture::Filled("selected", 2, 2, 0xFFFFFFFF);
  engine::Texture unselectedArt_ = engine::Texture::Filled("unselected", 2, 2, 0x000000FF);
  std::unique_ptr<engine::Template> card_;
  engine::SceneObject* spawn_ = nullptr;
  engine::SceneObject* lookAt_ = nullptr;
  game::CameraFollow* camera_ = nullptr;
  game::PurchasePromptView* prompt_ = nullptr;
  BusSelectionView* view_ = nullptr;
  game::CitySelection* city_ = nullptr;
  game::GarageView* garage_ = nullptr;
  game::UIMainManager* manager_ = nullptr;
};

// --- Entering the screen ---------------------------------------------------------------------

TEST_F(BusSelectionTest, EntryPreselectsTheRememberedBusWithItsModelBarsAndLock) {
  // The index is set before Enter because entry takes its pre-selection from it.
  selected_.selectedIndex = 2;
  Record(2).acceleration = 50;
  Record(2).maxAcceleration = 200;
  Record(2).brake = 30;
  Record(2).maxBrake = 40;
  Record(2).busHealth = 70;
  SaveRecords();
  SetCoins(1234);
  Enter();

  const auto buses = run().engine().resources().LoadAll("Buses");
  // Fatal on purpose: the checks below index uiBuses at 2 and beyond.
  ASSERT_EQ(view().uiBuses.size(), buses.size());
  EXPECT_EQ(view().currentbus, 2);
  game::BusController* model = ModelOnSpot();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetBusData->BusIndex, 2);
  // The camera must follow the model now standing on the spot, so the test compares transform
  // addresses.
  EXPECT_EQ(camera_->carTransform, &model->transform());
  ASSERT_NE(selected_.selectedBus, nullptr);
  EXPECT_EQ(selected_.selectedBus->Catalog<game::BusDataContainer>()->BusIndex, 2);
  // Cards in BusIndex order; the click marked the one remembered and reset the cards made
  // before it, while the later ones did not exist yet.
  for (size_t i = 0; i < view().uiBuses.size(); ++i) {
    const auto* card = view().uiBuses[i]->GetComponent<game::busSelectionUI>();
    EXPECT_EQ(card->index, static_cast<int>(i));
    EXPECT_EQ(card->busData->BusIndex, static_cast<int>(i));
    EXPECT_EQ(card->m_TargetImage->sprite, &card->busData->uIImage);
    const engine::Texture* background = i < 2 ? &unselectedArt_ : i == 2 ? &selectedArt_ : nullptr;
    EXPECT_EQ(view().uiBuses[i]->GetComponent<engine::Image>()->sprite, background);
  }
  // Bus 2 starts locked: its price and lock, the saved bars and health.
  EXPECT_TRUE(Shown(view().busLock));
  EXPECT_TRUE(Shown(view().PurchaseBtn));
  EXPECT_FALSE(Shown(view().nextBtn));
  EXPECT_EQ(view().purchasePrice->text, std::to_string(Record(2).price));
  // Current value over maximum, in percent: 50 / 200 gives 25 here, and 30 / 40 gives 75 for the
  // brake. The different ratios would expose bars that were swapped.
  EXPECT_FLOAT_EQ(view().accSlider->value(), 25);
  EXPECT_FLOAT_EQ(view().brakeSlider->value(), 75);
  // The health bar counts in segments, not percent: 70 of 100 on ten segments is a target of 7.
  EXPECT_FLOAT_EQ(view().healthSlider->targetValue, 7);
  EXPECT_EQ(view().coinsValue->text, "1234");
  // Comparing the whole list also catches a second selection during entry, for example bus 0 being
  // picked first and bus 2 after it.
  EXPECT_EQ(run().LinesStartingWith("Drovan BusIndex"), std::vector<std::string>{"Drovan BusIndex 2"});
}

TEST_F(BusSelectionTest, LeavingClearsTheCardsAndComingBackLeavesOneModel) {
  Enter();
  // This moves to bus 1 and leaves its model on the spot, so the second entry has a different
  // model to replace and the final check for bus 0 means something.
  view().NextBus();
  manager_->ChangeState(city_);
  // The frame lets pending destroys finish before the leftovers are checked.
  run().Frames(1);
  EXPECT_TRUE(LiveChildren(view().contentHolder->transform()).empty());
  EXPECT_TRUE(view().uiBuses.empty());
  EXPECT_FALSE(view().object().activeSelf());
  EXPECT_EQ(LiveChildren(spawn_->transform()).size(), 1u);  // the model stays standing

  Enter();  // selectedIndex still names bus 0, currentbus is not reset beforehand
  EXPECT_EQ(view().currentbus, 0);
  // Equal counts show that the second entry built one set of cards and did not add to the first.
  EXPECT_EQ(LiveChildren(view().contentHolder->transform()).size(), view().uiBuses.size());
  game::BusController* model = ModelOnSpot();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetBusData->BusIndex, 0);
}

TEST_F(BusSelectionTest, CoinChangesWhileShownReachTheBalance) {
  Enter();
  store().AddCoins(75);
  // No frame runs between the call and this check, so the label has to change within AddCoins
  // itself. The result of 75 also shows that the balance started at 0.
  EXPECT_EQ(view().coinsValue->text, "75");
  manager_->ChangeState(city_);
  store().AddCoins(5);  // hidden: not listening any more
  // The balance is 80 by now; the label keeps the amount from the time the screen was shown.
  EXPECT_EQ(view().coinsValue->text, "75");
}

// --- Selection, arrows and what is saved -----------------------------------------------------

TEST_F(BusSelectionTest, OnlyAnOwnedBusBecomesTheLastSelectedOne) {
  Record(2).isPurchased = true;
  SaveRecords();
  Enter();
  // Taken after entry, so anything that entering the screen writes is already included and cannot
  // upset the comparison below.
  const std::string before = SaveText();
  view().uiBuses[1]->GetComponent<engine::Button>()->Click();  // locked
  // A locked bus can still be looked at: the view moves to it, but the remembered bus and the save
  // stay as they were.
  EXPECT_EQ(view().currentbus, 1);
  EXPECT_EQ(store().mainDataModel.playerDataModel.lastSelcetedBus, 0);
  EXPECT_EQ(SaveText(), before);

  view().uiBuses[2]->GetComponent<engine::Button>()->Click();  // owned
  EXPECT_EQ(store().mainDataModel.playerDataModel.lastSelcetedBus, 2);
  // Looks in the saved text as well as in memory, so a selection that was never written out would
  // fail.
  EXPECT_NE(SaveText().find(R"("lastSelcetedBus":2)"), std::string::npos);
  EXPECT_TRUE(Shown(view().nextBtn));
  EXPECT_FALSE(Shown(view().busLock));
}

TEST_F(BusSelectionTest, ArrowsPageThroughAndDoNothingButSoundAtTheEnds) {
  Enter();
  const int last = static_cast<int>(view().uiBuses.size()) - 1;
  // At least three buses are needed so that one lies between the two ends, where both arrows have
  // somewhere to go.
  ASSERT_GE(last, 2);
  EXPECT_TRUE(Shown(view().nxtbusBtn));
  EXPECT_FALSE(Shown(view().prebusBtn));

  auto& haptics = dynamic_cast<engine::RecordingHaptics&>(run().engine().haptics());
  const size_t pulses = haptics.pulses().size();
  view().PreviousBus();  // at the first bus
  EXPECT_EQ(view().currentbus, 0);
  run().Frames(1);
  EXPECT_GE(ClicksStarted(run().engine()), 1);
  // The refused step still gives exactly one pulse; only the selection stays where it is.
  EXPECT_EQ(haptics.pulses().size(), pulses + 1);

  for (int i = 1; i <= last; ++i) view().NextBus();
  EXPECT_EQ(view().currentbus, last);
  // No frame has run since the loop, so models of the buses passed on the way may still hang on
  // the spot. ModelOnSpot leaves out the destroyed ones and must find just the last.
  EXPECT_EQ(ModelOnSpot()->GetBusData->BusIndex, last);
  EXPECT_FALSE(Shown(view().nxtbusBtn));
  EXPECT_TRUE(Shown(view().prebusBtn));
  run().Frames(1);
  // Empties the list after all those steps, so the count below belongs to the press at the last
  // bus.
  ClicksStarted(run().engine());

  view().NextBus();  // at the last bus
  EXPECT_EQ(view().currentbus, last);
  run().Frames(1);
  EXPECT_GE(ClicksStarted(run().engine()), 1);

  view().PreviousBus();
  EXPECT_EQ(view().currentbus, last - 1);
  EXPECT_TRUE(Shown(view().nxtbusBtn));
}

TEST_F(BusSelectionTest, WithASingleBusTheNextArrowShowsAndDoesNothing) {
  engine::Resources& resources = run().engine().resources();
  const std::vector<const engine::Template*> all = resources.LoadAll("Buses");
  // Keep the templates alive: the resources hold them shared and Clear drops the last owner.
  std::vector<std::shared_ptr<const engine::Template>> kept;
  // The copies are made before Clear, since the raw pointers from LoadAll do not keep anything
  // alive. One of them is then put back as the sole bus.
  for (const engine::Template* t : all)
    kept.push_back(std::make_shared<engine::Template>(*t));
  resources.Clear();
  resources.Add("Buses", kept[0]);
  Enter();
  ASSERT_EQ(view().uiBuses.size(), 1u);
  // The single bus is first and last at once. The arrows follow the rule for the first bus, next
  // shown and previous hidden, although next is hidden at the last of several buses.
  EXPECT_TRUE(Shown(view().nxtbusBtn));
  EXPECT_FALSE(Shown(view().prebusBtn));
  view().NextBus();
  EXPECT_EQ(view().currentbus, 0);
  EXPECT_TRUE(Shown(view().nxtbusBtn));
  run().Frames(1);
  EXPECT_GE(ClicksStarted(run().engine()), 1);
}

// --- Buying ------------------------------------------------------------------------------------

TEST_F(BusSelectionTest, BuyingWithExactlyEnoughOrOneCoinShort) {
  struct Case {
    const char* name;
    int short_by;
  };
  // Both cases run in one started game, so what the first one changes must be undone at the end of
  // the loop body.
  for (const Case c : {Case{"exact", 0}, Case{"one short", 1}}) {
    SCOPED_TRACE(c.name);
    Enter();
    // Entry selects bus 0, so one step lands on bus 1, the locked bus being bought.
    view().NextBus();
    const int price = Record(1).price;
    ASSERT_GT(price, 0);
    ASSERT_FALSE(Record(1).isPurchased);
    // The exact case gets the full price and must end with 0 coins. The other gets price - 1 and
    // must be refused with 1 coin missing.
    SetCoins(price - c.short_by);
    const std::string before = SaveText();

    view().OpenPurchasePrompt();
    EXPECT_TRUE(PromptOpen());
    EXPECT_EQ(prompt().statement->text, "WOULD YOU LIKE TO PURCHASE THIS BUS FOR " + std::to_string(price) + " COINS");
    EXPECT_EQ(prompt().yesBtnText->text, "UNLOCK");
    prompt().yesButton->Click();

    if (c.short_by == 0) {
      EXPECT_EQ(store().mainDataModel.playerDataModel.coins, 0);
      EXPECT_TRUE(Record(1).isPurchased);
      EXPECT_EQ(prompt().statement->text, "CONGRATS!! YOU HAVE UNLOCKED NEW BUS SUCCESSFULLY");
      EXPECT_EQ(view().coinsValue->text, "0");
      EXPECT_TRUE(Shown(view().nextBtn));
      EXPECT_FALSE(Shown(view().PurchaseBtn));
      EXPECT_FALSE(Shown(view().busLock));
      EXPECT_NE(SaveText(), before);
      prompt().yesButton->Click();  // OKAY closes the notice
      EXPECT_FALSE(PromptOpen());
    } else {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      // The rest of the message is left open.
      EXPECT_EQ(prompt().statement->text.rfind("YOU NEED 1 MORE COINS TO BUY THIS BUS. EARN COINS BY DRIVING RIDES", 0), 0u)
          << prompt().statement->text;
      // With too few coins there is nothing to confirm, so the yes button goes away.
      EXPECT_FALSE(prompt().yesButton->object().activeSelf());
      EXPECT_EQ(store().mainDataModel.playerDataModel.coins, price - 1);
      EXPECT_FALSE(Record(1).isPurchased);
      EXPECT_EQ(SaveText(), before);
      EXPECT_TRUE(Shown(view().PurchaseBtn));
      EXPECT_TRUE(Shown(view().busLock));
    }
    // Needed after the refused case, where the notice is still open; after the purchase it was
    // already closed by the OKAY click.
    prompt().ClosePrompt();
    Record(1).isPurchased = false;  // the next case starts locked again
    SaveRecords();
    // Leaving the screen makes the Enter of the next case a real state change that builds the
    // cards anew.
    manager_->ChangeState(city_);
  }
}

// --- Going on ----------------------------------------------------------------------------------

TEST_F(BusSelectionTest, TheHealthGateRefusesBelowThirtyPercent) {
  struct Case {
    int health;
    bool goesOn;
  };
  // The two values sit on either side of the limit: 29 of 100 is refused, and 30 of 100 is exactly
  // enough.
  for (const Case c : {Case{29, false}, Case{30, true}}) {
    SCOPED_TRACE(c.health);
    // The refused case ends with index 2, set by the repair click. Without this reset the next
    // entry would start at bus 2, and the two steps below would not begin from bus 0.
    selected_.selectedIndex = 0;
    Record(2).isPurchased = true;
    Record(2).busHealth = c.health;
    SaveRecords();
    Enter();
    view().NextBus();
    view().NextBus();
    ASSERT_EQ(view().currentbus, 2);
    // Taken after entry and the two steps, so only the calls made by the next button are compared.
    // The log is cleared for the same reason.
    const size_t calls = run().HostCalls().size();
    run().log().Clear();

    view().NextPagebutton();
    EXPECT_EQ(run().LinesStartingWith("Drovan Bus Health"),
              std::vector<std::string>{"Drovan Bus Health " + std::to_string(c.health) + " Health " +
                                       std::to_string(c.health) + " max 100"});
    EXPECT_EQ(run().LinesStartingWith("Drovan IOS NavigationFullAds"),
              std::vector<std::string>{"Drovan IOS NavigationFullAds BUS_SELECTION_PAGE"});
    // These calls are expected in both cases: the ad and the analytics event do not depend on
    // whether the health check lets the player on.
    EXPECT_EQ(NewHostCalls(calls), (std::vector<std::string>{R"(NavigationAds("BUS_SELECTION_PAGE", false))",
                                                            R"(SendAnalytics("BUS_SELECTION_NEXT_CLICK"))"}));
    if (c.goesOn) {
      EXPECT_EQ(manager_->currentStatename, UIStates::CitySelection);
      EXPECT_EQ(selected_.selectedIndex, 2);
      EXPECT_FALSE(PromptOpen());
      continue;
    }
    EXPECT_EQ(manager_->currentStatename, UIStates::BusSelection);
    // A refusal leaves the shared index at 0 even though bus 2 is on show. It becomes 2 when the
    // player goes on or accepts the repair.
    EXPECT_EQ(selected_.selectedIndex, 0);
    ASSERT_TRUE(PromptOpen());
    EXPECT_EQ(prompt().statement->text,
              "SELECTED BUS CONDITION IS TOO BAD SO PLEASE REPAIR THIS BUS OR CHOOSE ANY OTHER BUS");
    EXPECT_EQ(prompt().yesBtnText->text, "REPAIR");
    EXPECT_EQ(prompt().noBtnText->text, "CANCEL");

    const size_t before = run().HostCalls().size();
    prompt().yesButton->Click();  // off to the repair tab with this bus
    EXPECT_EQ(manager_->currentStatename, UIStates::Garage);
    EXPECT_TRUE(selected_.isRepair);
    EXPECT_EQ(selected_.selectedIndex, 2);
    EXPECT_FALSE(PromptOpen());
    EXPECT_EQ(run().LinesStartingWith("Drovan Repair"),
              (std::vector<std::string>{"Drovan Repair", "Drovan Repair page True 2"}));
    const auto after = NewHostCalls(before);
    ASSERT_GE(after.size(), 2u);
    // Only the last two calls are pinned, which leaves room for others made while the garage
    // opens. The size check above keeps end() - 2 inside the list.
    EXPECT_EQ(std::vector<std::string>(after.end() - 2, after.end()),
              (std::vector<std::string>{R"(NavigationAds("BUS_SELECTION_PAGE", false))",
                                        R"(SendAnalytics("BUS_SELECTION_HEALTH_CLICK"))"}));
  }
}

TEST_F(BusSelectionTest, CancellingTheRepairWarningChangesNothing) {
  // Bus 0 is the one selected on entry, so a health of 0 brings up the warning without any further
  // steps.
  Record(0).busHealth = 0;
  SaveRecords();
  Enter();
  view().NextPagebutton();
  ASSERT_TRUE(PromptOpen());
  prompt().noButton->Click();
  EXPECT_FALSE(PromptOpen());
  EXPECT_EQ(manager_->currentStatename, UIStates::BusSelection);
  EXPECT_FALSE(selected_.isRepair);
}

// --- Catalog bars ----------------------------------------------------------------------------

TEST_F(BusSelectionTest, CatalogBarsFollowTheClickedCard) {
  // The bars are an object apart from the screen, with no pointer to it. They learn of a selection
  // by listening, and have to exist before the card is chosen.
  engine::Engine& e = run().engine();
  engine::SceneObject& o = e.CreateObject("catalogBars");
  auto& bars = o.AddComponent<game::SliderUI>();
  bars.busName = &e.CreateObject("busName", &o).AddComponent<engine::Label>();
  bars.accelerartion = &Bar(e, o, "acc");
  bars.brake = &Bar(e, o, "brake");
  bars.comfort = &Bar(e, o, "comfort");
  bars.stability = &Bar(e, o, "stability");
  Enter();
  const game::BusDataContainer& bus = *view().uiBuses[1]->GetComponent<game::busSelectionUI>()->busData;
  // The maxima are multiples of the bus's own stats, so the results do not depend on the
  // template's numbers: 1/2 gives 50, 1/4 gives 25, 1/1 gives 100 and 1/5 gives 20. They must be
  // set before NextBus, which triggers the calculation.
  bars.m_MaxAcc = bus.acceleration * 2;
  bars.m_MaxBrake = bus.brakeForce * 4;
  bars.m_MaxComfort = bus.comfort;
  bars.m_MaxStability = bus.stability * 5;
  view().NextBus();
  EXPECT_EQ(bars.busName->text, bus.busName);
  EXPECT_FLOAT_EQ(bars.accelerartion->value(), 50);
  EXPECT_FLOAT_EQ(bars.brake->value(), 25);
  EXPECT_FLOAT_EQ(bars.comfort->value(), 100);
  EXPECT_FLOAT_EQ(bars.stability->value(), 20);

  o.SetActive(false);  // no longer listening
  view().PreviousBus();
  // Bus 0 is selected now, but the inactive bars still carry the name of bus 1.
  EXPECT_EQ(bars.busName->text, bus.busName);
}

// --- Segmented health bar --------------------------------------------------------------------

class SegmentBarTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    StartGame();
    bar_ = &MakeSegmentBar(run().engine(), nullptr, "bar");
    run().Frames(1);
  }
  // Shown segments after each frame for `seconds` of frames.
  std::vector<int> Fill(double seconds) {
    std::vector<int> out;
    // Added-up frame times can end a hair below the target; ten steps of 0.1, for instance, sum to
    // slightly less than 1. The small margin stops that from costing an extra frame.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) {
      run().Frames(1);
      out.push_back(ActiveChildren(bar_->object()));
    }
    return out;
  }
  game::customSliderScript* bar_ = nullptr;
};

TEST_F(SegmentBarTest, FillsTheSmallestWholeNumberOfSegmentsOneEveryTenthOfASecond) {
  struct Case {
    float value;
    int segments;
  };
  // Partial segments round up, so 55 gives 5.5 and shows 6, while 10 gives exactly 1. Zero shows
  // none, and 250 is held at the full ten.
  for (const Case c : {Case{55, 6}, Case{0, 0}, Case{100, 10}, Case{250, 10}, Case{10, 1}}) {
    SCOPED_TRACE(c.value);
    bar_->ValueChange(c.value);
    // Checked before any frame runs: the call itself must hide the segments left over from the
    // previous case.
    EXPECT_EQ(ActiveChildren(bar_->object()), 0);
    // Two seconds is twice what a full bar needs at a tenth of a second for each segment, so the
    // animation has to be over by the end.
    const std::vector<int> shown = Fill(2.0);
    EXPECT_EQ(shown.back(), c.segments);
    EXPECT_FALSE(bar_->isAnimating);
    if (c.segments == 0) continue;
    // The k-th segment shows about k tenths of a second after the call.
    const auto first = std::find(shown.begin(), shown.end(), c.segments) - shown.begin();
    // Entry i was recorded after i + 1 frames, hence the + 1. Six segments are due at about 0.6
    // seconds; the tolerance of one and a half frames is there because segments can appear only on
    // a frame.
    EXPECT_NEAR((first + 1) * kFrame, c.segments * 0.1, 1.5 * kFrame);
  }
}

TEST_F(SegmentBarTest, ANewValueRestartsFromEmptyAndTheReadoutTruncates) {
  engine::Label& readout = run().engine().CreateObject("readout").AddComponent<engine::Label>();
  bar_->textMesh = &readout;
  bar_->ValueChange(100);
  Fill(0.45);
  // About four segments are due after 0.45 seconds. Asking for three allows for frame rounding and
  // still proves that the first fill was under way.
  ASSERT_GE(ActiveChildren(bar_->object()), 3);
  // The two outputs round differently: the readout cuts 29.9 down to 29, while the bar rounds 2.99
  // segments up to 3.
  bar_->ValueChange(29.9f);
  EXPECT_EQ(readout.text, "29");
  EXPECT_EQ(ActiveChildren(bar_->object()), 0);
  // Two seconds would be enough for the earlier fill to reach ten, so ending at three shows that
  // it was stopped.
  EXPECT_EQ(Fill(2.0).back(), 3);
}

TEST_F(SegmentBarTest, AnInactiveBarIgnoresValues) {
  bar_->ValueChange(50);
  Fill(1.0);
  bar_->object().SetActive(false);
  bar_->ValueChange(100);
  bar_->object().SetActive(true);
  // A value kept for later would fill all ten segments within this time. Five shows that the call
  // on the inactive bar was dropped and not delayed.
  EXPECT_EQ(Fill(1.5).back(), 5);
}

// --- Car picker --------------------------------------------------------------------------------

class CarSelectionTest : public GameFixture {
 protected:
  game::CarSelection& Build(int stored) {
    StartGame();
    engine::Engine& e = run().engine();
    // The stored index is written before the picker exists, so it is there whenever the picker
    // first reads it. This is why each test calls Build with its own value.
    e.preferences().SetInt("carIndex", stored);
    engine::SceneObject& o = e.CreateObject("carSelection");
    auto& picker = o.AddComponent<game::CarSelection>();
    for (int i = 0; i < 3; ++i) picker.cars.push_back(&e.CreateObject("car" + std::to_string(i), &o));
    picker.next = &e.CreateObject("next", &o).AddComponent<engine::Button>();
    picker.prev = &e.CreateObject("prev", &o).AddComponent<engine::Button>();
    // The cars and buttons are attached after AddComponent returns, so the picker can first act on
    // them from here on.
    run().Frames(1);
    return picker;
  }
  static std::vector<bool> Shown(const game::CarSelection& p) {
    std::vector<bool> out;
    for (const auto* car : p.cars) out.push_back(car->activeSelf());
    return out;
  }
};

TEST_F(CarSelectionTest, ShowsTheStoredCarAndStoresEachStep) {
  game::CarSelection& picker = Build(1);
  EXPECT_EQ(Shown(picker), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(picker.next->interactable);
  EXPECT_TRUE(picker.prev->interactable);

  picker.Next();
  run().Frames(1);
  EXPECT_EQ(Shown(picker), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(run().engine().preferences().GetInt("carIndex"), 2);
  EXPECT_FALSE(picker.next->interactable);
  // Calling Next directly goes around the disabled button, so the picker has to check the end of
  // the list itself.
  picker.Next();  // past the end: nothing
  EXPECT_EQ(picker.index, 2);

  picker.Prev();
  // Two steps without a frame between them must both count: 2 to 1 to 0.
  picker.Prev();
  run().Frames(1);
  EXPECT_EQ(Shown(picker), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(run().engine().preferences().GetInt("carIndex"), 0);
  EXPECT_FALSE(picker.prev->interactable);
}

TEST_F(CarSelectionTest, AStoredIndexOutsideTheListShowsTheFirstCar) {
  // Three cars allow the indices 0 to 2. The stored 7 falls back to 0 and is not clamped to the
  // last car.
  game::CarSelection& picker = Build(7);
  EXPECT_EQ(picker.index, 0);
  EXPECT_EQ(Shown(picker), (std::vector<bool>{true, false, false}));
}

}  // namespace
}  // namespace game_test

// The garage on the real menu scene of a started game, pressed the way a player presses it:
// the ownership gates of the shops, what the clicked item's buttons and highlight show, what
// each tab rebuilds when the garage shows another bus, the not-enough-coins texts, and the
// first tab on every opening.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/HtmlColor.h"
#include "game/driving/BusController.h"
#include "game/menus/GarageView.h"
#include "game/menus/HeathRestoreTab.h"
#include "game/menus/TabsManager.h"
#include "game/menus/UIMainManager.h"

namespace game_test {
namespace {

// Starts the game in SetUp, so each test begins in the running menu scene. The tests then work
// through control names: Tap presses, Shown and Text read the scene back, and model() gives the
// saved data that the screen is compared with.
class GarageTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    StartGame();
  }
  engine::Engine& e() { return run().engine(); }
  game::MainDataModel& model() { return store().mainDataModel; }
  // Sets the balance on the live model and saves the whole model, so any other field a test
  // changed beforehand, such as busHealth, goes out in the same save.
  void SetCoins(int coins) {
    model().playerDataModel.coins = coins;
    store().SaveData(model());
  }
  // Taps a control by name (it must be shown), then lets a frame run.
  void Tap(const std::string& name) {
    // The ASSERT checks return from this helper only, not from the calling test. A failed tap
    // marks the test as failed, but the steps after it still run and may fail in turn, so the
    // first failure is the one to read.
    engine::SceneObject* o = e().Find(name);
    ASSERT_NE(o, nullptr) << name;
    ASSERT_TRUE(o->activeInHierarchy()) << name;
    o->GetComponent<engine::Button>()->Click();
    // One frame passes after the click, so callers can check the result straight away.
    run().Frames(1);
  }
  // False means either hidden or not found. A negative check therefore holds for a misspelt path
  // too, so keep the paths in step with the scene when an object is renamed.
  bool Shown(const std::string& path) {
    engine::SceneObject* o = e().Find(path);
    return o && o->activeInHierarchy();
  }
  std::string Text(const std::string& name) {
    engine::SceneObject* o = e().Find(name);
    // A missing object yields a readable text instead of a null dereference, so the failed
    // comparison names the label that was not found. An object that is found must carry a Label.
    return o ? o->GetComponent<engine::Label>()->text : "(missing " + name + ")";
  }
  // Each shop panel nests its items by the same naming pattern: "wheelsPanel" and "rimButton2"
  // give Canvas/GarageView/tabmanager/wheelsPanel/wheelsPanelItems/wheelsPanelRow/rimButton2.
  std::string ItemPath(const std::string& panel, const std::string& item) {
    return "Canvas/GarageView/tabmanager/" + panel + "/" + panel + "Items/" + panel + "Row/" + item;
  }
  void OpenGarage() {
    Tap("garageButton");
    ASSERT_TRUE(Shown("GarageView"));
  }
  // Reads the manager's current playerBus on each call, so the result follows the bus on show.
  // Call it again after switching buses instead of keeping the pointer; it is null when no bus is
  // set.
  game::BusController* Model() {
    auto* manager = e().Find("tabmanager")->GetComponent<game::TabsManager>();
    return manager->playerBus ? manager->playerBus->GetComponent<game::BusController>() : nullptr;
  }
};

// Paint and rims follow different ownership rules, and both are checked on the same locked bus:
// paint is preview only, while a rim goes through select, buy and apply without the bus being
// bought.
TEST_F(GarageTest, ALockedBusPreviewsPaintButSellsNoneWhileItsRimsCanBeBoughtAndApplied) {
  // The balance has to cover the rim bought below, or the purchase would end in the
  // not-enough-coins text.
  SetCoins(1000);
  OpenGarage();
  Tap("garageNextBus");  // the second bus, not owned
  ASSERT_TRUE(Shown("garagePurchaseBtn"));
  Tap("colorButton3");
  // The expected colour comes from the data of bus 1, entry 3, matching the second bus and
  // colorButton3. Reading it from the data keeps the test valid when the palette changes.
  const game::Color paint = *game::ParseHtmlColor(model().busCustomizationData[1].busColors[3].colorCode);
  ASSERT_NE(Model(), nullptr);
  EXPECT_EQ(Model()->bodyMaterial->color, paint) << "the colour is previewed on the model";
  EXPECT_FALSE(Shown(ItemPath("colorPanelBG", "colorButton3") + "/isSelected")) << "no highlight moves";
  EXPECT_FALSE(Shown("Canvas/GarageView/tabmanager/colorPanelBG/colorPanelBGBuy"));
  EXPECT_FALSE(Shown("Canvas/GarageView/tabmanager/colorPanelBG/colorPanelBGApply"));

  Tap("rimTabBtn");
  Tap("rimButton2");
  EXPECT_TRUE(Shown(ItemPath("wheelsPanel", "rimButton2") + "/isSelected"));
  ASSERT_TRUE(Shown("wheelsPanelBuy"));
  Tap("wheelsPanelBuy");
  // The prompt is answered twice: this yes confirms the purchase, and the one after the statement
  // check dismisses the congratulation so that the panel can be used again.
  Tap("yesButton");
  EXPECT_EQ(Text("statement"), "CONGRATES!! YOU HAVE PURCHASED THIS RIM SUCCESSFULLY");
  Tap("yesButton");
  // Buying does not finish the job; the rim is applied with a separate tap, after which the index
  // is in selectedRim and Done is shown.
  Tap("wheelsPanelApply");
  EXPECT_EQ(model().busCustomizationData[1].selectedRim, 2);
  EXPECT_TRUE(Shown("wheelsPanelDone"));
  EXPECT_FALSE(model().busCustomizationData[1].isPurchased);
}

// Walks one shop through its button states: nothing on entry, Buy for an item not owned, Done for
// the saved one. The steering tab differs in that Done is already shown on entry.
TEST_F(GarageTest, TheClickedItemDecidesBuyApplyOrDoneAndTheSavedOneShowsDone) {
  SetCoins(5000);
  OpenGarage();
  Tap("stickerTabBtn");
  // Entering shows the saved sticker highlighted, neither apply nor done.
  EXPECT_TRUE(Shown(ItemPath("stickersPanel", "stickerButton0") + "/isSelected"));
  EXPECT_FALSE(Shown("Canvas/GarageView/tabmanager/stickersPanel/stickersPanelApply"));
  EXPECT_FALSE(Shown("Canvas/GarageView/tabmanager/stickersPanel/stickersPanelDone"));
  Tap("stickerButton2");
  EXPECT_TRUE(Shown("stickersPanelBuy"));
  // The price label must follow the clicked item, so it is compared with sticker 2 of bus 0, the
  // bus the garage opens on.
  EXPECT_EQ(Text("stickersPanelPrice"), std::to_string(model().busCustomizationData[0].stickers[2].price));
  Tap("stickerButton0");
  EXPECT_TRUE(Shown("stickersPanelDone")) << "the saved sticker";
  EXPECT_FALSE(Shown("Canvas/GarageView/tabmanager/stickersPanel/stickersPanelBuy"));

  Tap("steeringTabBtn");
  EXPECT_TRUE(Shown("steeringPanelDone"));
  EXPECT_FALSE(Shown("Canvas/GarageView/tabmanager/steeringPanel/steeringPanelApply"));
  EXPECT_FALSE(Shown("Canvas/GarageView/busControls")) << "the bus controls give way to the cockpit";
  Tap("steeringButton0");  // the wheel in use: only done
  EXPECT_TRUE(Shown("steeringPanelDone"));
  EXPECT_FALSE(Shown("Canvas/GarageView/tabmanager/steeringPanel/steeringPanelBuy"));
  Tap("steeringButton2");
  EXPECT_TRUE(Shown("steeringPanelBuy"));
  EXPECT_FALSE(Shown("Canvas/GarageView/tabmanager/steeringPanel/steeringPanelDone"));
  Tap("healthTabBtn");
  EXPECT_TRUE(Shown("Canvas/GarageView/busControls")) << "closing the steering tab brings them back";
}

TEST_F(GarageTest, AnotherBusRebuildsTheShopsAndTheRepairPriceAndGatesTheUpgradeTab) {
  // Health is set before SetCoins so that its save includes both values. The prices expected below
  // work out at 10 coins a missing point: 100 - 97 = 3 gives 30, and 100 - 40 = 60 gives 600.
  model().busCustomizationData[0].busHealth = 97;
  model().busCustomizationData[1].busHealth = 40;
  SetCoins(100);
  OpenGarage();
  EXPECT_EQ(Text("Canvas/GarageView/tabmanager/healthPanel/repairPriceBox/repairPrice"), "30") << "rebuilt while the repair tab is closed";
  Tap("garageNextBus");
  EXPECT_EQ(Text("Canvas/GarageView/tabmanager/healthPanel/repairPriceBox/repairPrice"), "600");
  // The paint row follows the bus shown.
  const size_t colours = model().busCustomizationData[1].busColors.size();
  // The last index must exist and the next one must not, which pins the row to exactly as many
  // buttons as bus 1 has colours.
  EXPECT_TRUE(e().Find(ItemPath("colorPanelBG", "colorButton" + std::to_string(colours - 1))));
  EXPECT_FALSE(e().Find(ItemPath("colorPanelBG", "colorButton" + std::to_string(colours))));
  Tap("upgradeTabBtn");
  EXPECT_FALSE(Shown("upgradePanel")) << "no upgrades for a bus not owned";
  Tap("healthTabBtn");
  EXPECT_TRUE(Shown("healthPanel")) << "a locked bus can be repaired";
  Tap("repairButton");
  Tap("yesButton");
  // The repair costs 600 and the balance is 100, hence 500 more. The refusal must also leave the
  // health at 40.
  EXPECT_EQ(Text("statement"), "YOU NEED 500 MORE COINS TO REPAIR THIS BUS");
  EXPECT_EQ(model().busCustomizationData[1].busHealth, 40);
  Tap("noButton");

  Tap("stickerTabBtn");
  // Goes back to the first bus with the sticker tab open, so the sticker row must be rebuilt for
  // it before the next tap. The balance is still 100 because the repair was refused.
  Tap("garagePrevBus");
  Tap("stickerButton1");
  Tap("stickersPanelBuy");
  Tap("yesButton");
  EXPECT_EQ(Text("statement"), "You need 100 more coins to unlock this sticker,");
}

// Leaves the garage from the upgrade tab, since a reopening that merely kept the last tab would
// show that panel again.
TEST_F(GarageTest, EveryOpeningStartsOnThePaintTabAndOnlyTheRepairWarningOpensRepair) {
  OpenGarage();
  Tap("upgradeTabBtn");
  EXPECT_TRUE(Shown("upgradePanel"));
  Tap("garageBackButton");
  OpenGarage();
  EXPECT_TRUE(Shown("colorPanelBG"));
  EXPECT_FALSE(Shown("Canvas/GarageView/tabmanager/upgradePanel"));
  EXPECT_TRUE(Shown("Canvas/GarageView/busControls")) << "the upgrade tab was left properly";
  Tap("healthTabBtn");
  EXPECT_TRUE(Shown("healthPanel"));
  // Re-opening the tab that is open rebuilds it.
  Tap("healthTabBtn");
  EXPECT_TRUE(Shown("healthPanel"));
  EXPECT_FALSE(Shown("Canvas/GarageView/tabmanager/colorPanelBG"));
  // A great-condition notice from the dashboard's garage only closes the prompt.
  Tap("repairButton");
  EXPECT_EQ(Text("statement"), "THIS BUS IS ALREADY IN GREAT CONDITION, ENJOY YOUR RIDE");
  // Here yes only acknowledges the notice, so the garage must still be open afterwards with just
  // the prompt gone.
  Tap("yesButton");
  EXPECT_TRUE(Shown("GarageView"));
  EXPECT_FALSE(Shown("PromptCanvas/mainPrompt"));
}

}  // namespace
}  // namespace game_test

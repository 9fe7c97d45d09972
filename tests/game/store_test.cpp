// The store operation on a started game's real data store: what each offer costs, what a
// paid purchase changes and saves, that a purchase the coins do not cover changes nothing,
// that a second tap on the same offer never pays twice, and the choices' ownership gate.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "game/data/MainDataManager.h"
#include "game/data/Store.h"

namespace game_test {
namespace {

using game::PurchaseOutcome;

// Each test starts from a running game and works on its live store. Helpers write model fields
// directly, purchases go through the store, and Restart() then shows what reached the save.
class StoreTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    StartGame();
  }
  // Fetched through store() on each call, so a check made after Restart() doesn't depend on a
  // reference taken before it.
  game::MainDataModel& model() { return store().mainDataModel; }
  game::BusCustomizationData& bus(int i) { return model().busCustomizationData[static_cast<size_t>(i)]; }
  // Saves as well as sets, so the coins in memory and in the save agree before a purchase is
  // tried.
  void SetCoins(int coins) {
    model().playerDataModel.coins = coins;
    store().SaveData(model());
  }
  int coins() { return model().playerDataModel.coins; }
};

TEST_F(StoreTest, RepairCostsTenCoinsAMissingPoint) {
  struct Case {
    int health, max, cost;
  };
  // Ten coins for each point below the maximum: 97 of 100 costs 3 * 10 = 30. Health below zero
  // counts in full, so -2 costs 102 * 10 = 1020, and health above the maximum costs 0, not a
  // negative price.
  for (const Case c : {Case{97, 100, 30}, Case{100, 100, 0}, Case{-2, 100, 1020}, Case{29, 100, 710},
                       Case{120, 100, 0}}) {
    game::BusCustomizationData b;
    b.busHealth = c.health;
    b.maxBusHealth = c.max;
    EXPECT_EQ(game::RepairCost(b), c.cost) << c.health;
  }
}

TEST_F(StoreTest, UpgradeStepsAFifthOfTheMaximumForTheRoundedStepPrice) {
  struct Case {
    float value, max, stepPrice;
    float after;
    int charged;
  };
  // Halves of the price go to the even neighbour; the last step stops at the maximum.
  for (const Case c : {Case{45, 100, 150, 65, 150}, Case{85, 100, 12.5f, 100, 12}, Case{90, 100, 13.5f, 100, 14},
                       Case{6800, 11000, 200, 9000, 200}}) {
    // The step comes from the maximum, not from the current value: 45 + 100 / 5 = 65, and 6800 +
    // 11000 / 5 = 9000. From 85 a full step would give 105, so it ends at 100 and still costs the
    // whole step price.
    bus(0).stability = c.value;
    bus(0).maxStability = c.max;
    bus(0).stabilityUpgradePrice = c.stepPrice;
    SetCoins(1000);
    const game::StoreItem item = game::UpgradeItem(model(), 0, game::Quality::Stability);
    EXPECT_EQ(item.price, c.charged);
    ASSERT_TRUE(game::Purchase(store(), item).paid()) << c.value;
    EXPECT_FLOAT_EQ(bus(0).stability, c.after);
    EXPECT_EQ(coins(), 1000 - c.charged);
  }
}

TEST_F(StoreTest, APaidPurchaseTakesTheCoinsMarksItAndSavesBoth) {
  SetCoins(1000);
  ASSERT_FALSE(bus(0).busColors[1].isPurchased);
  const int price = bus(0).busColors[1].price;
  const game::PurchaseResult r = game::Purchase(store(), game::ColorItem(model(), 0, 1));
  EXPECT_TRUE(r.paid());
  EXPECT_TRUE(bus(0).busColors[1].isPurchased);
  EXPECT_EQ(coins(), 1000 - price);
  EXPECT_EQ(bus(0).selectedColor, 0) << "bought is not applied";
  // Nothing is saved by hand after the purchase, so what the restarted game holds must have been
  // written by Purchase itself.
  Restart();
  EXPECT_TRUE(bus(0).busColors[1].isPurchased);
  EXPECT_EQ(coins(), 1000 - price);
}

TEST_F(StoreTest, EveryOfferShortOfCoinsChangesNothingAndTellsTheShortfall) {
  SetCoins(10);
  bus(0).busHealth = 40;
  // The lowered health must be in the save before the snapshot is taken, or a later save could
  // differ from it without any purchase having changed anything.
  store().SaveData(model());
  const std::string before = SaveText();
  const game::StoreItem offers[] = {
      game::BusItem(model(), 1),         game::ColorItem(model(), 0, 1),   game::RimItem(model(), 0, 1),
      game::StickerItem(model(), 0, 1),  game::SteeringItem(model(), 1),   game::ClusterItem(model(), 1),
      game::UpgradeItem(model(), 0, game::Quality::Acceleration), game::RepairItem(model(), 0, 600)};
  for (const game::StoreItem& item : offers) {
    const game::PurchaseResult r = game::Purchase(store(), item);
    EXPECT_EQ(r.outcome, PurchaseOutcome::NotEnoughCoins) << item.price;
    // With 10 coins in hand, the 600-coin repair of 60 missing points is short by 590.
    EXPECT_EQ(r.shortfall, item.price - 10);
  }
  EXPECT_EQ(SaveText(), before);
  EXPECT_EQ(coins(), 10);
}

TEST_F(StoreTest, ASecondTapOnTheSameOfferNeverPaysTwice) {
  SetCoins(5000);
  bus(0).busHealth = 29;
  // One below the maximum, so a single step fills it. From a lower value the second tap would
  // still have a step to buy.
  bus(0).acceleration = bus(0).maxAcceleration - 1;
  store().SaveData(model());
  const game::StoreItem offers[] = {game::BusItem(model(), 1), game::SteeringItem(model(), 1),
                                    game::RepairItem(model(), 0, 710),
                                    game::UpgradeItem(model(), 0, game::Quality::Acceleration)};
  // The same item object is used for both taps although it was made before the first, so the
  // refusal has to come from the model's present state, not from the offer.
  for (const game::StoreItem& item : offers) {
    ASSERT_TRUE(game::Purchase(store(), item).paid());
    const int after = coins();
    EXPECT_EQ(game::Purchase(store(), item).outcome, PurchaseOutcome::NothingToBuy);
    EXPECT_EQ(coins(), after);
  }
  EXPECT_EQ(bus(0).busHealth, 100);
  EXPECT_FLOAT_EQ(bus(0).acceleration, bus(0).maxAcceleration);
}

TEST_F(StoreTest, OnlyBoughtItemsCanBeChosenAndAChoiceIsSaved) {
  // An item not yet bought, an index past the end and a negative index are all refused by
  // returning false, and the steering choice stays at 0.
  EXPECT_FALSE(game::ChooseSteering(store(), 1));
  EXPECT_FALSE(game::ChooseColor(store(), 0, 99));
  EXPECT_FALSE(game::ChooseCluster(store(), -1));
  EXPECT_EQ(model().playerDataModel.steeringIndex, 0);
  SetCoins(5000);
  ASSERT_TRUE(game::Purchase(store(), game::ClusterItem(model(), 2)).paid());
  ASSERT_TRUE(game::Purchase(store(), game::RimItem(model(), 1, 2)).paid()) << "a locked bus's rim can be bought";
  EXPECT_TRUE(game::ChooseCluster(store(), 2));
  EXPECT_TRUE(game::ChooseRim(store(), 1, 2));
  // The choices are made after the last explicit SaveData, so finding them here shows that
  // choosing saves too.
  Restart();
  EXPECT_EQ(model().playerDataModel.instrumentalCluster, 2);
  EXPECT_EQ(bus(1).selectedRim, 2);
}

}  // namespace
}  // namespace game_test

// Invariants of the authored catalogs, fines and stop names that the game relies on.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/BusCatalog.h"
#include "content/CityNameStopsAsset.h"
#include "content/FineDataAsset.h"
#include "content/SteeringCatalog.h"
#include "game/data/FreshSave.h"
#include "game/data/SaveFormat.h"

namespace content {
namespace {

// Item 0 owned and free, every later item priced within [low, high] and not owned.
template <class Items>
void ExpectOnlyFirstFree(const Items& items, int low, int high, const std::string& what) {
  // A fatal failure here only leaves this helper, so an empty list is reported once, items[0] is
  // never read, and the calling test carries on with its next list.
  ASSERT_FALSE(items.empty()) << what;
  EXPECT_TRUE(items[0].isPurchased) << what;
  EXPECT_EQ(items[0].price, 0) << what;
  // Both bounds are inclusive. With a range of 150 to 600, a later item priced 150 or 600 passes,
  // while one left at 0 fails the lower bound. The index in the message tells which item of the
  // list is wrong.
  for (std::size_t i = 1; i < items.size(); ++i) {
    EXPECT_FALSE(items[i].isPurchased) << what << " " << i;
    EXPECT_GE(items[i].price, low) << what << " " << i;
    EXPECT_LE(items[i].price, high) << what << " " << i;
  }
}

// Ties each bus to its place in the list: BusIndex has to equal the position, so inserting or
// reordering buses means renumbering them. Only bus 0 is owned at the start.
TEST(BusCatalog, IndexesOwnershipAndPrices) {
  const auto& buses = BusCatalog();
  ASSERT_GE(buses.size(), 5u);
  std::set<std::string> names;
  for (std::size_t i = 0; i < buses.size(); ++i) {
    const game::BusDataContainer& b = buses[i];
    EXPECT_EQ(b.BusIndex, static_cast<int>(i));
    // insert reports false when the name is already in the set, so a repeated name fails at its
    // second appearance and is printed.
    EXPECT_TRUE(names.insert(b.busName).second) << b.busName;
    EXPECT_EQ(b.isPurchased, i == 0) << b.busName;
    if (i == 0) {
      EXPECT_EQ(b.price, 0);
    } else {
      EXPECT_GE(b.price, 2000) << b.busName;
      EXPECT_LE(b.price, 20000) << b.busName;
      // Prices may stay level from one bus to the next but not drop: 5000 after 5000 passes, 4900
      // after 5000 fails. This branch starts at i = 1, so i - 1 never goes below zero.
      EXPECT_GE(b.price, buses[i - 1].price) << b.busName;
    }
  }
  EXPECT_LT(kArticulatedBusIndex, static_cast<int>(buses.size()));
}

TEST(BusCatalog, ItemListsAreConsistentAndPriced) {
  for (const game::BusDataContainer& b : BusCatalog()) {
    // The size checks are fatal because the loops below read rims and stickers 0 to 3 without
    // looking at the size again.
    ASSERT_GE(b.busColors.size(), 6u) << b.busName;
    ASSERT_EQ(b.wheelRims.size(), 4u) << b.busName;
    ASSERT_EQ(b.stickers.size(), 4u) << b.busName;
    for (std::size_t i = 0; i < b.busColors.size(); ++i) {
      EXPECT_EQ(b.busColors[i].colorIndex, static_cast<int>(i)) << b.busName;
      const game::Color c = b.busColors[i].colorCode;
      // All four channels must lie in 0 to 1, ends included. A NaN fails too, since both
      // comparisons are false for it.
      for (float v : {c.r, c.g, c.b, c.a}) EXPECT_TRUE(v >= 0 && v <= 1) << b.busName;
    }
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(b.wheelRims[i].rimIndex, static_cast<int>(i)) << b.busName;
      EXPECT_EQ(b.stickers[i].stickerIndex, static_cast<int>(i)) << b.busName;
    }
    // The three lists share one rule with different price ranges; the suffix added to the bus name
    // shows in a failure which list broke it.
    ExpectOnlyFirstFree(b.busColors, 150, 600, b.busName + " colours");
    ExpectOnlyFirstFree(b.wheelRims, 100, 1000, b.busName + " rims");
    ExpectOnlyFirstFree(b.stickers, 100, 1000, b.busName + " stickers");
    // A selection is an index, so it must stay below the list size: with four rims the highest
    // that passes is 3.
    EXPECT_LT(b.selectedColor, static_cast<int>(b.busColors.size()));
    EXPECT_LT(b.selectedRim, 4);
    EXPECT_LT(b.selectedSticker, 4);
  }
}

TEST(BusCatalog, StartingValuesAndTuningInRange) {
  for (const game::BusDataContainer& b : BusCatalog()) {
    SCOPED_TRACE(b.busName);
    EXPECT_GT(b.acceleration, 0);
    // The starting value must be strictly below its maximum, so every quality has room left for an
    // upgrade. The same holds for the three pairs that follow.
    EXPECT_LT(b.acceleration, b.m_MaxAcc);
    EXPECT_GT(b.brakeForce, 0);
    EXPECT_LT(b.brakeForce, b.m_MaxBrake);
    EXPECT_GT(b.comfort, 0);
    EXPECT_LT(b.comfort, b.m_MaxComfort);
    EXPECT_GT(b.stability, 0);
    EXPECT_LT(b.stability, b.m_MaxStability);
    for (float price : {b.accUpgradePrice, b.brakeUpgradePrice, b.stabilityUpgradePrice, b.comfortUpgradePrice})
      EXPECT_GT(price, 0);
    EXPECT_GE(b.steeringAngle, 180);  // the on-screen wheel turns between half a turn and one and a half
    EXPECT_LE(b.steeringAngle, 540);
    // The factor 3.6 turns m/s into km/h, so 20 m/s counts as 72. The 0.01 margin lets a speed
    // authored as exactly 70 or 90 km/h survive float rounding.
    EXPECT_GE(b.maxSpeed * 3.6f, 70 - 0.01f);  // m/s; a city bus tops out at 70 to 90 km/h
    EXPECT_LE(b.maxSpeed * 3.6f, 90 + 0.01f);
    EXPECT_GE(b.turnSpeed, 30);  // front-wheel angle at full lock, degrees
    EXPECT_LE(b.turnSpeed, 50);
    EXPECT_GE(b.reverseMultiplier, 0.3f);
    EXPECT_LE(b.reverseMultiplier, 0.5f);
    EXPECT_GT(b.turnSpeed, 0);
    EXPECT_GT(b.fuelComsuptionRate, 0);
  }
}

TEST(SteeringCatalog, FourWheelsThreeClustersFirstFree) {
  const game::SteeringConsoleModel& s = SteeringCatalog();
  EXPECT_EQ(s.GetSteeringData.size(), 4u);
  EXPECT_EQ(s.GetInstrumentalClusters.size(), 3u);
  // The range is wide on purpose of the check: it asks little more than that each later item costs
  // something.
  ExpectOnlyFirstFree(s.GetSteeringData, 1, 100000, "wheels");
  ExpectOnlyFirstFree(s.GetInstrumentalClusters, 1, 100000, "clusters");
}

TEST(Catalogs, FreshSaveFromThemReadsBackAndHasValidSelections) {
  std::vector<const game::BusDataContainer*> buses;
  // The buses go in back to front, so a save that simply kept the order it was given would fail
  // the name comparison with the catalog below.
  for (auto it = BusCatalog().rbegin(); it != BusCatalog().rend(); ++it) buses.push_back(&*it);
  const game::MainDataModel m = game::MakeFreshSave(buses, SteeringCatalog(), game::kGuestPlayerName);
  ASSERT_EQ(m.busCustomizationData.size(), BusCatalog().size());
  for (std::size_t i = 0; i < m.busCustomizationData.size(); ++i) {
    const game::BusCustomizationData& d = m.busCustomizationData[i];
    EXPECT_EQ(d.busName, BusCatalog()[i].busName);
    EXPECT_LT(d.selectedColor, static_cast<int>(d.busColors.size()));
    // A selected item must also be an owned one, or a new player would start with a part that was
    // never bought.
    EXPECT_TRUE(d.busColors[d.selectedColor].isPurchased) << d.busName;
    EXPECT_TRUE(d.wheelRims[d.selectedRim].isPurchased) << d.busName;
    EXPECT_TRUE(d.stickers[d.selectedSticker].isPurchased) << d.busName;
  }
  EXPECT_TRUE(m.busCustomizationData[m.playerDataModel.lastSelcetedBus].isPurchased);
  EXPECT_TRUE(m.steeringData[m.playerDataModel.steeringIndex].isPurchased);
  EXPECT_TRUE(m.instrumentalClusterModels[m.playerDataModel.instrumentalCluster].isPurchased);

  // The round trip is judged by text: the model is written, read back and written again, and both
  // texts must match to the last character. A field that is written but not read back shows up
  // here unless it still holds its default.
  const std::string text = game::ToSaveText(m);
  const game::SaveParse back = game::ParseSaveText(text);
  ASSERT_TRUE(back.model) << back.error;
  EXPECT_EQ(game::ToSaveText(*back.model), text);
}

TEST(FineData, AuthoredAmounts) {
  const game::FineData f = DefaultFineData();
  EXPECT_EQ(f.trafficFine, 50);
  EXPECT_EQ(f.towFine, 100);
  EXPECT_EQ(f.crashFine, 20);
  EXPECT_EQ(f.delayTime, 2);
  EXPECT_EQ(f.rideIncome, 500);
  EXPECT_EQ(f.trafficAbides, 10);
  EXPECT_EQ(f.onTimeBonus, 1);
  EXPECT_EQ(f.distance, 0);
}

TEST(CityStops, EveryCityHasSixteenDistinctNamesEachWay) {
  for (const char* city : {"LOS ANGELS", "BOSTON", "BUENOS ARIES", "MOSCOW", "DUBAI", "CAPE TOWN", "MUMBAI",
                           "BEJING", "SYDNEY", "PARIS"}) {
    for (const auto* list : {CityStops().SourceStops(city), CityStops().DestinationStops(city)}) {
      ASSERT_NE(list, nullptr) << city;
      EXPECT_GE(list->size(), 16u) << city;
      // A set drops repeats, so a list of 17 names with one used twice gives 16 against 17 and
      // fails, although it passes the minimum length.
      const std::set<std::string> distinct(list->begin(), list->end());
      EXPECT_EQ(distinct.size(), list->size()) << city;
      for (const std::string& name : *list) EXPECT_FALSE(name.empty()) << city;
    }
  }
}

}  // namespace
}  // namespace content

// Building a fresh save from the catalogs: bus order, copied and reset fields, defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/FreshSave.h"

namespace game {
namespace {

// Builds small bus catalogs in memory and checks the save records made from them. Catalog entries
// are passed as pointers to sorting and save building, so each entry has to outlive the call that
// reads it. The resulting model is then compared field by field: which values are copied, which go
// back to a start value, and in what order the buses come out.
BusDataContainer Bus(int index) {
  BusDataContainer b;
  b.BusIndex = index;
  b.busName = "Bus " + std::to_string(index);
  return b;
}

// Reads through every pointer without a check, so the list passed in must hold no null entries.
std::vector<int> Indexes(const std::vector<const BusDataContainer*>& buses) {
  std::vector<int> out;
  for (const BusDataContainer* b : buses) out.push_back(b->BusIndex);
  return out;
}

TEST(FreshSave, ExchangeSortPutsBusesInAscendingIndex) {
  // Covers a shuffled, a sorted and a reversed list, repeated indexes, a single bus and no bus.
  const std::vector<std::vector<int>> orders = {{2, 0, 1}, {0, 1, 2}, {4, 3, 2, 1, 0}, {1, 0, 1, 0}, {7}, {}};
  for (const std::vector<int>& order : orders) {
    std::vector<BusDataContainer> storage;
    for (int i : order) storage.push_back(Bus(i));
    std::vector<const BusDataContainer*> buses;
    // The addresses are taken only once storage is full; a later push_back could move the elements
    // and leave the earlier pointers dangling.
    for (const BusDataContainer& b : storage) buses.push_back(&b);
    SortByBusIndex(buses);
    std::vector<int> expected = order;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Indexes(buses), expected);
  }
}

TEST(FreshSave, BusesFoundOutOfOrderAreSavedByIndex) {
  const BusDataContainer b0 = Bus(0), b1 = Bus(1), b2 = Bus(2);
  // The null entry is skipped, not saved as a blank record: four pointers give three buses.
  const MainDataModel m = MakeFreshSave({&b2, &b0, nullptr, &b1}, {}, kGuestPlayerName);
  ASSERT_EQ(m.busCustomizationData.size(), 3u);
  EXPECT_EQ(m.busCustomizationData[0].busName, "Bus 0");
  EXPECT_EQ(m.busCustomizationData[1].busName, "Bus 1");
  EXPECT_EQ(m.busCustomizationData[2].busName, "Bus 2");
}

TEST(FreshSave, PlayerSettingsAndSteeringStartAsAuthored) {
  SteeringConsoleModel steering;
  // The prices differ from entry to entry, so a record copied from the wrong position would be
  // noticed.
  steering.GetSteeringData = {{{}, 0, true}, {{}, 500, false}, {{}, 900, false}};
  steering.GetInstrumentalClusters = {{{}, 0, true}, {{}, 700, false}};
  const BusDataContainer bus = Bus(0);
  const MainDataModel m = MakeFreshSave({&bus}, steering, kGuestPlayerName);

  EXPECT_EQ(m.playerDataModel.playerName, "GuestDriver");
  EXPECT_EQ(m.playerDataModel.coins, 0);
  EXPECT_EQ(m.playerDataModel.steeringIndex, 0);
  EXPECT_EQ(m.playerDataModel.instrumentalCluster, 0);
  EXPECT_EQ(m.playerDataModel.lastSelcetedBus, 0);
  EXPECT_EQ(m.settingsData.musicPercent, 0.0f);
  EXPECT_EQ(m.settingsData.soundPercent, 0.0f);
  EXPECT_EQ(m.settingsData.controls, Controls::steeringWheels);
  EXPECT_EQ(m.settingsData.graphics, Graphics::Medium);
  ASSERT_EQ(m.steeringData.size(), 3u);
  EXPECT_EQ(m.steeringData[1].price, 500);
  EXPECT_TRUE(m.steeringData[0].isPurchased);
  EXPECT_FALSE(m.steeringData[2].isPurchased);
  ASSERT_EQ(m.instrumentalClusterModels.size(), 2u);
  EXPECT_EQ(m.instrumentalClusterModels[1].price, 700);
  EXPECT_FALSE(m.instrumentalClusterModels[1].isPurchased);

  // An empty bus list is accepted, and the name passed in is used in place of the guest name.
  EXPECT_EQ(MakeFreshSave({}, steering, "Signed In").playerDataModel.playerName, "Signed In");
}

TEST(FreshSave, BusRecordCopiesTheCatalogAndResetsRimAndSticker) {
  // All three selections start away from 0, so a copied value can be told from a reset one: the
  // colour must stay 1, while rim 3 and sticker 2 must both become 0.
  BusDataContainer b = Bus(3);
  b.price = 9000;
  b.isPurchased = false;
  b.selectedColor = 1;
  b.selectedRim = 3;
  b.selectedSticker = 2;
  b.busColors = {{{1, 0, 0, 1}, 0, 0, true}, {{1, 0.5f, 0, 1}, 1, 150, false}};
  b.wheelRims = {{0, 0, true, {}}, {1, 250, false, {}}, {2, 400, false, {}}, {3, 550, false, {}}};
  b.stickers = {{0, 0, true, {}}, {1, 200, false, {}}, {2, 300, false, {}}};
  // Distinct values everywhere, so a swapped pair of fields shows.
  b.acceleration = 1.f, b.m_MaxAcc = 2.f, b.accUpgradePrice = 3.f;
  b.brakeForce = 4.f, b.m_MaxBrake = 5.f, b.brakeUpgradePrice = 6.f;
  b.stability = 7.f, b.m_MaxStability = 8.f, b.stabilityUpgradePrice = 9.f;
  b.comfort = 10.f, b.m_MaxComfort = 11.f, b.comfortUpgradePrice = 12.f;

  const BusCustomizationData d = MakeBusCustomization(b);
  EXPECT_EQ(d.busName, "Bus 3");
  EXPECT_EQ(d.price, 9000);
  EXPECT_FALSE(d.isPurchased);
  EXPECT_EQ(d.selectedColor, 1);
  EXPECT_EQ(d.selectedRim, 0);
  EXPECT_EQ(d.selectedSticker, 0);
  // No health is set on the catalog entry above, yet the record has to start at full health.
  EXPECT_EQ(d.busHealth, 100);
  EXPECT_EQ(d.maxBusHealth, 100);
  // Listed in the order the values 1 to 12 were assigned, so position i must hold i + 1: maxBrake
  // sits at position 4 and must be 5.
  const float values[] = {d.acceleration, d.maxAcceleration, d.accUpgradePrice, d.brake,
                          d.maxBrake, d.brakeUpgradePrice, d.stability, d.maxStability,
                          d.stabilityUpgradePrice, d.comfort, d.maxComfort, d.comfortUpgradePrice};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(values[i], float(i + 1)) << "field " << i;

  ASSERT_EQ(d.busColors.size(), 2u);
  EXPECT_EQ(d.busColors[0].colorCode, "#FF0000FF");
  // Green 0.5 scales to 127.5 and is cut to 127, which is 7F.
  EXPECT_EQ(d.busColors[1].colorCode, "#FF7F00FF");
  EXPECT_EQ(d.busColors[1].colorIndex, 1);
  EXPECT_EQ(d.busColors[1].price, 150);
  EXPECT_FALSE(d.busColors[1].isPurchased);
  ASSERT_EQ(d.wheelRims.size(), 4u);
  EXPECT_EQ(d.wheelRims[3].rimIndex, 3);
  EXPECT_EQ(d.wheelRims[3].price, 550);
  EXPECT_TRUE(d.wheelRims[0].isPurchased);
  ASSERT_EQ(d.stickers.size(), 3u);
  EXPECT_EQ(d.stickers[2].stickerIndex, 2);
  EXPECT_EQ(d.stickers[2].price, 300);
  EXPECT_FALSE(d.stickers[2].isPurchased);
}

}  // namespace
}  // namespace game

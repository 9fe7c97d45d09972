// The rules for filling a fresh save from the catalogs.
#include "game/data/FreshSave.h"

#include <algorithm>
#include <utility>

#include "game/data/SaveFormat.h"

namespace game {

// Because j covers the full range, the first pass brings the largest index to the front and each
// later pass inserts one entry into the ordered part before it: 2, 0, 1 becomes 0, 2, 1 and then
// 0, 1, 2. Every pointer is dereferenced, so the list must hold no nulls.
void SortByBusIndex(std::vector<const BusDataContainer*>& buses) {
  const std::size_t n = buses.size();
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j)
      if (buses[i]->BusIndex < buses[j]->BusIndex) std::swap(buses[i], buses[j]);
}

BusCustomizationData MakeBusCustomization(const BusDataContainer& bus) {
  BusCustomizationData data;
  data.busName = bus.busName;
  data.price = bus.price;
  data.selectedColor = bus.selectedColor;
  data.isPurchased = bus.isPurchased;
  data.busHealth = 100;
  data.maxBusHealth = 100;
  data.acceleration = bus.acceleration;
  data.maxAcceleration = bus.m_MaxAcc;
  data.accUpgradePrice = bus.accUpgradePrice;
  data.brake = bus.brakeForce;
  data.maxBrake = bus.m_MaxBrake;
  data.brakeUpgradePrice = bus.brakeUpgradePrice;
  data.stability = bus.stability;
  data.maxStability = bus.m_MaxStability;
  data.stabilityUpgradePrice = bus.stabilityUpgradePrice;
  data.comfort = bus.comfort;
  data.maxComfort = bus.m_MaxComfort;
  data.comfortUpgradePrice = bus.comfortUpgradePrice;
  // The authored rim and sticker choices are deliberately not carried over.
  data.selectedRim = 0;
  data.selectedSticker = 0;
  // The three lists keep catalog order, so a position means the same entry in the save and in the
  // catalog.
  for (const BusColorsImg& c : bus.busColors)
    data.busColors.push_back(
        {ColorCode(c.colorCode.r, c.colorCode.g, c.colorCode.b, c.colorCode.a), c.colorIndex, c.price, c.isPurchased});
  for (const StickersImg& s : bus.stickers) data.stickers.push_back({s.stickerIndex, s.price, s.isPurchased});
  for (const WheelRimImg& w : bus.wheelRims) data.wheelRims.push_back({w.rimIndex, w.price, w.isPurchased});
  return data;
}

// Only the price and the owned flag are copied; the position in the list is what ties a record to
// its wheel.
std::vector<SteeringDataModel> MakeSteeringData(const SteeringConsoleModel& catalog) {
  std::vector<SteeringDataModel> out;
  for (const SteeringData& s : catalog.GetSteeringData) out.push_back({s.price, s.isPurchased});
  return out;
}

std::vector<InstrumentalClusterModel> MakeClusterData(const SteeringConsoleModel& catalog) {
  std::vector<InstrumentalClusterModel> out;
  for (const InstrumentalCluster& c : catalog.GetInstrumentalClusters) out.push_back({c.price, c.isPurchased});
  return out;
}

// The bus list is taken by value, so erasing and sorting leave the caller's list as it was.
MainDataModel MakeFreshSave(std::vector<const BusDataContainer*> buses,
                            const SteeringConsoleModel& steering, std::string playerName) {
  // Has to come before the sort, which dereferences every entry.
  std::erase(buses, nullptr);
  SortByBusIndex(buses);

  MainDataModel model;
  model.settingsData.musicPercent = 0;
  model.settingsData.soundPercent = 0;
  model.settingsData.controls = Controls::steeringWheels;
  model.settingsData.graphics = Graphics::Medium;
  model.playerDataModel.coins = 0;
  model.playerDataModel.steeringIndex = 0;
  model.playerDataModel.instrumentalCluster = 0;
  model.playerDataModel.lastSelcetedBus = 0;
  model.playerDataModel.playerName = std::move(playerName);
  // BusIndex is not copied into the record, so its position stands for it. That holds when the
  // sorted indices run from 0 without gaps: with 0, 1 and 3, bus 3 would land at position 2.
  for (const BusDataContainer* bus : buses) model.busCustomizationData.push_back(MakeBusCustomization(*bus));
  model.steeringData = MakeSteeringData(steering);
  model.instrumentalClusterModels = MakeClusterData(steering);
  return model;
}

}  // namespace game

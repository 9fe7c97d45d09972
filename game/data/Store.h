// The one way the shops change the save: a purchase pays through DeductCoin,
// then marks the item owned or raises the value, then saves; a choice sets
// what the bus or the player uses and saves. Screens ask for these and show
// the outcome; they never edit the records themselves. A purchase the coins
// do not cover, or of something already had, changes nothing, so a second
// tap on the same offer never pays twice.
#pragma once

#include <cstdint>
#include <functional>

#include "game/data/MainDataModel.h"
#include "game/data/Upgrades.h"

namespace game {

class MainDataManager;

struct StoreItem {
  std::int32_t price = 0;
  std::function<bool(const MainDataModel&)> wanted;  // false once it is had (owned, at full value, repaired)
  std::function<void(MainDataModel&)> grant;         // what having it changes
};

enum class PurchaseOutcome { Paid, NotEnoughCoins, NothingToBuy };

struct PurchaseResult {
  PurchaseOutcome outcome = PurchaseOutcome::NothingToBuy;
  std::int32_t shortfall = 0;  // coins missing when not enough
  bool paid() const { return outcome == PurchaseOutcome::Paid; }
};

PurchaseResult Purchase(MainDataManager& store, const StoreItem& item);

// The offers. An index outside the saved lists gives an item nobody wants.
StoreItem BusItem(const MainDataModel& m, int bus);
StoreItem ColorItem(const MainDataModel& m, int bus, int color);
StoreItem RimItem(const MainDataModel& m, int bus, int rim);
StoreItem StickerItem(const MainDataModel& m, int bus, int sticker);
StoreItem SteeringItem(const MainDataModel& m, int wheel);
StoreItem ClusterItem(const MainDataModel& m, int cluster);
// One step of a quality, for the step price rounded to whole coins; wanted below the maximum.
StoreItem UpgradeItem(const MainDataModel& m, int bus, Quality quality);
// Full health for `cost` coins; wanted while the bus is below its maximum.
StoreItem RepairItem(const MainDataModel& m, int bus, std::int32_t cost);

// The choices; each is refused (false, nothing saved) for an item not bought or out of range.
bool ChooseColor(MainDataManager& store, int bus, int color);
bool ChooseRim(MainDataManager& store, int bus, int rim);
bool ChooseSticker(MainDataManager& store, int bus, int sticker);
bool ChooseSteering(MainDataManager& store, int wheel);
bool ChooseCluster(MainDataManager& store, int cluster);

// Coins a full repair costs: 10 per missing health point (0 for a bus at or above its maximum).
std::int32_t RepairCost(const BusCustomizationData& bus);

}  // namespace game

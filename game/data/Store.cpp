/*
 * Builds shop offers and carries them out. An offer is a price plus two functions, one telling
 * whether the item is still wanted and one granting it; Purchase runs them around the coin
 * deduction and saves last. The functions hold indexes, not pointers, and look the record up again
 * in the model they are given. Indexes are checked only when the offer is built, so it must be
 * used on a model whose lists are at least as long. The Choose functions check ownership, set an
 * index and save.
 */
#include "game/data/Store.h"

#include <cstddef>
#include <vector>

#include "engine/core/Rounding.h"
#include "game/data/MainDataManager.h"

namespace game {
namespace {

template <class T>
bool InRange(const std::vector<T>& list, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < list.size();
}

// No range check here: the index has already passed InRange, either just before or when the offer
// was built.
template <class T>
T& At(std::vector<T>& list, int i) {
  return list[static_cast<std::size_t>(i)];
}
template <class T>
const T& At(const std::vector<T>& list, int i) {
  return list[static_cast<std::size_t>(i)];
}

// Its wanted is always false, so Purchase stops before any coins are touched.
StoreItem Nothing() {
  return {0, [](const MainDataModel&) { return false; }, [](MainDataModel&) {}};
}

// An item of a list with an isPurchased flag: wanted until bought. `list` finds the list in a
// model, const or not.
template <class List>
StoreItem Owned(const MainDataModel& m, List list, int i) {
  const auto* items = list(m);
  if (!items || !InRange(*items, i)) return Nothing();
  // The price is copied now, while the owned flag is read afresh when wanted runs, so an offer
  // already used reports nothing to buy.
  return {At(*items, i).price,
          [list, i](const MainDataModel& model) { return !At(*list(model), i).isPurchased; },
          [list, i](MainDataModel& model) { At(*list(model), i).isPurchased = true; }};
}

// Gives null for an index outside the list; the offer builders test this once, and their functions
// then dereference without asking again.
const BusCustomizationData* Bus(const MainDataModel& m, int bus) {
  return InRange(m.busCustomizationData, bus) ? &At(m.busCustomizationData, bus) : nullptr;
}

BusCustomizationData* Bus(MainDataModel& m, int bus) {
  return InRange(m.busCustomizationData, bus) ? &At(m.busCustomizationData, bus) : nullptr;
}

// Sets a choice when the item at i is bought, and saves.
template <class T>
bool Choose(MainDataManager& store, std::vector<T>* list, std::int32_t* field, int i) {
  // All refusals come before the write, so a failed choice leaves both the field and the save as
  // they were.
  if (!list || !field || !InRange(*list, i) || !At(*list, i).isPurchased) return false;
  *field = i;
  store.SaveData(store.mainDataModel);
  return true;
}

}  // namespace

PurchaseResult Purchase(MainDataManager& store, const StoreItem& item) {
  // An item without a wanted function, such as a default StoreItem, also counts as nothing to buy.
  if (!item.wanted || !item.wanted(store.mainDataModel)) return {PurchaseOutcome::NothingToBuy, 0};
  const std::int32_t r = store.DeductCoin(item.price);
  // A negative result carries the missing coins: -200 becomes a shortfall of 200, and nothing is
  // granted.
  if (r < 0) return {PurchaseOutcome::NotEnoughCoins, -r};
  item.grant(store.mainDataModel);
  store.SaveData(store.mainDataModel);
  return {PurchaseOutcome::Paid, 0};
}

StoreItem BusItem(const MainDataModel& m, int bus) {
  const BusCustomizationData* b = Bus(m, bus);
  if (!b) return Nothing();
  return {b->price, [bus](const MainDataModel& model) { return !Bus(model, bus)->isPurchased; },
          [bus](MainDataModel& model) { Bus(model, bus)->isPurchased = true; }};
}

StoreItem ColorItem(const MainDataModel& m, int bus, int color) {
  if (!Bus(m, bus)) return Nothing();
  // The bus must be checked first, because Owned calls this lambda at once and it dereferences the
  // record.
  return Owned(m, [bus](auto& model) { return &Bus(model, bus)->busColors; }, color);
}

StoreItem RimItem(const MainDataModel& m, int bus, int rim) {
  if (!Bus(m, bus)) return Nothing();
  return Owned(m, [bus](auto& model) { return &Bus(model, bus)->wheelRims; }, rim);
}

StoreItem StickerItem(const MainDataModel& m, int bus, int sticker) {
  if (!Bus(m, bus)) return Nothing();
  return Owned(m, [bus](auto& model) { return &Bus(model, bus)->stickers; }, sticker);
}

StoreItem SteeringItem(const MainDataModel& m, int wheel) {
  return Owned(m, [](auto& model) { return &model.steeringData; }, wheel);
}

StoreItem ClusterItem(const MainDataModel& m, int cluster) {
  return Owned(m, [](auto& model) { return &model.instrumentalClusterModels; }, cluster);
}

StoreItem UpgradeItem(const MainDataModel& m, int bus, Quality quality) {
  const BusCustomizationData* b = Bus(m, bus);
  if (!b) return Nothing();
  // The price is fixed when the offer is built, so the next step needs a new offer to pick up a
  // changed price.
  return {engine::RoundToInt(QualityStepPrice(*b, quality)),
          [bus, quality](const MainDataModel& model) {
            const BusCustomizationData& r = *Bus(model, bus);
            return QualityValue(r, quality) < QualityMax(r, quality);
          },
          [bus, quality](MainDataModel& model) {
            BusCustomizationData& r = *Bus(model, bus);
            // With a maximum of 100, a value of 50 becomes 70, while 90 would reach 110 and is
            // held at 100.
            QualityValue(r, quality) = UpgradedValue(QualityValue(r, quality), QualityMax(r, quality));
          }};
}

StoreItem RepairItem(const MainDataModel& m, int bus, std::int32_t cost) {
  if (!Bus(m, bus)) return Nothing();
  return {cost,
          [bus](const MainDataModel& model) {
            const BusCustomizationData& r = *Bus(model, bus);
            return r.busHealth < r.maxBusHealth;
          },
          [bus](MainDataModel& model) {
            BusCustomizationData& r = *Bus(model, bus);
            // The maximum is read at grant time; only the cost was settled when the offer was
            // built.
            r.busHealth = r.maxBusHealth;
          }};
}

bool ChooseColor(MainDataManager& store, int bus, int color) {
  BusCustomizationData* b = Bus(store.mainDataModel, bus);
  return b && Choose(store, &b->busColors, &b->selectedColor, color);
}

bool ChooseRim(MainDataManager& store, int bus, int rim) {
  BusCustomizationData* b = Bus(store.mainDataModel, bus);
  return b && Choose(store, &b->wheelRims, &b->selectedRim, rim);
}

bool ChooseSticker(MainDataManager& store, int bus, int sticker) {
  BusCustomizationData* b = Bus(store.mainDataModel, bus);
  return b && Choose(store, &b->stickers, &b->selectedSticker, sticker);
}

bool ChooseSteering(MainDataManager& store, int wheel) {
  // The wheel in use is stored on the player's record, not on a bus, so it applies whichever bus
  // is chosen.
  return Choose(store, &store.mainDataModel.steeringData, &store.mainDataModel.playerDataModel.steeringIndex, wheel);
}

bool ChooseCluster(MainDataManager& store, int cluster) {
  return Choose(store, &store.mainDataModel.instrumentalClusterModels,
                &store.mainDataModel.playerDataModel.instrumentalCluster, cluster);
}

std::int32_t RepairCost(const BusCustomizationData& bus) {
  // Subtracting in 64 bits keeps extreme values from overflowing. A bus at 85 of 100 lacks 15
  // points and costs 150 coins.
  const std::int64_t missing = static_cast<std::int64_t>(bus.maxBusHealth) - bus.busHealth;
  return missing > 0 ? static_cast<std::int32_t>(missing * 10) : 0;
}

}  // namespace game

// Builds the records of a fresh save from the bus and steering catalogs.
#pragma once

#include <string>
#include <vector>

#include "game/data/BusDataContainer.h"
#include "game/data/MainDataModel.h"
#include "game/data/SteeringConsoleModel.h"

namespace game {

// The player name of a fresh save when nobody is signed in to the games services.
inline constexpr const char* kGuestPlayerName = "GuestDriver";

// Puts the buses into ascending BusIndex with the game's exchange sort: for every i, for
// every j, swap when the index at i is less than the index at j.
void SortByBusIndex(std::vector<const BusDataContainer*>& buses);

// The saved record of a bus as a fresh save starts it: health 100 of 100, rim and
// sticker 0, the authored colour, colours as "#RRGGBBAA".
BusCustomizationData MakeBusCustomization(const BusDataContainer& bus);

// One saved steering-wheel record per catalog wheel, in catalog order.
std::vector<SteeringDataModel> MakeSteeringData(const SteeringConsoleModel& catalog);

// One saved cluster record per catalog cluster, in catalog order.
std::vector<InstrumentalClusterModel> MakeClusterData(const SteeringConsoleModel& catalog);

// A whole fresh save: buses sorted and built, settings (0 dB, 0 dB, steering wheel,
// medium), 0 coins, wheel, cluster and last bus 0. Null bus entries are skipped.
MainDataModel MakeFreshSave(std::vector<const BusDataContainer*> buses,
                            const SteeringConsoleModel& steering, std::string playerName);

}  // namespace game

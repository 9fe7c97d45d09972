// The city screen and its city buttons.
#include "game/menus/CitySelection.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/data/CityNameStops.h"
#include "game/data/MainDataManager.h"
#include "game/data/SelectedBus.h"
#include "game/host/NativeCallManager.h"
#include "game/menus/CoinCountUp.h"

namespace game {

void CitySelection::EnterState() {
  object().SetActive(true);
  if (MainDataManager::instance) ShowCoins(coinBalance, MainDataManager::instance->mainDataModel.playerDataModel.coins, false);
}

void CitySelection::ExitState() { object().SetActive(false); }

void CitySelection::SelectCity(const std::string& cityName) {
  if (selectedBus) {
    selectedBus->cityName = cityName;
    // Exact names only: any other text keeps the stop lists of the last city.
    const auto* source = cityNameStops ? cityNameStops->SourceStops(cityName) : nullptr;
    const auto* destination = cityNameStops ? cityNameStops->DestinationStops(cityName) : nullptr;
    if (source && destination) {
      selectedBus->sourceStation = *source;
      selectedBus->destinationStation = *destination;
    }
  }
  if (NativeCallManager::instance) NativeCallManager::instance->NavigationAds(pageID, false);
}

}  // namespace game

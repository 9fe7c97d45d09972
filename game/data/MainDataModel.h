// The root of the save file: player, buses, settings, steering wheels, clusters.
#pragma once

#include <vector>

#include "game/data/BusCustomizationData.h"
#include "game/data/PlayerDataModel.h"
#include "game/data/SettingsFormat.h"
#include "game/data/SteeringDataModel.h"

namespace game {

struct MainDataModel {
  PlayerDataModel playerDataModel;
  std::vector<BusCustomizationData> busCustomizationData;  // in ascending catalog BusIndex
  SettingsFormat settingsData;
  std::vector<SteeringDataModel> steeringData;  // same order as the steering catalog
  std::vector<InstrumentalClusterModel> instrumentalClusterModels;

  template <class Self, class V>
  static void VisitFields(Self& self, V&& v) {
    v("playerDataModel", self.playerDataModel);
    v("busCustomizationData", self.busCustomizationData);
    v("settingsData", self.settingsData);
    v("steeringData", self.steeringData);
    v("instrumentalClusterModels", self.instrumentalClusterModels);
  }
};

}  // namespace game

// The saved player record: coins, the steering wheel and cluster in use, last bus, name.
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct PlayerDataModel {
  std::int32_t coins = 0;
  std::int32_t steeringIndex = 0;        // into MainDataModel::steeringData
  std::int32_t instrumentalCluster = 0;  // into MainDataModel::instrumentalClusterModels
  std::int32_t lastSelcetedBus = 0;      // into MainDataModel::busCustomizationData
  std::string playerName;

  // Lists every saved field once, in declaration order; the writer and the reader both use it.
  template <class Self, class V>
  static void VisitFields(Self& self, V&& v) {
    v("coins", self.coins);
    v("steeringIndex", self.steeringIndex);
    v("instrumentalCluster", self.instrumentalCluster);
    v("lastSelcetedBus", self.lastSelcetedBus);
    v("playerName", self.playerName);
  }
};

}  // namespace game

// The steering catalog: the steering wheels and instrument clusters on offer.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"

namespace game {

struct SteeringData {
  engine::Texture steeringimg{};
  std::int32_t price = 0;  // coins
  bool isPurchased = false;  // owned from the start
};

struct InstrumentalCluster {
  engine::Texture consoleImg{};
  std::int32_t price = 0;
  bool isPurchased = false;
};

struct SteeringConsoleModel {
  std::vector<SteeringData> GetSteeringData;
  std::vector<InstrumentalCluster> GetInstrumentalClusters;
};

}  // namespace game

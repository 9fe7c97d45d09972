// The steering catalog as data; prices in coins, 0 meaning owned from the start.
#include "content/SteeringCatalog.h"

#include <cstdint>

#include "content/CatalogArt.h"

namespace content {
namespace {

// Entry i is the price of SteeringWheelArt(i), so prices and art must keep the same order.
constexpr std::int32_t kWheelPrices[kSteeringWheelDesigns] = {0, 500, 900, 1500};
constexpr std::int32_t kClusterPrices[kClusterDesigns] = {0, 700, 1200};

game::SteeringConsoleModel Build() {
  // A zero price also sets the owned flag: wheel 0 costs 0 and starts owned, wheel 1 costs 500 and
  // does not.
  game::SteeringConsoleModel model;
  for (int i = 0; i < kSteeringWheelDesigns; ++i)
    model.GetSteeringData.push_back({SteeringWheelArt(i), kWheelPrices[i], kWheelPrices[i] == 0});
  for (int i = 0; i < kClusterDesigns; ++i)
    model.GetInstrumentalClusters.push_back({ClusterArt(i), kClusterPrices[i], kClusterPrices[i] == 0});
  return model;
}

}  // namespace

const game::SteeringConsoleModel& SteeringCatalog() {
  // The first call builds the catalog; later calls return the same object, so references to it
  // stay valid.
  static const game::SteeringConsoleModel catalog = Build();
  return catalog;
}

}  // namespace content

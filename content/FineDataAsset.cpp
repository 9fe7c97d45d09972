// The ride's coin amounts as data.
#include "content/FineDataAsset.h"

namespace content {

game::FineData DefaultFineData() {
  return {.trafficFine = 50,
          .towFine = 100,
          .crashFine = 20,
          .delayTime = 2,
          .rideIncome = 500,
          .distance = 0,
          .trafficAbides = 10,
          .onTimeBonus = 1};
}

}  // namespace content

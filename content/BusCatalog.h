// The authored bus catalog: one BusDataContainer per bus, in BusIndex order.
#pragma once

#include <vector>

#include "game/data/BusDataContainer.h"

namespace content {

// The long articulated bus; its template gets a second rear axle.
inline constexpr int kArticulatedBusIndex = 4;

// Every bus on offer, built once; entry i has BusIndex i.
const std::vector<game::BusDataContainer>& BusCatalog();

}  // namespace content

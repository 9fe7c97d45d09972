// The authored steering catalog: four steering wheels and three instrument clusters.
#pragma once

#include "game/data/SteeringConsoleModel.h"

namespace content {

// The steering wheels and clusters on offer, built once; item 0 of each is owned and free.
const game::SteeringConsoleModel& SteeringCatalog();

}  // namespace content

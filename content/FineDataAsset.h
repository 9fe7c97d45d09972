// The authored coin tuning of a ride.
#pragma once

#include "game/data/FineData.h"

namespace content {

// Income, bonuses and fines of a ride; distance starts at 0 and is set per route.
game::FineData DefaultFineData();

}  // namespace content

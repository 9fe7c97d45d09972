// The authored stop names of the ten cities.
#pragma once

#include "game/data/CityNameStops.h"

namespace content {

// A source and a destination list of stop names for every city, built once.
const game::CityNameStops& CityStops();

}  // namespace content

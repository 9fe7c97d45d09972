// The street map of a city layout as drivers plan on it: a lane each way
// along every open street piece, leading on to every other open arm of the
// junction it reaches.
#pragma once

#include "content/city/CityLayout.h"
#include "game/autopilot/RoadGraph.h"

namespace content {

game::RoadGraph MakeRoadGraph(const CityLayout& city);

}  // namespace content

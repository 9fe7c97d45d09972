// The saved records as the script player reads them: "steeringIndex",
// "steering2" (wheel 2 bought), "cluster1", "instrumentalCluster", and per
// bus "bus0.selectedColor", "bus0.acceleration", "bus0.color3" (colour 3
// bought), "bus0.rim1", "bus0.sticker2", "bus0.isPurchased" and the like.
#pragma once

#include <string_view>

#include "engine/core/Property.h"
#include "game/data/MainDataModel.h"

namespace game {

bool ReadSaveProperty(const MainDataModel& model, std::string_view name, engine::PropertyValue& out);

}  // namespace game

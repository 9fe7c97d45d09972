// The traffic's own random sequence: how many cars a run keeps never changes the routes,
// the weather or anything else the rest of the game draws.
#pragma once

#include "engine/core/Engine.h"

namespace game {

inline engine::Random& TrafficRandom(engine::Engine& engine) { return engine.random("traffic"); }

}  // namespace game

// Headless frames while the game is held for the cloud: the service answers in real
// time, so instead of spinning through game time each frame waits up to a frame's
// length for it. Nothing waits once the game is released.
#pragma once

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/services/GamesServices.h"
#include "game/data/GPGSManager.h"

namespace app {

inline void WaitForCloudAFrame(engine::Engine& engine) {
  const auto* sync = game::GPGSManager::instance;
  const auto* games = engine.games();
  for (int ms = 0; ms < 16 && sync && games && sync->waitingOnService() && games->Pending() > 0; ++ms)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace app

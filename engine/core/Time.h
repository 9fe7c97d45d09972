// The engine's clocks as the game reads them: game time (scaled, stops at
// time scale 0), frame time, the fixed physics step and real time.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
  static constexpr std::int64_t kMicrosPerSecond = 1'000'000;
  static constexpr std::int64_t kPhysicsStepMicros = 20'000;  // 0.02 s

  double time = 0;               // game time in seconds (the physics time during a physics step)
  double deltaTime = 0;          // this frame's game time, or the fixed step inside a physics step
  double unscaledDeltaTime = 0;  // this frame's real time
  double fixedDeltaTime = 0.02;  // the physics step
  double timeScale = 1;          // 0 stops game time, physics, delayed calls and game-time waits
  double realtimeSinceStartup = 0;
  double maximumDeltaTime = 1.0 / 3.0;  // a longer frame is cut so physics can keep up
  std::int64_t frameCount = 0;
  bool inPhysicsStep = false;
};

}  // namespace engine

// Paces the game to its own frame rate instead of the display's vertical
// sync (sleeping, then spinning until each frame's scheduled start), and
// shows the measured rate as "FPS: {0}".
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace game {

class FrameRateManager : public engine::Component {
 public:
  static inline FrameRateManager* instance = nullptr;

  std::int32_t MaxRate = 9999;
  float TargetFrameRate = 60;
  float currentFrameTime = 0;  // scheduled real time of the next frame's start, s since start-up
  std::int32_t FramesPerSec = 0;
  float frequency = 1;  // seconds between measurements
  std::string fps;
  // The label sits where the driving display has its buttons, so the scenes show it
  // only with the developer overlay (F1 on the desktop) unless this is set.
  bool showLabel = false;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnLateFrame() override;
  void OnDestroy() override;
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;

 private:
  engine::Routine Pacing();
  engine::Routine Measuring();
  bool claimed_ = false;
};

}  // namespace game

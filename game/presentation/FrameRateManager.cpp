/*
 * Runs two endless routines on the one instance that wins the claim. Pacing holds each frame back
 * until its scheduled time, and Measuring counts the frames that really passed and writes the
 * result to fps. OnLateFrame draws that text and ReadProperty hands it out. An instance that loses
 * the claim starts neither routine and draws nothing.
 */
#include "game/presentation/FrameRateManager.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Rounding.h"
#include "engine/input/Input.h"
#include "engine/services/FramePacing.h"
#include "engine/ui/UISystem.h"
#include "game/core/SingleInstance.h"

namespace game {

void FrameRateManager::OnCreate() {
  claimed_ = ClaimSingleInstance(instance, this);
  if (!claimed_) return;
  object().SurviveSceneChanges();
  engine::FramePacing& pacing = engine().framePacing();
  // With vertical sync off and the engine's own target at MaxRate, the wait in Pacing is what sets
  // the frame length.
  pacing.vSyncCount = 0;
  pacing.targetFrameRate = MaxRate;
  currentFrameTime = static_cast<float>(engine().clock().Now());
  StartRoutine(Pacing());
}

void FrameRateManager::OnFirstFrame() {
  if (claimed_) StartRoutine(Measuring());
}

void FrameRateManager::OnDestroy() {
  if (claimed_) ReleaseSingleInstance(instance, this);
}

engine::Routine FrameRateManager::Pacing() {
  engine::FramePacing& pacing = engine().framePacing();
  for (;;) {
    co_await engine::EndOfFrame{};
    // The schedule advances from the last scheduled time, not from now, so a late frame is
    // followed by shorter waits until the schedule is caught up.
    currentFrameTime += 1.0f / TargetFrameRate;
    const double now = engine().clock().Now();
    // Sleep is coarse, so it stops about 10 ms early and the spin covers the rest: with 16.7 ms to
    // go, it sleeps 6 ms.
    const double s = currentFrameTime - now - 0.01;
    if (s > 0) pacing.Sleep(static_cast<int>(s * 1000));
    if (now < currentFrameTime) pacing.SpinUntil(currentFrameTime);
  }
}

engine::Routine FrameRateManager::Measuring() {
  for (;;) {
    const std::int64_t frames = engine().time().frameCount;
    const double since = engine().clock().Now();
    co_await engine::WaitSeconds(frequency);
    // The wait may overrun frequency, so the count is divided by the time really taken: 61 frames
    // in 1.016 s read as 60.
    const double elapsed = engine().clock().Now() - since;
    if (elapsed > 0)
      fps = fmt::format("FPS: {}", engine::RoundToInt(static_cast<double>(engine().time().frameCount - frames) / elapsed));
  }
}

void FrameRateManager::OnLateFrame() {
  if (!claimed_ || fps.empty() || !(showLabel || engine().ui().developerOverlay)) return;
  const float right = engine().input().screenSize().x;
  engine().ui().DrawImmediateLabel({right - 250, 50, 200, 40}, fps, 50);
}

bool FrameRateManager::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name == "fps") out = fps;
  else return false;
  return true;
}

}  // namespace game

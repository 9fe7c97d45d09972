/*
 * Starts the engine loop once, then sets its pitch every frame.
 */
#include "game/presentation/MotorBikeEngineSound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "game/traffic/MotorBikeController.h"

namespace game {

void MotorBikeEngineSound::OnFirstFrame() {
  if (source && !source->isPlaying()) source->Play();
}

void MotorBikeEngineSound::OnFrame() {
  if (!source || !bike) return;
  // At 15 of 30 m/s revs is 0.5, giving pitch 2.2, or 2.5 at full throttle.
  const float revs = fullSpeed > 0 ? std::clamp(bike->speed() / fullSpeed, 0.0f, 1.0f) : 1.0f;
  source->SetPitch(idlePitch + (topPitch - idlePitch) * revs + throttlePitch * std::fabs(bike->verticalInput));
}

}  // namespace game

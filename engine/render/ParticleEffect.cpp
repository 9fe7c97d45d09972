/*
 * Derives play state and particle count from the game clock and the start time, so nothing is
 * updated per frame.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

void ParticleEffect::OnEnable() { engine().renderables().Add(this); }
void ParticleEffect::OnDisable() { engine().renderables().Remove(this); }

void ParticleEffect::Play() {
  playing_ = true;
  startedAt_ = engine().time().time;
}

void ParticleEffect::Stop() { playing_ = false; }

bool ParticleEffect::isPlaying() const {
  if (!playing_) return false;
  // A one-shot ends by the clock alone: playing_ stays set and playTime() keeps growing past
  // duration.
  return loop || playTime() < duration;
}

double ParticleEffect::playTime() const { return playing_ ? engine().time().time - startedAt_ : 0.0; }

int ParticleEffect::AliveCount() const {
  if (!isPlaying()) return 0;
  // The count levels off after one lifetime: at 200 per second and 1.5 s, 200 after 1 s, then 300.
  const double emitting = std::min(playTime(), static_cast<double>(std::max(lifetime, 0.0f)));
  return static_cast<int>(std::floor(emitting * std::max(emissionRate, 0.0f)));
}

bool ParticleEffect::ReadProperty(std::string_view name, PropertyValue& out) const {
  if (name == "isPlaying") out = isPlaying();
  else return Component::ReadProperty(name, out);
  return true;
}

}  // namespace engine

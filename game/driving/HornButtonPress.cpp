/*
 * Sounds the horn from press to release and tints its picture meanwhile. The game's sound setting
 * decides whether the audio source is enabled, but the held flag and the haptic pulse work with
 * sound off too.
 */
#include "game/driving/HornButtonPress.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Image.h"
#include "game/presentation/AudioManager.h"

namespace game {
namespace {

// Without an audio manager (a bare test scene) the sound counts as on.
bool SoundOn() { return !AudioManager::Instance || AudioManager::Instance->isAudioOn; }

}  // namespace

void HornButtonPress::OnFirstFrame() {
  // A source or image assigned beforehand is kept; otherwise the one on this same object is used,
  // and either may still be null.
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
  if (!image) image = GetComponent<engine::Image>();
  if (audioSource && !SoundOn()) audioSource->SetEnabled(false);
}

void HornButtonPress::OnPointerDown(const engine::PointerEventData&) {
  if (audioSource) {
    // The setting is read again at each press, so switching sound on or off during a ride applies
    // from the next press.
    audioSource->SetEnabled(SoundOn());
    // A disabled source stays silent.
    if (audioSource->isActiveAndEnabled()) audioSource->Play();
  }
  if (image) image->color = activeColor;
  IsHold = true;
  engine().haptics().Pulse(engine::HapticStrength::Medium);
}

void HornButtonPress::OnPointerUp(const engine::PointerEventData&) {
  if (image) image->color = inactiveColor;
  if (audioSource) audioSource->Stop();
  IsHold = false;
}

bool HornButtonPress::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name != "IsHold") return false;
  out = IsHold;
  return true;
}

}  // namespace game

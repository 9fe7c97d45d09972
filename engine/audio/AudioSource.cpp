/*
 * Plays a scene object's sounds through the engine's AudioSystem. One main voice is tracked in
 * voice_, which Play replaces, and which pausing, volume and pitch changes act on; one-shots
 * overlap freely and are tracked only by handle. Volume and pitch are stored even with no voice,
 * ready for the next Play. Disabling the component silences both kinds.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

AudioVec3 AudioSource::Position() const {
  const glm::vec3 p = transform().position();
  return {p.x, p.y, p.z};
}

void AudioSource::Play() {
  if (!clip || !isActiveAndEnabled()) return;  // a disabled source stays silent
  AudioSystem& audio = engine().audio();
  // Stop the old voice before its handle is overwritten, or nothing here could reach it again.
  if (voice_ != kNoVoice) audio.Stop(voice_);
  voice_ = spatial && !loop ? audio.PlayAt(*clip, group, volume_, Position())
                            : audio.Play(*clip, group, volume_, pitch_, loop);
}

void AudioSource::Stop() {
  if (voice_ != kNoVoice) engine().audio().Stop(voice_);
  voice_ = kNoVoice;
}

void AudioSource::Pause() {
  if (voice_ != kNoVoice) engine().audio().Pause(voice_, true);
}

void AudioSource::UnPause() {
  if (voice_ != kNoVoice) engine().audio().Pause(voice_, false);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  if (!isActiveAndEnabled()) return;
  AudioSystem& audio = engine().audio();
  // Finished handles are dropped at each new one-shot, which keeps the list from growing without
  // end.
  std::erase_if(oneShots_, [&](VoiceId v) { return !audio.IsAlive(v); });
  // Fixed at the start: a later SetVolume changes only the main voice.
  const float v = volume_ * volumeScale;
  oneShots_.push_back(spatial ? audio.PlayAt(oneShot, group, v, Position()) : audio.Play(oneShot, group, v, 1.0f, false));
}

bool AudioSource::isPlaying() const { return voice_ != kNoVoice && engine().audio().IsPlaying(voice_); }

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  if (voice_ != kNoVoice) engine().audio().SetVolume(voice_, volume_);
}

void AudioSource::SetPitch(float p) {
  pitch_ = std::clamp(p, 0.01f, 4.0f);
  if (voice_ != kNoVoice) engine().audio().SetPitch(voice_, pitch_);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
  AudioSystem& audio = engine().audio();
  // Stop covers the main voice alone, so the one-shots are ended here.
  for (VoiceId v : oneShots_) audio.Stop(v);
  oneShots_.clear();
}

void AudioSource::OnLateFrame() {
  // Forget a finished clip so isPlaying and a later Play stay simple.
  if (voice_ != kNoVoice && !engine().audio().IsAlive(voice_)) voice_ = kNoVoice;
}

// An unknown name returns false and leaves out untouched; a missing clip reads as an empty string.
bool AudioSource::ReadProperty(std::string_view name, PropertyValue& out) const {
  if (name == "isPlaying") out = isPlaying();
  else if (name == "pitch") out = static_cast<double>(pitch_);
  else if (name == "volume") out = static_cast<double>(volume_);
  else if (name == "clip") out = clip ? clip->name : std::string();
  else return false;
  return true;
}

}  // namespace engine

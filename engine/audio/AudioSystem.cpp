// Voice bookkeeping and mixer-to-device gain updates of AudioSystem.
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <utility>

#include "engine/audio/NullAudioBackend.h"

namespace engine {

namespace {

// Volumes are authored 0..1; anything else (negative, NaN) would make no sense on a device.
float ClampVolume(float volume) {
  // Written as a negated test so that NaN is caught too, since a comparison with NaN is false. So
  // -0.5 and NaN give 0, 0.4 stays 0.4 and 3 becomes 1.
  if (!(volume > 0.0f)) return 0.0f;
  return std::min(volume, 1.0f);
}

}  // namespace

AudioSystem::AudioSystem() : AudioSystem(nullptr) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) {
  SetBackend(std::move(backend));
}

VoiceId AudioSystem::Play(const AudioClip& clip, MixerGroup group, float volume, float pitch,
                          bool loop) {
  VoiceParams params;
  params.pitch = pitch;
  params.loop = loop;
  return Begin(clip, group, volume, params);
}

VoiceId AudioSystem::PlayAt(const AudioClip& clip, MixerGroup group, float volume,
                            AudioVec3 position) {
  VoiceParams params;
  params.positional = true;
  params.position = position;
  return Begin(clip, group, volume, params);
}

// Both play calls end here. The device is asked first, and only a voice it accepts gets an id and
// a map entry, so a refused clip leaves no trace. Callers receive our id, never the device's
// handle.
VoiceId AudioSystem::Begin(const AudioClip& clip, MixerGroup group, float volume,
                           VoiceParams params) {
  Voice voice;
  voice.group = group;
  voice.volume = ClampVolume(volume);
  // The group gain is applied before the start, so the voice doesn't sound at a wrong level until
  // the next Update. A volume of 0.5 in a group at 0.5 starts at 0.25.
  params.gain = EffectiveGain(voice);
  voice.deviceId = backend_->Start(clip, params);
  if (voice.deviceId == kNoVoice) return kNoVoice;
  const VoiceId id = nextId_++;
  voices_.emplace(id, voice);
  return id;
}

void AudioSystem::Stop(VoiceId id) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  backend_->Stop(it->second.deviceId);
  voices_.erase(it);
}

void AudioSystem::Pause(VoiceId id, bool paused) {
  if (const Voice* voice = Find(id)) backend_->SetPaused(voice->deviceId, paused);
}

void AudioSystem::SetVolume(VoiceId id, float volume) {
  Voice* voice = Find(id);
  if (voice == nullptr) return;
  // The voice's own volume is stored without the group gain. ApplyMixer multiplies by the group
  // gain again later, so storing the product would count it twice.
  voice->volume = ClampVolume(volume);
  backend_->SetGain(voice->deviceId, EffectiveGain(*voice));
}

void AudioSystem::SetPitch(VoiceId id, float pitch) {
  if (const Voice* voice = Find(id)) backend_->SetPitch(voice->deviceId, pitch);
}

bool AudioSystem::IsPlaying(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice != nullptr && backend_->IsPlaying(voice->deviceId);
}

bool AudioSystem::IsAlive(VoiceId id) const {
  const Voice* voice = Find(id);
  // Only Stopped is ruled out, so a paused voice is still alive.
  return voice != nullptr && backend_->State(voice->deviceId) != VoiceState::Stopped;
}

void AudioSystem::SetListener(AudioVec3 position, AudioVec3 forward, AudioVec3 up) {
  backend_->SetListener(position, forward, up);
}

void AudioSystem::Update(double realSeconds) {
  // New levels go out before the device advances, and the sweep comes last so that a voice ending
  // in this very update is forgotten at once.
  ApplyMixer();
  backend_->Update(realSeconds);
  std::erase_if(voices_, [this](const auto& entry) {
    return backend_->State(entry.second.deviceId) == VoiceState::Stopped;
  });
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (backend_) {
    // Handles belong to the device that gave them out, so the voices are stopped while the old
    // device still exists.
    for (const auto& [id, voice] : voices_) backend_->Stop(voice.deviceId);
  }
  voices_.clear();
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  // No voices are left to correct, and new ones take their gain from the mixer in Begin, so the
  // current revision counts as applied.
  appliedRevision_ = mixer_.Revision();
}

float AudioSystem::EffectiveGain(const Voice& voice) const {
  return voice.volume * mixer_.GroupGain(voice.group);
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : &it->second;
}

AudioSystem::Voice* AudioSystem::Find(VoiceId id) {
  auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : &it->second;
}

void AudioSystem::ApplyMixer() {
  if (appliedRevision_ == mixer_.Revision()) return;
  appliedRevision_ = mixer_.Revision();
  for (const auto& [id, voice] : voices_) backend_->SetGain(voice.deviceId, EffectiveGain(voice));
}

}  // namespace engine

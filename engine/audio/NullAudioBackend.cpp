// Position tracking and event recording of the headless sound device.
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

VoiceId NullAudioBackend::Start(const AudioClip& clip, const VoiceParams& params) {
  // Later code relies on this check: Update takes fmod by the frame count, which would give NaN
  // for 0, and Position divides by the sample rate.
  if (clip.FrameCount() == 0 || clip.sampleRate <= 0) return kNoVoice;
  const VoiceId id = nextId_++;
  Voice& voice = voices_[id];
  // Only the address is kept, so the clip must outlive the voice or be passed to ReleaseClip
  // before it goes.
  voice.clip = &clip;
  voice.params = params;
  Record(Event::Kind::Start, id, voice);
  return id;
}

void NullAudioBackend::Stop(VoiceId id) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  Record(Event::Kind::Stop, id, it->second);
  voices_.erase(it);
}

void NullAudioBackend::SetPaused(VoiceId id, bool paused) {
  auto it = voices_.find(id);
  // Asking for the state the voice is already in records nothing.
  if (it == voices_.end() || it->second.paused == paused) return;
  it->second.paused = paused;
  Record(paused ? Event::Kind::Pause : Event::Kind::Resume, id, it->second);
}

void NullAudioBackend::SetGain(VoiceId id, float gain) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  it->second.params.gain = gain;
  Record(Event::Kind::Gain, id, it->second);
}

void NullAudioBackend::SetPitch(VoiceId id, float pitch) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  it->second.params.pitch = pitch;
  Record(Event::Kind::Pitch, id, it->second);
}

VoiceState NullAudioBackend::State(VoiceId id) const {
  auto it = voices_.find(id);
  // Stopped and finished voices are erased, so a missing id means Stopped. AudioSystem::Update
  // relies on this to drop its own entries.
  if (it == voices_.end()) return VoiceState::Stopped;
  return it->second.paused ? VoiceState::Paused : VoiceState::Playing;
}

void NullAudioBackend::SetListener(AudioVec3 position, AudioVec3, AudioVec3) {
  listenerPosition_ = position;
}

void NullAudioBackend::Update(double realSeconds) {
  if (!(realSeconds > 0.0)) return;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& voice = it->second;
    const double frames = static_cast<double>(voice.clip->FrameCount());
    if (!voice.paused) {
      // A device cannot play backwards or at negative speed; such a voice just holds.
      const double speed = std::max(0.0f, voice.params.pitch);
      // Half a second at pitch 2 on a 44100 Hz clip moves the position by 0.5 * 2 * 44100 = 44100
      // frames.
      voice.frame += realSeconds * speed * voice.clip->sampleRate;
    }
    if (voice.params.loop) {
      // The remainder keeps the overshoot, so the loop stays in time: frame 2300 of a 1000-frame
      // clip becomes 300. Wrapping records no End event.
      voice.frame = std::fmod(voice.frame, frames);
    } else if (voice.frame >= frames) {
      // Recorded before the erase, because Record reads the voice and its clip. The erase returns
      // the next entry, so the loop must skip its own increment.
      Record(Event::Kind::End, it->first, voice);
      it = voices_.erase(it);
      continue;
    }
    ++it;
  }
}

// Matches clips by address and drops paused voices too, so that no voice keeps a pointer to the
// released clip. These show up as Stop, not End.
void NullAudioBackend::ReleaseClip(const AudioClip& clip) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (it->second.clip == &clip) {
      Record(Event::Kind::Stop, it->first, it->second);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

double NullAudioBackend::Position(VoiceId id) const {
  auto it = voices_.find(id);
  if (it == voices_.end()) return 0.0;
  return it->second.frame / it->second.clip->sampleRate;
}

float NullAudioBackend::Gain(VoiceId id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? 0.0f : it->second.params.gain;
}

float NullAudioBackend::Pitch(VoiceId id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? 0.0f : it->second.params.pitch;
}

void NullAudioBackend::Record(Event::Kind kind, VoiceId id, const Voice& voice) {
  Event event;
  event.kind = kind;
  event.voice = id;
  event.clip = voice.clip->name;
  event.gain = voice.params.gain;
  event.pitch = voice.params.pitch;
  event.loop = voice.params.loop;
  event.positional = voice.params.positional;
  event.position = voice.params.position;
  events_.push_back(std::move(event));
  // One event is added per call, so removing one is enough to stay within the window.
  if (events_.size() > eventWindow_) events_.pop_front();
}

void NullAudioBackend::SetEventWindow(std::size_t events) {
  // With a window of 0, Record would drop each event right after adding it.
  eventWindow_ = std::max<std::size_t>(events, 1);
  while (events_.size() > eventWindow_) events_.pop_front();
}

}  // namespace engine

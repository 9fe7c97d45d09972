// The engine's sound service: owns the mixer and the current sound device,
// starts voices routed into a mixer group and keeps their gains in step with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/MixerGroup.h"

namespace engine {

class AudioSystem {
 public:
  // Starts on the headless device until a real one is set.
  AudioSystem();
  // Starts on the given device; a null pointer means the headless device.
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);

  // Plays a clip (non-positional); volume 0..1 is scaled by the group's gain. kNoVoice if nothing plays.
  VoiceId Play(const AudioClip& clip, MixerGroup group, float volume = 1.0f, float pitch = 1.0f,
               bool loop = false);
  // Plays a clip once at a world position. kNoVoice if nothing plays.
  VoiceId PlayAt(const AudioClip& clip, MixerGroup group, float volume, AudioVec3 position);
  // Stops a voice; unknown or finished ids are ignored.
  void Stop(VoiceId voice);
  // Pauses (true) or resumes (false) a voice where it is.
  void Pause(VoiceId voice, bool paused);
  // Changes a voice's own volume (0..1); the group gain still applies.
  void SetVolume(VoiceId voice, float volume);
  // Changes a voice's playback speed factor.
  void SetPitch(VoiceId voice, float pitch);
  // True while the voice is audible (started, not paused, not finished).
  bool IsPlaying(VoiceId voice) const;
  // True while the voice is playing or paused.
  bool IsAlive(VoiceId voice) const;
  // Places the listener for positional voices.
  void SetListener(AudioVec3 position, AudioVec3 forward, AudioVec3 up);
  // Advances the device, pushes mixer changes to live voices and forgets finished ones.
  void Update(double realSeconds);

  // The mixer whose parameters "MusicVol" and "SFXVol" set the group levels.
  AudioMixer& mixer() { return mixer_; }
  const AudioMixer& mixer() const { return mixer_; }
  // The current sound device.
  AudioBackend& backend() { return *backend_; }
  const AudioBackend& backend() const { return *backend_; }
  // Replaces the device; voices of the old one are stopped and forgotten. Null means headless.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  // Number of voices still playing or paused.
  std::size_t VoiceCount() const { return voices_.size(); }

 private:
  struct Voice {
    VoiceId deviceId = kNoVoice;  // the backend's own handle
    MixerGroup group = MixerGroup::SFX;
    float volume = 1.0f;
  };

  VoiceId Begin(const AudioClip& clip, MixerGroup group, float volume, VoiceParams params);
  float EffectiveGain(const Voice& voice) const;
  const Voice* Find(VoiceId voice) const;
  Voice* Find(VoiceId voice);
  void ApplyMixer();

  AudioMixer mixer_;
  std::unique_ptr<AudioBackend> backend_;
  // Our own ids, never reused, so an id from before a device swap stays dead.
  std::map<VoiceId, Voice> voices_;
  VoiceId nextId_ = 1;
  std::uint64_t appliedRevision_ = 0;
};

}  // namespace engine

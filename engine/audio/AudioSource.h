// A sound source on a scene object: one clip that plays, loops, pauses and
// changes pitch (the engine loop, the music), plus one-shots that overlap.
#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerGroup.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  const AudioClip* clip = nullptr;  // not owned
  MixerGroup group = MixerGroup::SFX;
  bool loop = false;
  bool playOnAwake = false;  // starts playing each time it is enabled
  bool spatial = false;      // placed at the object's position instead of everywhere

  // Starts the clip from the beginning.
  void Play();
  // Stops the clip (one-shots keep playing).
  void Stop();
  // Holds the clip where it is; UnPause goes on from there.
  void Pause();
  void UnPause();
  // Plays a clip once over whatever is playing, at a share of the volume.
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
  // True while the clip plays (not paused, not finished).
  bool isPlaying() const;
  float volume() const { return volume_; }
  void SetVolume(float v);
  float pitch() const { return pitch_; }
  void SetPitch(float p);

  void OnEnable() override;
  void OnDisable() override;
  void OnLateFrame() override;
  bool ReadProperty(std::string_view name, PropertyValue& out) const override;

 private:
  AudioVec3 Position() const;
  VoiceId voice_ = kNoVoice;
  std::vector<VoiceId> oneShots_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
};

}  // namespace engine

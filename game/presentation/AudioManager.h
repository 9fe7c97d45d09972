// The game's one audio service: named effects on a 2D source, effects at a
// point, the background music with a cross-fade, the saved mixer levels and
// the global sound switch.
#pragma once

#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/core/Channel.h"

namespace engine {
class AudioSource;
class AudioMixer;
}  // namespace engine

namespace game {

class AudioProvider;

class AudioManager : public engine::Component {
 public:
  static inline AudioManager* Instance = nullptr;
  // Raised by SaveSettings with the new switch state.
  static inline Channel<void(bool)> AudioStatus;

  AudioProvider* audioProvider = nullptr;
  engine::AudioSource* audioSource2D = nullptr;
  engine::AudioSource* audioSourceBG = nullptr;
  engine::AudioMixer* audioMixer = nullptr;  // the engine's mixer unless set
  bool isAudioOn = true;

  // Plays a named effect once on the 2D source; overlapping plays mix.
  void Play2Dsound(std::string_view audioName);
  // A one-shot at a world position.
  void Play3Dsound(const engine::AudioClip& clip, glm::vec3 position);
  void Play3Dsound(std::string_view audioName, glm::vec3 position);
  // Starts the music source; StopMusic pauses it.
  void PlayMusic();
  void StopMusic();
  // Cross-fades the music to another track.
  void ChangeMusic(const engine::AudioClip& nextTrack, float fadeTime);
  void ChangeMusic(std::string_view trackName, float fadeTime);
  // The sound switch: stores "ON"/"OFF" under "Audio" and raises AudioStatus.
  void SaveSettings(bool status);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;

 private:
  engine::Routine Crossfade(const engine::AudioClip* next, float fadeTime);
  bool claimed_ = false;
};

}  // namespace game

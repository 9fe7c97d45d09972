// The library of named sound effects and music tracks the audio manager plays.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {
class Random;
}

namespace game {

struct soundLibrary {
  std::string audioName;
  std::vector<const engine::AudioClip*> audioClips;  // one is picked at random per play
};

struct MusicLibrary {
  std::string trackName;
  const engine::AudioClip* audioClip = nullptr;
};

class AudioProvider : public engine::Component {
 public:
  std::vector<soundLibrary> SoundLibraries;
  std::vector<MusicLibrary> musicLibraries;

  // One clip of the first library entry with that name, chosen at random; null when none.
  const engine::AudioClip* GetAudioClipByName(std::string_view name);
  // The clip of the first music entry with that name; null when none.
  const engine::AudioClip* GetMusicTrackByName(std::string_view name) const;
};

}  // namespace game

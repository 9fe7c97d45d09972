/*
 * Looks names up by linear search with an exact match, so of two entries sharing a name the later
 * is never reached.
 */
#include "game/presentation/AudioProvider.h"

#include "engine/core/Engine.h"

namespace game {

const engine::AudioClip* AudioProvider::GetAudioClipByName(std::string_view name) {
  for (const soundLibrary& s : SoundLibraries) {
    if (s.audioName != name) continue;
    if (s.audioClips.empty()) return nullptr;
    // Range leaves out its upper bound: three clips give 0, 1 or 2.
    return s.audioClips[static_cast<size_t>(engine().random().Range(0, static_cast<int>(s.audioClips.size())))];
  }
  return nullptr;
}

const engine::AudioClip* AudioProvider::GetMusicTrackByName(std::string_view name) const {
  for (const MusicLibrary& m : musicLibraries)
    if (m.trackName == name) return m.audioClip;
  return nullptr;
}

}  // namespace game

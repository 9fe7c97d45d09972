/*
 * Gates sounds on one switch, isAudioOn, then finds named clips through the provider and hands
 * them to the 2D source, the engine's positional playback or the music source. One instance claims
 * the static pointer and survives scene changes. The mixer is settled at creation because the
 * saved levels are written to it on the first frame, by which time the data store must exist.
 * Track changes run as a routine over several frames.
 */
#include "game/presentation/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "game/core/SingleInstance.h"
#include "game/data/MainDataManager.h"
#include "game/presentation/AudioProvider.h"

namespace game {

void AudioManager::OnCreate() {
  claimed_ = ClaimSingleInstance(Instance, this);
  // A duplicate stops here; claimed_ stays false, so its OnDestroy does not release the instance
  // that holds the claim.
  if (!claimed_) return;
  object().SurviveSceneChanges();
  if (!audioMixer) audioMixer = &engine().audio().mixer();
}

void AudioManager::OnFirstFrame() {
  if (!MainDataManager::instance) {
    engine().log().Warning("Drovan audio started before the data store; saved levels not applied");
    return;
  }
  const SettingsFormat& s = MainDataManager::instance->mainDataModel.settingsData;
  audioMixer->SetFloat("MusicVol", s.musicPercent);
  audioMixer->SetFloat("SFXVol", s.soundPercent);
}

void AudioManager::OnDestroy() {
  if (claimed_) ReleaseSingleInstance(Instance, this);
}

void AudioManager::Play2Dsound(std::string_view audioName) {
  if (!isAudioOn || !audioProvider || !audioSource2D) return;
  // A name the provider cannot resolve plays nothing and reports nothing.
  if (const engine::AudioClip* clip = audioProvider->GetAudioClipByName(audioName)) audioSource2D->PlayOneShot(*clip);
}

void AudioManager::Play3Dsound(const engine::AudioClip& clip, glm::vec3 position) {
  if (!isAudioOn) return;
  engine().audio().PlayAt(clip, engine::MixerGroup::SFX, 1.0f, {position.x, position.y, position.z});
}

void AudioManager::Play3Dsound(std::string_view audioName, glm::vec3 position) {
  // Checked here as well as in the clip overload, so no clip is looked up or drawn at random while
  // sound is off.
  if (!isAudioOn || !audioProvider) return;
  if (const engine::AudioClip* clip = audioProvider->GetAudioClipByName(audioName)) Play3Dsound(*clip, position);
}

void AudioManager::PlayMusic() {
  if (isAudioOn && audioSourceBG) audioSourceBG->Play();
}

// Not gated by isAudioOn, so music can still be paused after the switch has gone off.
void AudioManager::StopMusic() {
  if (audioSourceBG) audioSourceBG->Pause();
}

void AudioManager::ChangeMusic(const engine::AudioClip& nextTrack, float fadeTime) {
  if (!isAudioOn || !audioSourceBG) return;
  StartRoutine(Crossfade(&nextTrack, fadeTime));
}

void AudioManager::ChangeMusic(std::string_view trackName, float fadeTime) {
  if (!isAudioOn || !audioProvider) return;
  if (const engine::AudioClip* clip = audioProvider->GetMusicTrackByName(trackName)) ChangeMusic(*clip, fadeTime);
}

// The next clip is held by pointer and first used after the fade-out, several frames after
// ChangeMusic returned, so the caller's clip must live on past the call.
engine::Routine AudioManager::Crossfade(const engine::AudioClip* next, float fadeTime) {
  // A zero or negative fade time becomes a millisecond, which avoids dividing by zero below.
  const float fade = fadeTime > 0 ? fadeTime : 1e-3f;
  float p = 0;
  do {
    p += static_cast<float>(engine().time().deltaTime) / fade;
    audioSourceBG->SetVolume(0.6f * (1 - std::clamp(p, 0.0f, 1.0f)));
    co_await engine::NextFrame{};
  } while (p < 0.6f);
  audioSourceBG->clip = next;
  audioSourceBG->Play();
  p = 0;
  do {
    p += static_cast<float>(engine().time().deltaTime) / fade;
    audioSourceBG->SetVolume(0.6f * std::clamp(p, 0.0f, 1.0f));
    co_await engine::NextFrame{};
  } while (p < 0.6f);
}

void AudioManager::SaveSettings(bool status) {
  engine().preferences().SetString("Audio", status ? "ON" : "OFF");
  // Set before AudioStatus is raised, so a listener that reads isAudioOn sees the new state.
  isAudioOn = status;
  if (AudioStatus.HasListeners()) AudioStatus.Raise(status);
}

// Returns false and leaves out untouched for a name other than isAudioOn.
bool AudioManager::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name == "isAudioOn") out = isAudioOn;
  else return false;
  return true;
}

}  // namespace game

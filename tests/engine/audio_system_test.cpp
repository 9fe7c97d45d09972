// The sound service: mixed gains, mixer changes reaching live voices, device swaps.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"

namespace {

using engine::AudioClip;
using engine::AudioSystem;
using engine::MixerGroup;
using engine::NullAudioBackend;
using Kind = engine::NullAudioBackend::Event::Kind;

// Drives the audio system against a null device that records what reaches it as events, so the
// tests can compare the system's own view of a voice with what the device was told. The fixture
// hands the device over and keeps a raw pointer to it for looking into events and gains. Tests
// start voices, change volumes or the mixer, and call Update to move time on and push mixer
// changes to live voices. The clips made here hold 1000 samples at a rate of 1000, so they last
// one second, a length the timing checks rely on.
AudioClip SecondClip(const char* name) {
  AudioClip clip;
  clip.name = name;
  clip.sampleRate = 1000;
  clip.samples.assign(1000, 0);
  return clip;
}

// A system on a null device the test can still look into.
struct AudioSystemTest : ::testing::Test {
  AudioSystemTest() {
    auto owned = std::make_unique<NullAudioBackend>();
    device = owned.get();
    // Ownership moves to the audio system here, so the raw pointer taken before is valid only
    // until the backend is replaced.
    audio.SetBackend(std::move(owned));
  }
  AudioSystem audio;
  NullAudioBackend* device = nullptr;
  AudioClip music = SecondClip("MenuMusic");
  AudioClip click = SecondClip("ButtonClick");
};

TEST_F(AudioSystemTest, VoiceGainIsVolumeTimesGroupGain) {
  // The mixer takes decibels: -6.0206 dB is a factor of 10^(-6.0206/20), or 0.5. The click
  // therefore starts at 0.8 * 0.5 = 0.4, while the untouched music group leaves 0.6 as it is.
  audio.mixer().SetFloat("SFXVol", -6.0206f);
  const auto sfx = audio.Play(click, MixerGroup::SFX, 0.8f);
  const auto bgm = audio.Play(music, MixerGroup::Music, 0.6f, 1.0f, true);
  ASSERT_EQ(device->VoiceCount(), 2u);
  EXPECT_NEAR(device->events()[0].gain, 0.4f, 1e-4f);
  EXPECT_NEAR(device->events()[1].gain, 0.6f, 1e-6f);
  EXPECT_TRUE(device->events()[1].loop);

  audio.SetVolume(sfx, 0.5f);
  // The group gain still applies to a later volume change: 0.5 * 0.5 = 0.25.
  EXPECT_NEAR(device->events().back().gain, 0.25f, 1e-4f);
  audio.SetVolume(bgm, 3.0f);  // volumes stop at full
  EXPECT_NEAR(device->events().back().gain, 1.0f, 1e-6f);
}

TEST_F(AudioSystemTest, MixerChangeReachesPlayingVoicesOnUpdate) {
  const auto bgm = audio.Play(music, MixerGroup::Music, 0.5f, 1.0f, true);
  const auto sfx = audio.Play(click, MixerGroup::SFX, 1.0f, 1.0f, true);
  // The device numbers voices itself, so its ids are read from the start events before ClearEvents
  // throws those away.
  const auto bgmOnDevice = device->events()[0].voice;
  const auto sfxOnDevice = device->events()[1].voice;
  audio.Update(0.01);
  device->ClearEvents();

  // As a plain decibel value -80 would still leave a factor of 0.0001, but the check below expects
  // exactly zero.
  audio.mixer().SetFloat("MusicVol", -80.0f);  // the pause screen's silence
  audio.Update(0.01);
  ASSERT_TRUE(audio.IsPlaying(bgm));
  // Music silenced; the effect keeps its level (pushing it again is harmless).
  EXPECT_EQ(device->Gain(bgmOnDevice), 0.0f);
  EXPECT_FLOAT_EQ(device->Gain(sfxOnDevice), 1.0f);
  EXPECT_TRUE(audio.IsPlaying(sfx));

  audio.mixer().SetFloat("MusicVol", 0.0f);
  device->ClearEvents();
  audio.Update(0.01);
  EXPECT_FLOAT_EQ(device->Gain(bgmOnDevice), 0.5f);
  EXPECT_FALSE(device->events().empty());

  device->ClearEvents();
  audio.Update(0.01);  // nothing changed: nothing pushed
  EXPECT_TRUE(device->events().empty());
}

TEST_F(AudioSystemTest, FinishedOneShotsAreForgottenAndPositionalOnesArePlaced) {
  const auto once = audio.PlayAt(click, MixerGroup::SFX, 1.0f, {3.0f, 0.0f, -4.0f});
  const auto held = audio.Play(music, MixerGroup::Music, 1.0f, 1.0f, true);
  ASSERT_NE(once, engine::kNoVoice);
  const auto& start = device->events()[0];
  EXPECT_TRUE(start.positional);
  EXPECT_FALSE(start.loop);
  EXPECT_FLOAT_EQ(start.position.z, -4.0f);

  // 1.5 seconds is past the end of the one-second click, while the looping music goes on.
  audio.Update(1.5);
  EXPECT_FALSE(audio.IsPlaying(once));
  EXPECT_TRUE(audio.IsPlaying(held));
  EXPECT_EQ(audio.VoiceCount(), 1u);
  audio.Stop(once);  // already over: ignored
  // The last event is still the voice's end, so stopping a finished voice sent nothing more to the
  // device.
  EXPECT_EQ(device->events().back().kind, Kind::End);
}

TEST_F(AudioSystemTest, PausedVoiceIsKeptButNotPlaying) {
  const auto id = audio.Play(click, MixerGroup::SFX);
  audio.Pause(id, true);
  // Ten seconds would finish the one-second click many times over if paused time counted.
  audio.Update(10.0);
  EXPECT_FALSE(audio.IsPlaying(id));
  EXPECT_TRUE(audio.IsAlive(id));
  audio.Pause(id, false);
  EXPECT_TRUE(audio.IsPlaying(id));
}

TEST_F(AudioSystemTest, BackendSwapDropsOldVoicesAndTheirIds) {
  const auto old = audio.Play(music, MixerGroup::Music, 1.0f, 1.0f, true);
  EXPECT_EQ(device->events().back().kind, Kind::Start);

  auto replacement = std::make_unique<NullAudioBackend>();
  // After the swap the fixture's device pointer dangles, so this test looks only at the new device
  // from there on.
  NullAudioBackend* fresh = replacement.get();
  audio.SetBackend(std::move(replacement));  // the old device is freed here
  EXPECT_EQ(audio.VoiceCount(), 0u);
  EXPECT_FALSE(audio.IsPlaying(old));

  // The new device hands out its own ids from 1 again; the old id must not reach them.
  const auto now = audio.Play(click, MixerGroup::SFX, 1.0f, 1.0f, true);
  EXPECT_NE(now, old);
  audio.Stop(old);
  audio.SetVolume(old, 0.0f);
  EXPECT_TRUE(audio.IsPlaying(now));
  // The single event is the start of the new voice: Stop and SetVolume with the old id pushed
  // nothing.
  EXPECT_EQ(fresh->events().size(), 1u);
}

TEST_F(AudioSystemTest, NullBackendArgumentFallsBackToHeadless) {
  audio.SetBackend(nullptr);
  EXPECT_EQ(audio.backend().Name(), "null");
  EXPECT_NE(audio.Play(click, MixerGroup::SFX), engine::kNoVoice);
}

}  // namespace

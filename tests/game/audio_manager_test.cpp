// The audio manager of the menu scene, heard through the headless sound device: the sound
// switch, named lookups, the saved mixer levels and the music cross-fade.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/services/Preferences.h"
#include "game/data/SaveFormat.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/AudioProvider.h"

namespace game_test {
namespace {

using Kind = engine::NullAudioBackend::Event::Kind;

// Every sample has the same value, since the tests look at the clip's name and length and not at
// its sound. The sample count follows from the clip's own default rate.
engine::AudioClip Tone(const std::string& name, double seconds = 0.05) {
  engine::AudioClip clip;
  clip.name = name;
  clip.samples.assign(static_cast<size_t>(clip.sampleRate * seconds), 1000);
  return clip;
}

// Tests act through audio() and then read what the headless device recorded. The device's events
// pile up, so a test clears them just before the calls it wants to judge. audio() dereferences the
// manager's Instance, so StartGame must come first.
class AudioManagerTest : public GameFixture {
 protected:
  game::AudioManager& audio() { return *game::AudioManager::Instance; }
  engine::NullAudioBackend& device() {
    // A cast to a reference throws std::bad_cast if the engine runs on another backend, so the
    // test fails there instead of reading the wrong object.
    return dynamic_cast<engine::NullAudioBackend&>(run().engine().audio().backend());
  }
  // Names of the clips started since the events were last cleared.
  std::vector<std::string> Started() {
    // Keeps start order and repeats, so tests can compare whole sequences and counts.
    std::vector<std::string> out;
    for (const auto& e : device().events())
      if (e.kind == Kind::Start) out.push_back(e.clip);
    return out;
  }
  // Clips outlive the run that plays them (the fixture's members go after TearDown).
  engine::AudioClip a_ = Tone("A"), b_ = Tone("B"), c_ = Tone("C"), track_ = Tone("Track", 30);
};

TEST_F(AudioManagerTest, WithTheSwitchOffNothingPlaysButMusicStillPauses) {
  StartGame();
  device().ClearEvents();  // the dashboard started the menu music as it opened
  // Shows that music does start while the switch is on, so the silence below is the switch's
  // doing.
  audio().PlayMusic();
  run().Frames(1);
  ASSERT_EQ(Started(), std::vector<std::string>{"MenuMusic"});

  audio().SaveSettings(false);
  // Cleared after the switch is thrown, so the one Pause counted below comes from the calls that
  // follow and not from SaveSettings.
  device().ClearEvents();
  const float volume = audio().audioSourceBG->volume();
  audio().Play2Dsound("ButtonClick");
  audio().Play3Dsound("ButtonClick", {1, 2, 3});
  audio().Play3Dsound(a_, {1, 2, 3});
  audio().PlayMusic();
  audio().ChangeMusic(track_, 0.2f);
  audio().ChangeMusic("MenuMusic", 0.2f);
  audio().StopMusic();
  // Long enough for a 0.2 s fade to show itself: at 60 frames a second it would be over after
  // about 15 frames.
  run().Frames(60);

  EXPECT_TRUE(Started().empty());
  EXPECT_EQ(std::count_if(device().events().begin(), device().events().end(),
                          [](const auto& e) { return e.kind == Kind::Pause; }),
            1);
  EXPECT_FALSE(audio().audioSourceBG->isPlaying());
  EXPECT_EQ(audio().audioSourceBG->volume(), volume) << "no cross-fade ran";
  EXPECT_EQ(audio().audioSourceBG->clip->name, "MenuMusic");
}

TEST_F(AudioManagerTest, NamesPickTheFirstEntryAndEveryClipOfIt) {
  StartGame();
  game::AudioProvider& library = *audio().audioProvider;
  // "Click" is listed twice on purpose: the first entry must win, so clip C may never be heard
  // under that name.
  library.SoundLibraries = {{"Crash", {&a_, &b_, &c_}}, {"Click", {&b_}}, {"Click", {&c_}}};
  device().ClearEvents();

  audio().Play2Dsound("NoSuchSound");
  audio().Play3Dsound("NoSuchSound", {0, 0, 0});
  audio().ChangeMusic("NoSuchTrack", 0.2f);
  run().Frames(2);
  EXPECT_TRUE(Started().empty());

  // No frame runs between these calls and the check, so each sound must reach the device within
  // the call itself.
  for (int i = 0; i < 40; ++i) audio().Play2Dsound("Click");
  EXPECT_EQ(Started(), std::vector<std::string>(40, "B"));

  device().ClearEvents();
  std::map<std::string, int> seen;
  // An even pick among three clips gives each about 30 of the 90 plays. Asking for at least 10
  // leaves wide room for chance.
  for (int i = 0; i < 90; ++i) {
    audio().Play2Dsound("Crash");
    run().Frames(1);
  }
  for (const std::string& name : Started()) ++seen[name];
  // Needed beside the loop below, which cannot notice a clip that never played because such a clip
  // has no entry in the map.
  EXPECT_EQ(seen.size(), 3u);
  for (const auto& [name, count] : seen) EXPECT_GE(count, 10) << name;
}

TEST_F(AudioManagerTest, SavedLevelsReachTheMixerOnTheFirstFrame) {
  game::MainDataModel saved;
  saved.settingsData.musicPercent = -12.5f;
  saved.settingsData.soundPercent = -80.0f;
  // Must be written before StartGame, so that the levels are there when the game loads its save.
  WriteDataFile(SavePath(), game::ToSaveText(saved));
  StartGame();
  // Start values that match neither expected level, so a lookup that wrote nothing would show.
  float music = 1, sfx = 1;
  ASSERT_TRUE(run().engine().audio().mixer().GetFloat("MusicVol", music));
  ASSERT_TRUE(run().engine().audio().mixer().GetFloat("SFXVol", sfx));
  EXPECT_EQ(music, -12.5f);
  EXPECT_EQ(sfx, -80.0f);
}

TEST_F(AudioManagerTest, TheSwitchIsStoredAndAnnounced) {
  StartGame();
  std::vector<bool> announced;
  // Only its address matters: it is the key under which the handler is added and later removed.
  int owner = 0;
  game::AudioManager::AudioStatus.Add(&owner, [&](bool on) { announced.push_back(on); });
  audio().SaveSettings(false);
  EXPECT_EQ(run().engine().preferences().GetString("Audio"), "OFF");
  EXPECT_FALSE(audio().isAudioOn);
  audio().SaveSettings(true);
  EXPECT_EQ(run().engine().preferences().GetString("Audio"), "ON");
  EXPECT_TRUE(audio().isAudioOn);
  // AudioStatus is shared by the whole class and outlives this test, while the handler refers to
  // the local `announced`. Left in place, it would write to a dead vector at the next
  // announcement.
  game::AudioManager::AudioStatus.Remove(&owner);
  EXPECT_EQ(announced, (std::vector<bool>{false, true}));
}

// The fade runs to 0.6 of its time out and 0.6 in, so it ends near 0.24 then 0.36.
TEST_F(AudioManagerTest, CrossFadeSwitchesTracksAndEndsNearItsTwoLevels) {
  for (float fadeTime : {0.5f, 1.0f, 2.0f}) {
    SCOPED_TRACE(fadeTime);
    StartGame();
    engine::AudioSource& music = *audio().audioSourceBG;
    audio().PlayMusic();
    run().Frames(1);
    device().ClearEvents();

    audio().ChangeMusic(track_, fadeTime);
    float lowest = 1, last = music.volume();
    int switchedAt = -1, settledAt = 0;
    // Watches twice the nominal fade time. For 0.5 s that is 60 frames, while the fade should end
    // near frame 36, so the rest shows that the volume then stays put.
    for (int frame = 1; frame <= static_cast<int>(2.0f * fadeTime * 60); ++frame) {
      const float before = music.volume();
      run().Frames(1);
      // The swap is noticed only after the frame that made it, so `before` holds the old track's
      // last volume. The test on switchedAt records the first swap only.
      if (switchedAt < 0 && music.clip == &track_) {
        switchedAt = frame;
        lowest = before;
      }
      // Ends up as the last frame in which the volume still moved.
      if (music.volume() != last) settledAt = frame;
      last = music.volume();
    }
    EXPECT_EQ(Started(), std::vector<std::string>{"Track"});
    EXPECT_NEAR(lowest, 0.24f, 0.015f);
    EXPECT_NEAR(last, 0.36f, 0.015f);
    // For a fade time of 0.5 s the swap is due at 0.3 s, frame 18, give or take two frames. The
    // volume should settle at 0.6 s, frame 36, give or take three.
    EXPECT_NEAR(switchedAt / 60.0, 0.6 * fadeTime, 2.0 / 60);
    EXPECT_NEAR(settledAt / 60.0, 1.2 * fadeTime, 3.0 / 60);
    // The track lasts 30 s and the longest watch is 4 s, so it cannot have run out by itself.
    EXPECT_TRUE(music.isPlaying());
  }
}

}  // namespace
}  // namespace game_test

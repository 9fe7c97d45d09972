// Mixer parameters in decibels and the group gains they give.
#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/AudioMixer.h"

namespace {

using engine::AudioMixer;
using engine::MixerGroup;

// Both parameters get the same level on a fresh mixer for each row, so one table checks the
// conversion for both groups.
TEST(AudioMixer, DecibelsMapToLinearGain) {
  struct Case {
    float dB;
    float gain;
  };
  // Gain is 10 to the power dB / 20: -20 gives 0.1 and 6.0206 gives 2. The rows at -79.9 and -80
  // sit on either side of the floor, where a small but real gain drops to zero.
  const Case cases[] = {
      {0.0f, 1.0f},    {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {-79.9f, 1.0116e-4f},
      {-80.0f, 0.0f},  {-200.0f, 0.0f},  {6.0206f, 2.0f}, {60.0f, 10.0f},  // capped at +20 dB
  };
  for (const Case& c : cases) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.SetFloat("MusicVol", c.dB));
    ASSERT_TRUE(mixer.SetFloat("SFXVol", c.dB));
    // The tolerance is a thousandth of the expected gain, so 1.0116e-4 is held as tightly as 10.
    // The extra 1e-9 leaves a sliver of room where the gain is 0, which is why exact silence has
    // its own check after the loop.
    EXPECT_NEAR(mixer.GroupGain(MixerGroup::Music), c.gain, c.gain * 1e-3f + 1e-9f) << c.dB;
    EXPECT_NEAR(mixer.GroupGain(MixerGroup::SFX), c.gain, c.gain * 1e-3f + 1e-9f) << c.dB;
  }
  // Silence must be exact, not merely tiny, so a muted mix is truly off.
  EXPECT_EQ(AudioMixer::DecibelsToGain(-80.0f), 0.0f);
}

TEST(AudioMixer, ParametersDefaultToFullLevelAndDriveTheirOwnGroupOnly) {
  AudioMixer mixer;
  // Starts away from the expected 0, so a first read that returned true without writing would
  // fail.
  float value = -1.0f;
  ASSERT_TRUE(mixer.GetFloat("MusicVol", value));
  EXPECT_EQ(value, 0.0f);
  ASSERT_TRUE(mixer.GetFloat("SFXVol", value));
  EXPECT_EQ(value, 0.0f);

  ASSERT_TRUE(mixer.SetFloat("MusicVol", -80.0f));
  EXPECT_EQ(mixer.GroupGain(MixerGroup::Music), 0.0f);
  EXPECT_EQ(mixer.GroupGain(MixerGroup::SFX), 1.0f);
  ASSERT_TRUE(mixer.GetFloat("MusicVol", value));
  EXPECT_EQ(value, -80.0f);  // read back as set, not as the gain
}

TEST(AudioMixer, RefusesUnknownNamesAndNonNumbers) {
  AudioMixer mixer;
  const auto before = mixer.Revision();
  // A marker value: a refused read must leave the caller's variable as it was.
  float value = 7.0f;
  EXPECT_FALSE(mixer.SetFloat("MasterVol", -10.0f));
  EXPECT_FALSE(mixer.SetFloat("musicvol", -10.0f));  // names are case-sensitive
  EXPECT_FALSE(mixer.SetFloat("", -10.0f));
  EXPECT_FALSE(mixer.GetFloat("Volume", value));
  EXPECT_EQ(value, 7.0f);
  // The name is valid here, so the value alone causes the refusal. The unit gain and unchanged
  // revision below show that nothing was stored first.
  EXPECT_FALSE(mixer.SetFloat("SFXVol", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FALSE(mixer.SetFloat("SFXVol", std::numeric_limits<float>::infinity()));
  EXPECT_EQ(mixer.GroupGain(MixerGroup::SFX), 1.0f);
  EXPECT_EQ(mixer.Revision(), before);
}

TEST(AudioMixer, RevisionCountsRealChangesOnly) {
  AudioMixer mixer;
  const auto start = mixer.Revision();
  mixer.SetFloat("SFXVol", 0.0f);  // same as default
  EXPECT_EQ(mixer.Revision(), start);
  mixer.SetFloat("SFXVol", -3.0f);
  // One step for the move from 0 to -3; setting -3 again adds none.
  EXPECT_EQ(mixer.Revision(), start + 1);
  mixer.SetFloat("SFXVol", -3.0f);
  EXPECT_EQ(mixer.Revision(), start + 1);
}

}  // namespace

// The synthesized sound bank: names, formats, lengths, levels, seamless loops and repeatability.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/SoundBank.h"

namespace {

using engine::AudioClip;

struct ClipCase {
  const char* name;
  double minSeconds;
  double maxSeconds;
  bool loops;  // played as a loop: the seam must join, there are no fades
};

const ClipCase kClips[] = {
    {"ButtonClick", 0.03, 0.05, false}, {"EngineStart", 1.4, 1.8, false},
    {"BusCrash", 0.8, 1.0, false},      {"Horn", 0.6, 1.0, true},
    {"IndicatorTick", 0.02, 0.04, false}, {"EngineLoop", 0.9, 1.1, true},
    {"MenuMusic", 16.0, 24.0, true},
};

constexpr int kFullScale = 32767;

int Peak(const AudioClip& clip) {
  int peak = 0;
  for (std::int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// Longest run of neighbouring samples pinned at full scale: the mark of clipping.
int LongestPinnedRun(const AudioClip& clip) {
  int run = 0;
  int longest = 0;
  for (std::int16_t s : clip.samples) {
    run = std::abs(static_cast<int>(s)) >= kFullScale ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

// Root-mean-square of the step between neighbouring samples: how far the wave normally moves.
double TypicalStep(const AudioClip& clip) {
  double sum = 0.0;
  for (std::size_t i = 1; i < clip.samples.size(); ++i) {
    const double d = clip.samples[i] - clip.samples[i - 1];
    sum += d * d;
  }
  return std::sqrt(sum / static_cast<double>(clip.samples.size() - 1));
}

double Mean(const AudioClip& clip) {
  double sum = 0.0;
  for (std::int16_t s : clip.samples) sum += s;
  return sum / static_cast<double>(clip.samples.size());
}

TEST(SoundBank, EveryClipIsNamedMonoPcmOfTheRightLengthAndLevel) {
  const content::SoundBank& bank = content::Sounds();
  for (const ClipCase& c : kClips) {
    SCOPED_TRACE(c.name);
    const AudioClip* clip = bank.Find(c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, c.name);
    EXPECT_EQ(clip->sampleRate, 44100);
    EXPECT_EQ(clip->channels, 1);
    ASSERT_FALSE(clip->samples.empty());
    EXPECT_GE(clip->Duration(), c.minSeconds);
    EXPECT_LE(clip->Duration(), c.maxSeconds);
    // Loud enough to hear, with headroom, never clipped, centred on zero.
    EXPECT_GT(Peak(*clip), kFullScale / 3);
    EXPECT_LT(Peak(*clip), kFullScale);
    EXPECT_LE(LongestPinnedRun(*clip), 1);
    EXPECT_LT(std::abs(Mean(*clip)), 0.01 * kFullScale);
  }
  EXPECT_EQ(bank.Find("Honk"), nullptr);
}

TEST(SoundBank, MembersHoldTheClipsTheirNamesSay) {
  const content::SoundBank& bank = content::Sounds();
  EXPECT_EQ(bank.buttonClick.name, "ButtonClick");
  EXPECT_EQ(bank.engineStart.name, "EngineStart");
  EXPECT_EQ(bank.busCrash.name, "BusCrash");
  EXPECT_EQ(bank.horn.name, "Horn");
  EXPECT_EQ(bank.indicatorTick.name, "IndicatorTick");
  EXPECT_EQ(bank.engineLoop.name, "EngineLoop");
  EXPECT_EQ(bank.menuMusic.name, "MenuMusic");
}

TEST(SoundBank, ClipsStartQuietlyAndLoopsJoinAtTheSeam) {
  const content::SoundBank& bank = content::Sounds();
  const int quiet = kFullScale / 50;  // 2 % of full scale: no audible click from silence
  for (const ClipCase& c : kClips) {
    SCOPED_TRACE(c.name);
    const AudioClip& clip = *bank.Find(c.name);
    const int first = clip.samples.front();
    const int last = clip.samples.back();
    EXPECT_LE(std::abs(first), quiet);
    if (c.loops) {
      // Going from the last sample back to the first is no bigger a step than the wave takes anyway.
      EXPECT_LE(std::abs(last - first), TypicalStep(clip));
    } else {
      EXPECT_LE(std::abs(last), quiet);
    }
  }
}

TEST(SoundBank, BuildsAreIdenticalAndTheSharedBankIsBuiltOnce) {
  const content::SoundBank fresh = content::BuildSoundBank();
  const content::SoundBank& shared = content::Sounds();
  EXPECT_EQ(&shared, &content::Sounds());
  const auto freshClips = fresh.All();
  const auto sharedClips = shared.All();
  for (std::size_t i = 0; i < freshClips.size(); ++i) {
    SCOPED_TRACE(freshClips[i]->name);
    EXPECT_EQ(freshClips[i]->samples, sharedClips[i]->samples);
  }
}

}  // namespace

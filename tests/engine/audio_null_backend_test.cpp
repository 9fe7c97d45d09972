// The headless sound device: play positions, ends of one-shots, loops and the event record.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/NullAudioBackend.h"

namespace {

using engine::AudioClip;
using engine::NullAudioBackend;
using engine::VoiceParams;
using engine::VoiceState;
using Kind = engine::NullAudioBackend::Event::Kind;

// One second of silence at 1 kHz: round numbers make positions easy to read.
AudioClip SecondClip(const char* name = "Tone") {
  AudioClip clip;
  clip.name = name;
  clip.sampleRate = 1000;
  clip.samples.assign(1000, 0);
  return clip;
}

VoiceParams WithPitch(float pitch, bool loop = false) {
  VoiceParams params;
  params.pitch = pitch;
  params.loop = loop;
  return params;
}

// Reduces the record to its kinds, so one comparison checks the whole sequence and a missing,
// extra or misplaced event fails.
std::vector<Kind> Kinds(const NullAudioBackend& backend) {
  std::vector<Kind> kinds;
  for (const auto& event : backend.events()) kinds.push_back(event.kind);
  return kinds;
}

TEST(NullAudioBackend, OneShotEndsWhenItsDurationIsUsedUpAtItsPitch) {
  const AudioClip clip = SecondClip();
  struct Case {
    float pitch;
    double endsAfter;
  };
  // The three updates add up to 50%, 99% and 101% of the playing time. The end is crossed with
  // room on both sides, so rounding cannot decide the result.
  for (const Case c : {Case{1.0f, 1.0}, Case{2.0f, 0.5}, Case{0.5f, 2.0}}) {
    NullAudioBackend backend;
    const auto id = backend.Start(clip, WithPitch(c.pitch));
    backend.Update(c.endsAfter * 0.5);
    // Position counts seconds of clip, not of elapsed time: at pitch 2, 0.25 s of updates reaches
    // 0.5. The product is 0.5 in all three cases.
    EXPECT_NEAR(backend.Position(id), 0.5 * c.endsAfter * c.pitch, 1e-9) << c.pitch;
    backend.Update(c.endsAfter * 0.49);
    EXPECT_TRUE(backend.IsPlaying(id)) << c.pitch;
    backend.Update(c.endsAfter * 0.02);
    EXPECT_FALSE(backend.IsPlaying(id)) << c.pitch;
    // The update that passes the end also drops the voice, with no Stop call, and the record shows
    // End rather than Stop.
    EXPECT_EQ(backend.VoiceCount(), 0u);
    EXPECT_EQ(Kinds(backend), (std::vector<Kind>{Kind::Start, Kind::End}));
  }
}

TEST(NullAudioBackend, LoopingVoiceWrapsAndNeverEnds) {
  const AudioClip clip = SecondClip();
  NullAudioBackend backend;
  const auto id = backend.Start(clip, WithPitch(1.5f, true));
  // 999 steps of 0.1 s at pitch 1.5 cover 149.85 s, which wraps to 0.85 in a one-second clip. The
  // tolerance is wider than elsewhere because 0.1 is not exact in binary and the error builds up
  // over the steps.
  for (int i = 0; i < 999; ++i) backend.Update(0.1);
  EXPECT_TRUE(backend.IsPlaying(id));
  EXPECT_NEAR(backend.Position(id), 0.85, 1e-6);  // 149.85 s of clip played
  // Adds 0.3 s of clip: 0.85 becomes 1.15 and wraps to 0.15. The overshoot is carried over;
  // restarting at 0 would lose it.
  backend.Update(0.2);
  EXPECT_NEAR(backend.Position(id), 0.15, 1e-6);
  EXPECT_EQ(backend.events().size(), 1u);  // no End, ever
}

TEST(NullAudioBackend, PausedVoiceHoldsItsPlace) {
  const AudioClip clip = SecondClip();
  NullAudioBackend backend;
  const auto id = backend.Start(clip, WithPitch(1.0f));
  backend.Update(0.25);
  backend.SetPaused(id, true);
  // Longer than the 0.75 s left in the clip, so a voice that still advanced would have ended here.
  backend.Update(5.0);
  EXPECT_EQ(backend.State(id), VoiceState::Paused);
  // IsPlaying is false for paused and ended voices alike; State is what tells them apart.
  EXPECT_FALSE(backend.IsPlaying(id));
  EXPECT_NEAR(backend.Position(id), 0.25, 1e-9);
  backend.SetPaused(id, false);
  // Resumes from the held 0.25, so half a second more gives 0.75.
  backend.Update(0.5);
  EXPECT_TRUE(backend.IsPlaying(id));
  EXPECT_NEAR(backend.Position(id), 0.75, 1e-9);
}

TEST(NullAudioBackend, RecordsEveryRequestInOrderWithTheVoiceState) {
  const AudioClip horn = SecondClip("Horn");
  NullAudioBackend backend;
  VoiceParams params = WithPitch(1.0f, true);
  params.gain = 0.8f;
  const auto id = backend.Start(horn, params);
  backend.SetGain(id, 0.4f);
  backend.SetPitch(id, 1.25f);
  backend.SetPaused(id, true);
  backend.SetPaused(id, true);  // already paused: nothing happens
  backend.SetPaused(id, false);
  backend.Stop(id);
  backend.Stop(id);  // already gone: ignored
  backend.SetGain(id, 1.0f);

  // Nine calls leave six events: the second pause, the second stop and the gain set after the stop
  // add nothing.
  EXPECT_EQ(Kinds(backend), (std::vector<Kind>{Kind::Start, Kind::Gain, Kind::Pitch, Kind::Pause,
                                               Kind::Resume, Kind::Stop}));
  const auto& events = backend.events();
  EXPECT_EQ(events[0].clip, "Horn");
  EXPECT_FLOAT_EQ(events[0].gain, 0.8f);
  EXPECT_TRUE(events[0].loop);
  EXPECT_FLOAT_EQ(events[1].gain, 0.4f);
  EXPECT_FLOAT_EQ(events[2].pitch, 1.25f);
  // Events carry the voice's levels at that moment, so Stop still reports the gain and pitch set
  // by the earlier calls.
  EXPECT_FLOAT_EQ(events[5].gain, 0.4f);
  EXPECT_FLOAT_EQ(events[5].pitch, 1.25f);
  for (const auto& event : events) EXPECT_EQ(event.voice, id);
}

TEST(NullAudioBackend, EmptyClipPlaysNothingAndReleaseStopsItsVoices) {
  NullAudioBackend backend;
  const AudioClip empty;
  // A clip without samples gets no voice id and leaves no Start event.
  EXPECT_EQ(backend.Start(empty, VoiceParams{}), engine::kNoVoice);
  EXPECT_TRUE(backend.events().empty());

  const AudioClip a = SecondClip("A");
  const AudioClip b = SecondClip("B");
  // One looping and one single-play voice share a clip, so the release has to find both, while the
  // voice on the other clip plays on.
  const auto a1 = backend.Start(a, WithPitch(1.0f, true));
  const auto a2 = backend.Start(a, WithPitch(1.0f));
  const auto b1 = backend.Start(b, WithPitch(1.0f, true));
  EXPECT_NE(a1, a2);
  backend.ReleaseClip(a);
  EXPECT_FALSE(backend.IsPlaying(a1));
  EXPECT_FALSE(backend.IsPlaying(a2));
  EXPECT_TRUE(backend.IsPlaying(b1));
}

}  // namespace

namespace {

// A headless run records sound for hours: only the latest events are kept.
TEST(NullAudioBackend, TheRecordKeepsOnlyTheLatestEvents) {
  const AudioClip clip = SecondClip();
  NullAudioBackend backend;
  const auto id = backend.Start(clip, WithPitch(1.0f, true));
  // Each gain is different, so the value alone tells which events were kept; floats hold whole
  // numbers of this size exactly.
  for (int i = 1; i <= 10000; ++i) backend.SetGain(id, static_cast<float>(i));
  EXPECT_EQ(backend.events().size(), NullAudioBackend::kDefaultEventWindow);
  EXPECT_EQ(backend.events().back().gain, 10000.0f);

  // Shrinking the window trims the record at once from the oldest end, leaving gains 9998, 9999
  // and 10000.
  backend.SetEventWindow(3);
  EXPECT_EQ(backend.events().size(), 3u);
  EXPECT_EQ(backend.events().front().gain, 9998.0f);
  // The record is already full at three, so Stop pushes out 9998 and two gains remain before it.
  backend.Stop(id);
  EXPECT_EQ(Kinds(backend), (std::vector<Kind>{Kind::Gain, Kind::Gain, Kind::Stop}));
}

}  // namespace

// The OpenAL sound device on OpenAL Soft's null driver (no sound card
// needed): voices start, pause, change gain and pitch, stop, and one-shots
// end by themselves in real time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <chrono>
#include <thread>

#include "app/desktop/OpenALBackend.h"

namespace {

using engine::VoiceState;

// Every sample is the constant 1000, since these tests look at voice states and not at the sound.
// The length is cut to whole samples: 0.05 s at 22050 Hz is 1102.5, so 1102 samples.
engine::AudioClip Tone(const char* name, double seconds) {
  engine::AudioClip clip;
  clip.name = name;
  clip.sampleRate = 22050;
  clip.samples.assign(static_cast<size_t>(seconds * clip.sampleRate), 1000);
  return clip;
}

struct OpenALBackendTest : ::testing::Test {
  std::unique_ptr<engine::AudioBackend> backend;
  void SetUp() override {
    // Set before the backend is created, because OpenAL Soft reads its driver list while it starts
    // up; the final 1 replaces a value already in the environment.
    setenv("ALSOFT_DRIVERS", "null", 1);
    std::string error;
    backend = app::CreateOpenALBackend(error);
    // A skip raised in SetUp keeps the test body from running, so no test goes on to use a null
    // backend.
    if (!backend) GTEST_SKIP() << "no OpenAL: " << error;
  }
};

TEST_F(OpenALBackendTest, AVoiceStartsPausesResumesAndStops) {
  const engine::AudioClip clip = Tone("engine", 2.0);
  const engine::VoiceId voice = backend->Start(clip, {.gain = 0.5f, .loop = true});
  ASSERT_NE(voice, engine::kNoVoice);
  EXPECT_EQ(backend->State(voice), VoiceState::Playing);
  EXPECT_NE(backend->Name().find("OpenAL"), std::string::npos) << backend->Name();

  // A pitch of zero or below would be refused by OpenAL; the voice keeps playing, slowest.
  backend->SetPitch(voice, 0.0f);
  backend->SetPitch(voice, 1.7f);
  // Silence is not an end: with gain 0 the voice must still count as playing, so that it can be
  // turned up again.
  backend->SetGain(voice, 0.0f);
  EXPECT_EQ(backend->State(voice), VoiceState::Playing);

  backend->SetPaused(voice, true);
  EXPECT_EQ(backend->State(voice), VoiceState::Paused);
  backend->Update(0.1);
  EXPECT_EQ(backend->State(voice), VoiceState::Paused) << "a paused voice is not reaped";
  backend->SetPaused(voice, false);
  EXPECT_EQ(backend->State(voice), VoiceState::Playing);

  backend->Stop(voice);
  EXPECT_EQ(backend->State(voice), VoiceState::Stopped);
  backend->Stop(voice);  // twice, or an unknown id, is ignored
  backend->SetGain(12345, 1.0f);
  // An id that was never handed out reads the same as a voice that has ended, so callers may keep
  // old ids and ask about them.
  EXPECT_EQ(backend->State(12345), VoiceState::Stopped);
}

TEST_F(OpenALBackendTest, NothingPlaysFromAnEmptyOrMalformedClip) {
  engine::AudioClip empty;
  EXPECT_EQ(backend->Start(empty, {}), engine::kNoVoice);
  engine::AudioClip odd = Tone("odd", 0.1);
  // The samples themselves are fine here, which leaves the channel count as the only ground for
  // refusing the clip.
  odd.channels = 3;
  EXPECT_EQ(backend->Start(odd, {}), engine::kNoVoice);
}

TEST_F(OpenALBackendTest, AOneShotEndsAfterItsDurationAndALoopDoesNot) {
  const engine::AudioClip shot = Tone("tick", 0.05);
  const engine::AudioClip loop = Tone("idle", 0.05);
  // With the listener at the origin, this position is 5 units away (3-4-5 triangle), well inside
  // the maxDistance of 50.
  const engine::VoiceId once = backend->Start(shot, {.positional = true, .position = {3, 0, 4}, .maxDistance = 50});
  const engine::VoiceId looping = backend->Start(loop, {.loop = true});
  ASSERT_NE(once, engine::kNoVoice);
  backend->SetListener({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
  // The clip plays in real time, so the test polls the wall clock; the 3 s limit, far above the
  // 0.05 s clip, makes a voice that never ends fail the test instead of hanging it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (backend->State(once) != VoiceState::Stopped && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    backend->Update(0.01);
  }
  EXPECT_EQ(backend->State(once), VoiceState::Stopped);
  EXPECT_EQ(backend->State(looping), VoiceState::Playing);
}

TEST_F(OpenALBackendTest, ReleasingAClipStopsOnlyItsVoicesAndItCanPlayAgain) {
  const engine::AudioClip horn = Tone("horn", 1.0);
  const engine::AudioClip tick = Tone("tick", 1.0);
  const engine::VoiceId a = backend->Start(horn, {.loop = true});
  const engine::VoiceId b = backend->Start(horn, {});
  const engine::VoiceId c = backend->Start(tick, {.loop = true});
  // Tick has the same length and samples as horn, so stopping voices by matching sound data would
  // wrongly end c as well. The one-shot b has most of its second left, so its Stopped state comes
  // from the release.
  backend->ReleaseClip(horn);
  EXPECT_EQ(backend->State(a), VoiceState::Stopped);
  EXPECT_EQ(backend->State(b), VoiceState::Stopped);
  EXPECT_EQ(backend->State(c), VoiceState::Playing);
  const engine::VoiceId again = backend->Start(horn, {});
  EXPECT_EQ(backend->State(again), VoiceState::Playing);
  // A new voice must not take over the id of the stopped one, or code still holding a would
  // control the new sound.
  EXPECT_NE(again, a);
}

}  // namespace

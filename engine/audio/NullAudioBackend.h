// The headless sound device: plays nothing but keeps each voice's play
// position in step with Update and records the latest requests, for tests and
// machines without a sound card.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
 public:
  // One recorded request or happening, in the order they came.
  struct Event {
    enum class Kind { Start, Stop, Pause, Resume, Gain, Pitch, End };
    Kind kind = Kind::Start;
    VoiceId voice = kNoVoice;
    std::string clip;  // name of the clip the voice plays
    float gain = 1.0f;   // the voice's gain after the event
    float pitch = 1.0f;  // the voice's pitch after the event
    bool loop = false;
    bool positional = false;
    AudioVec3 position{};
  };

  VoiceId Start(const AudioClip& clip, const VoiceParams& params) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetGain(VoiceId voice, float gain) override;
  void SetPitch(VoiceId voice, float pitch) override;
  VoiceState State(VoiceId voice) const override;
  void SetListener(AudioVec3 position, AudioVec3 forward, AudioVec3 up) override;
  void Update(double realSeconds) override;
  void ReleaseClip(const AudioClip& clip) override;
  std::string Name() const override { return "null"; }

  // The events since start-up or the last ClearEvents, oldest first; only the latest
  // eventWindow() of them, so a long headless run does not grow.
  const std::deque<Event>& events() const { return events_; }
  // Forgets the recorded events (voices keep playing).
  void ClearEvents() { events_.clear(); }
  // How many of the latest events are kept (at least one); older ones are dropped.
  void SetEventWindow(std::size_t events);
  std::size_t eventWindow() const { return eventWindow_; }
  static constexpr std::size_t kDefaultEventWindow = 4096;
  // Play position of a live voice in seconds into its clip; 0 for unknown voices.
  double Position(VoiceId voice) const;
  // Current gain of a live voice; 0 for unknown voices.
  float Gain(VoiceId voice) const;
  // Current pitch of a live voice; 0 for unknown voices.
  float Pitch(VoiceId voice) const;
  // Number of live (playing or paused) voices.
  std::size_t VoiceCount() const { return voices_.size(); }
  // Listener position as last set.
  AudioVec3 ListenerPosition() const { return listenerPosition_; }

 private:
  struct Voice {
    const AudioClip* clip = nullptr;
    VoiceParams params;
    double frame = 0.0;  // play position in frames
    bool paused = false;
  };

  void Record(Event::Kind kind, VoiceId id, const Voice& voice);

  std::map<VoiceId, Voice> voices_;
  std::deque<Event> events_;
  std::size_t eventWindow_ = kDefaultEventWindow;
  VoiceId nextId_ = 1;
  AudioVec3 listenerPosition_{};
};

}  // namespace engine

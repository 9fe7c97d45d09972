// The sound device seen by the engine: voices that play clips, and a listener.
// Shaped after OpenAL: a voice is a source, a clip becomes one buffer cached by
// the clip's address, so clips must outlive the voices that play them.
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// A position or direction in world units, kept free of any maths library.
struct AudioVec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

// Handle of one playing voice; 0 is never a live voice.
using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

enum class VoiceState { Stopped, Playing, Paused };

// How a voice starts playing.
struct VoiceParams {
  float gain = 1.0f;          // linear, already mixed (volume x group gain)
  float pitch = 1.0f;         // playback speed factor; 2 plays an octave up in half the time
  bool loop = false;          // loops forever until stopped
  bool positional = false;    // true: placed in the world and attenuated by distance
  AudioVec3 position{};       // world position when positional
  float minDistance = 1.0f;   // full level up to this distance (world units)
  float maxDistance = 500.0f; // attenuation stops changing beyond this distance
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Starts a voice playing the clip; kNoVoice when nothing can be played (empty clip, no free source).
  virtual VoiceId Start(const AudioClip& clip, const VoiceParams& params) = 0;
  // Stops a voice for good; unknown or finished voices are ignored.
  virtual void Stop(VoiceId voice) = 0;
  // Pauses or resumes a voice where it is; a paused voice keeps its place.
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  // Changes the linear gain of a live voice.
  virtual void SetGain(VoiceId voice, float gain) = 0;
  // Changes the playback speed factor of a live voice.
  virtual void SetPitch(VoiceId voice, float pitch) = 0;
  // Playing, paused, or stopped (finished, stopped, or never started).
  virtual VoiceState State(VoiceId voice) const = 0;
  // Places the listener (ears) for positional voices.
  virtual void SetListener(AudioVec3 position, AudioVec3 forward, AudioVec3 up) = 0;
  // Advances the device by real seconds; one-shot voices that ran out become stopped.
  virtual void Update(double realSeconds) = 0;
  // Stops every voice playing this clip and drops anything cached for it (call before freeing a clip).
  virtual void ReleaseClip(const AudioClip& clip) = 0;
  // Short device name for the log ("null", "OpenAL Soft ...").
  virtual std::string Name() const = 0;

  // True while the voice is audible: started, not paused, not finished.
  bool IsPlaying(VoiceId voice) const { return State(voice) == VoiceState::Playing; }
};

}  // namespace engine

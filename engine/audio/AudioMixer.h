// The sound mixer: groups "Master", "Music" and "SFX" with levels in decibels,
// changed through the exposed parameters "MusicVol" and "SFXVol".
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/audio/MixerGroup.h"

namespace engine {

class AudioMixer {
 public:
  // At this level or below a group is silent (gain exactly 0).
  static constexpr float kSilentDecibels = -80.0f;
  // Gains are capped at this boost so a stray value cannot blow up the output.
  static constexpr float kMaxDecibels = 20.0f;

  // Sets an exposed parameter in decibels; false (and nothing changes) for an
  // unknown name or a value that is not a finite number.
  bool SetFloat(std::string_view param, float dB);
  // Reads an exposed parameter as last set; false for an unknown name.
  bool GetFloat(std::string_view param, float& out) const;
  // Linear gain of a group including the master level; 0 when silenced.
  float GroupGain(MixerGroup group) const;
  // Grows by one whenever a level actually changes, so voices can be refreshed.
  std::uint64_t Revision() const { return revision_; }

  // Linear gain of a level in decibels: 10^(dB/20), 0 at or below -80 dB.
  static float DecibelsToGain(float dB);

 private:
  // The stored level behind an exposed parameter, or null.
  float* Find(std::string_view param);
  const float* Find(std::string_view param) const;

  float masterDb_ = 0.0f;  // no exposed parameter yet; kept so routing matches the device graph
  float musicDb_ = 0.0f;
  float sfxDb_ = 0.0f;
  std::uint64_t revision_ = 0;
};

}  // namespace engine

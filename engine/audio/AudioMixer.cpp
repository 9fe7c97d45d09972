// Exposed parameters and decibel-to-gain conversion of AudioMixer.
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

float* AudioMixer::Find(std::string_view param) {
  if (param == "MusicVol") return &musicDb_;
  if (param == "SFXVol") return &sfxDb_;
  return nullptr;
}

const float* AudioMixer::Find(std::string_view param) const {
  if (param == "MusicVol") return &musicDb_;
  if (param == "SFXVol") return &sfxDb_;
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view param, float dB) {
  float* level = Find(param);
  // NaN must stop here: it never equals itself, so storing it would raise the revision on every
  // later call.
  if (level == nullptr || !std::isfinite(dB)) return false;
  if (*level != dB) {
    *level = dB;
    ++revision_;
  }
  return true;
}

bool AudioMixer::GetFloat(std::string_view param, float& out) const {
  const float* level = Find(param);
  if (level == nullptr) return false;
  out = *level;
  return true;
}

float AudioMixer::GroupGain(MixerGroup group) const {
  const float groupDb = group == MixerGroup::Music ? musicDb_ : sfxDb_;
  // Multiplying gains adds decibels: -20 dB on both levels gives 0.1 x 0.1 = 0.01, the gain of -40
  // dB.
  return DecibelsToGain(masterDb_) * DecibelsToGain(groupDb);
}

float AudioMixer::DecibelsToGain(float dB) {
  // Written as a negated test so that NaN also ends up silent.
  if (!(dB > kSilentDecibels)) return 0.0f;
  // For example, -20 dB gives 0.1, while 40 dB is capped to 20 and gives 10.
  return std::pow(10.0f, std::min(dB, kMaxDecibels) / 20.0f);
}

}  // namespace engine

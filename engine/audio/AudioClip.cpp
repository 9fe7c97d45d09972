// Length helpers of AudioClip.
#include "engine/audio/AudioClip.h"

namespace engine {

std::size_t AudioClip::FrameCount() const {
  if (channels <= 0) return 0;
  // Integer division drops an incomplete last frame: 5 samples in stereo count as 2 frames, and
  // Duration follows suit.
  return samples.size() / static_cast<std::size_t>(channels);
}

double AudioClip::Duration() const {
  if (sampleRate <= 0) return 0.0;
  return static_cast<double>(FrameCount()) / static_cast<double>(sampleRate);
}

}  // namespace engine

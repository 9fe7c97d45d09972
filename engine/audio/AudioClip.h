// A sound held in memory as 16-bit PCM: what every voice plays and what the
// desktop backend uploads once into a device buffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;             // frames per second
  int channels = 1;                   // 1 = mono, 2 = interleaved stereo
  std::vector<std::int16_t> samples;  // channels * frames values

  // Number of frames (one sample per channel); 0 for a malformed clip.
  std::size_t FrameCount() const;
  // Length in seconds at the clip's own sample rate; 0 for an empty or malformed clip.
  double Duration() const;
};

}  // namespace engine

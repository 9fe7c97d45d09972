// The game's one random source: seedable so that a run with --seed repeats
// exactly, and independent of the standard library's distributions.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  // Starts the sequence from a seed; the same seed gives the same sequence.
  explicit Random(std::uint64_t seed = 0x6275737269646521ull) { Seed(seed); }

  // Restarts the sequence from a seed.
  void Seed(std::uint64_t seed);
  // Whole number in [minInclusive, maxExclusive); returns min when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive]; both ends can come up.
  float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1], both ends included.
  float Value();
  // Raw 64 random bits.
  std::uint64_t Next();

 private:
  std::uint64_t s_[4];
};

}  // namespace engine

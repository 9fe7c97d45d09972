// A fixed ring of frame times and its summary.
#include "app/desktop/inspector/FrameTimeHistory.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// Keeps frame times in a ring that overwrites its oldest entry once full, and works out the
// summary on request. Summary takes one ordered copy, passes it to Percentile for the two
// percentiles, then walks it from the newest end for the frame rate.
constexpr float kFpsWindowMs = 1000.0f;

}  // namespace

// At least one slot, as the ring's size is a divisor in Push and Ordered.
FrameTimeHistory::FrameTimeHistory(size_t capacity) : ring_(std::max<size_t>(capacity, 1), 0.0f) {}

void FrameTimeHistory::Push(float ms) {
  // A NaN would break the sort in Percentile and spoil the sum behind the frame rate.
  if (!std::isfinite(ms) || ms < 0) return;
  ring_[next_] = ms;
  next_ = (next_ + 1) % ring_.size();
  count_ = std::min(count_ + 1, ring_.size());
}

std::vector<float> FrameTimeHistory::Ordered() const {
  std::vector<float> out;
  out.reserve(count_);
  const size_t first = offset();
  for (size_t i = 0; i < count_; ++i) out.push_back(ring_[(first + i) % ring_.size()]);
  return out;
}

FrameTimeSummary FrameTimeHistory::Summary() const {
  FrameTimeSummary s;
  if (count_ == 0) return s;
  const std::vector<float> times = Ordered();
  s.medianMs = Percentile(times, 0.5f);
  s.p99Ms = Percentile(times, 0.99f);
  // Newest frames back to about a second's worth: a rate that follows changes without flickering.
  float sum = 0;
  size_t n = 0;
  // Frames of 20 ms reach 1000 after 50 of them, which gives 50 FPS.
  for (auto it = times.rbegin(); it != times.rend() && sum < kFpsWindowMs; ++it, ++n) sum += *it;
  s.fps = sum > 0 ? static_cast<float>(n) * 1000.0f / sum : 0.0f;
  return s;
}

float Percentile(std::vector<float> values, float fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Four values at 0.5 give position 1.5, halfway between the second and the third.
  const float at = std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(values.size() - 1);
  const size_t below = static_cast<size_t>(std::floor(at));
  const size_t above = std::min(below + 1, values.size() - 1);
  return values[below] + (values[above] - values[below]) * (at - static_cast<float>(below));
}

}  // namespace app

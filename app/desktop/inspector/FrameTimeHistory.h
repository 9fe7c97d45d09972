// The last few hundred frame times and what the frame graph writes beside
// them: the median, the 99th percentile and the current frame rate.
#pragma once

#include <cstddef>
#include <vector>

namespace app {

struct FrameTimeSummary {
  float medianMs = 0;
  float p99Ms = 0;
  float fps = 0;  // over about the last second of frames
};

class FrameTimeHistory {
 public:
  explicit FrameTimeHistory(size_t capacity = 240);

  // Records one frame; a negative or non-finite time is ignored.
  void Push(float ms);
  size_t size() const { return count_; }
  size_t capacity() const { return ring_.size(); }
  // The ring as stored and where its oldest frame sits, the form ImGui's plot takes.
  const float* data() const { return ring_.data(); }
  size_t offset() const { return count_ < ring_.size() ? 0 : next_; }
  // The times oldest first.
  std::vector<float> Ordered() const;
  FrameTimeSummary Summary() const;

 private:
  std::vector<float> ring_;
  size_t next_ = 0;
  size_t count_ = 0;
};

// The value below which a fraction (0..1) of the values lie, interpolating between neighbours; 0 when empty.
float Percentile(std::vector<float> values, float fraction);

}  // namespace app

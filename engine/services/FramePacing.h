// What a game may ask of the platform's frame loop: vertical sync, the
// loop's own frame-rate cap, and holding the main thread until a moment of
// real time (sleep, then spin). Headless runs on a virtual clock hold nothing.
#pragma once

#include <chrono>
#include <thread>

#include "engine/core/Clock.h"

namespace engine {

class FramePacing {
 public:
  virtual ~FramePacing() = default;
  int vSyncCount = 1;         // 0: do not wait for the display's refresh
  int targetFrameRate = 60;   // the platform loop's own cap, frames per second; very high: none

  // Sleeps the main thread for whole milliseconds (nothing headless).
  virtual void Sleep(int /*milliseconds*/) {}
  // Busy-waits until the clock reaches a time (nothing headless).
  virtual void SpinUntil(double /*realTime*/) {}
};

// The desktop's: real sleeps and a spin on the steady clock.
class RealFramePacing final : public FramePacing {
 public:
  explicit RealFramePacing(const Clock& clock) : clock_(clock) {}
  void Sleep(int milliseconds) override {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
  void SpinUntil(double realTime) override {
    while (clock_.Now() < realTime) {
    }
  }

 private:
  const Clock& clock_;
};

}  // namespace engine

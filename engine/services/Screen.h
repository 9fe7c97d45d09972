// Keeping the screen awake during a ride, and a recording version for headless runs.
#pragma once

namespace engine {

class ScreenService {
 public:
  virtual ~ScreenService() = default;
  // Asks the device not to dim or lock the screen while `on`.
  virtual void SetNeverSleep(bool on) = 0;
  // Whether never-sleep is currently asked for.
  virtual bool NeverSleep() const = 0;
};

// Remembers the setting and how often it was changed (tests, headless).
class HeadlessScreen : public ScreenService {
 public:
  // Stores the setting.
  void SetNeverSleep(bool on) override {
    neverSleep_ = on;
    ++setCount_;
  }
  // The last setting.
  bool NeverSleep() const override { return neverSleep_; }
  // How many times SetNeverSleep was called.
  int setCount() const { return setCount_; }

 private:
  bool neverSleep_ = false;
  int setCount_ = 0;
};

}  // namespace engine

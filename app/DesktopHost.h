// The host application on the desktop, standing in for the phone app that
// embeds the game: it writes every call to the log on its own thread, and
// answers the new-player gift request with coins a moment later.
#pragma once

#include <deque>
#include <string>

#include "engine/services/HostApplication.h"
#include "engine/services/HostThread.h"

namespace engine {
class Clock;
class Log;
}  // namespace engine

namespace app {

struct DesktopHostSettings {
  int giftCoins = 500;        // coins credited after "GetFreeCoins"
  double giftDelaySeconds = 2.0;  // on the run's clock, so headless runs repeat exactly
};

class DesktopHost final : public engine::HostApplication {
 public:
  DesktopHost(engine::Log& log, const engine::Clock& clock, DesktopHostSettings settings = {});
  ~DesktopHost() override;

  void Post(engine::HostCall call) override;
  void ShowToast(const std::string& text) override;
  void Update(double now) override;
  // Blocks until every posted call has been handled (orderly shutdown).
  void WaitIdle() { thread_.WaitIdle(); }

 private:
  engine::Log& log_;
  const engine::Clock& clock_;
  DesktopHostSettings settings_;
  std::deque<double> giftsDue_;  // main thread only
  engine::HostThread thread_;
};

}  // namespace app

/*
 * Turns host calls into log lines written on a separate thread, and pays the new-player gifts from
 * a queue of due times that Post fills and Update empties.
 */
#include "app/DesktopHost.h"

#include "engine/core/Clock.h"
#include "engine/services/Log.h"

namespace app {

DesktopHost::DesktopHost(engine::Log& log, const engine::Clock& clock, DesktopHostSettings settings)
    : log_(log), clock_(clock), settings_(settings), thread_([&log](const std::string& error) {
        log.Warning("host: call failed: " + error);
      }) {}

DesktopHost::~DesktopHost() { thread_.WaitIdle(); }

void DesktopHost::Post(engine::HostCall call) {
  // The gift's time is taken here, on the main thread, so it never depends on thread timing.
  if (call.method == "GetFreeCoins") giftsDue_.push_back(clock_.Now() + settings_.giftDelaySeconds);
  std::string text = engine::Describe(call);
  thread_.Post([this, text = std::move(text)] { log_.Info("host: " + text); });
}

void DesktopHost::ShowToast(const std::string& text) {
  thread_.Post([this, text] { log_.Info("host: toast \"" + text + "\""); });
}

void DesktopHost::Update(double now) {
  // The delay is the same for every gift, so due times are queued in order and the front is the
  // earliest. Two gifts that are both due are both paid in this call.
  while (!giftsDue_.empty() && giftsDue_.front() <= now) {
    giftsDue_.pop_front();
    DeliverCallback("AddCoins", std::to_string(settings_.giftCoins));
  }
}

}  // namespace app

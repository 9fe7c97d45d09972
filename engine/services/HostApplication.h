// The native application that embeds the game: named calls to its UI thread, and the
// callbacks by name it sends back.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using HostArg = std::variant<bool, std::int32_t, std::string>;

struct HostCall {
  std::string method;
  std::vector<HostArg> args;
};

// A call as text, e.g. ShowBannerAds(true), SendCoinBalance(250), SendAnalytics("X").
std::string Describe(const HostCall& call);

// Thrown by Post when there is no host activity to post to.
class HostUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class HostApplication {
 public:
  using Callback = std::function<void(const std::string&)>;

  virtual ~HostApplication() = default;

  // Posts `call` to the host's UI thread and returns at once; throws HostUnavailable when
  // there is no host to post to.
  virtual void Post(HostCall call) = 0;
  // Shows a short message over the game.
  virtual void ShowToast(const std::string& text) = 0;
  // Called on the main thread once per frame, before Dispatch, with the clock's time;
  // a host with timed answers delivers them here.
  virtual void Update(double /*now*/) {}

  // Sets the handler the host reaches by `method` (replacing any earlier one).
  void SetCallback(std::string method, Callback callback);
  // Removes the handler of `method`; calls for it still queued are then dropped.
  void RemoveCallback(const std::string& method);
  // Whether `method` has a handler.
  bool HasCallback(const std::string& method) const;
  // Queues a call from the host; safe from any thread, runs nothing itself.
  void DeliverCallback(std::string method, std::string arg);
  // Runs the queued callbacks in arrival order on the calling (main) thread; a call with no
  // handler is dropped. Calls delivered meanwhile wait for the next Dispatch. True if any ran.
  bool Dispatch();

 private:
  mutable std::mutex mutex_;
  std::map<std::string, Callback, std::less<>> callbacks_;
  std::deque<std::pair<std::string, std::string>> queue_;
};

}  // namespace engine

// Event channels: a static list of listeners owned by one class. Listeners
// add themselves when enabled and remove themselves when disabled; a raise
// calls a snapshot of the list in the order added, on the main thread.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace game {

template <class Signature>
class Channel;

template <class R, class... Args>
class Channel<R(Args...)> {
 public:
  using Handler = std::function<R(Args...)>;

  // Adds a listener under an owner key (usually the listening component).
  void Add(const void* owner, Handler handler) { listeners_.emplace_back(owner, std::move(handler)); }
  // Removes every listener of an owner.
  void Remove(const void* owner) {
    std::erase_if(listeners_, [owner](const auto& l) { return l.first == owner; });
  }
  bool HasListeners() const { return !listeners_.empty(); }
  size_t Count() const { return listeners_.size(); }
  void Clear() { listeners_.clear(); }

  // Calls every listener of a snapshot taken now; a result-returning channel
  // answers with its last listener's result (a default value with none).
  R Raise(Args... args) {
    auto snapshot = listeners_;
    if constexpr (std::is_void_v<R>) {
      for (auto& l : snapshot) l.second(args...);
    } else {
      R result{};
      for (auto& l : snapshot) result = l.second(args...);
      return result;
    }
  }

 private:
  std::vector<std::pair<const void*, Handler>> listeners_;
};

}  // namespace game

// Event channels: a static list of listeners owned by one class. Listeners
// add themselves when enabled and remove themselves when disabled; a raise
// calls the listeners in the order added, on the main thread.
//
// A raise allocates nothing (channels are raised every physics step, by
// hundreds of cars). A listener removed during a raise is not called again in
// it, and leaves the list once the outermost raise ends; one added during a
// raise waits for the next raise. Raises may nest.
#pragma once

#include <algorithm>
#include <functional>
#include <type_traits>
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
  void Add(const void* owner, Handler handler) {
    // While raising, the list being walked must not move: newcomers wait aside.
    (raising_ > 0 ? joining_ : listeners_).push_back({owner, std::move(handler), true});
  }
  // Removes every listener of an owner.
  void Remove(const void* owner) {
    std::erase_if(joining_, [owner](const Listener& l) { return l.owner == owner; });
    for (Listener& l : listeners_)
      if (l.owner == owner && l.live) {
        l.live = false;
        ++dead_;
      }
    // Dropped in bulk, not one by one: a scene's teardown removes thousands of listeners.
    if (raising_ == 0 && dead_ * 2 > listeners_.size()) DropDead();
  }
  bool HasListeners() const { return Count() > 0; }
  size_t Count() const { return listeners_.size() - dead_ + joining_.size(); }
  void Clear() {
    joining_.clear();
    if (raising_ == 0) {
      listeners_.clear();
      return;
    }
    for (Listener& l : listeners_)
      if (l.live) {
        l.live = false;
        ++dead_;
      }
  }

  // Calls every listener that was in the list when the raise began and is
  // still in it; a result-returning channel answers with the last one's
  // result (a default value with none).
  R Raise(Args... args) {
    RaiseScope scope(*this);
    const size_t n = listeners_.size();
    if constexpr (std::is_void_v<R>) {
      for (size_t i = 0; i < n; ++i)
        if (listeners_[i].live) listeners_[i].handler(args...);
    } else {
      R result{};
      for (size_t i = 0; i < n; ++i)
        if (listeners_[i].live) result = listeners_[i].handler(args...);
      return result;
    }
  }

 private:
  struct Listener {
    const void* owner;
    Handler handler;
    bool live;
  };

  // Counts the raise in and, when the outermost one ends (even by an
  // exception), drops the removed listeners and lets the newcomers in.
  class RaiseScope {
   public:
    explicit RaiseScope(Channel& c) : c_(c) { ++c_.raising_; }
    ~RaiseScope() {
      if (--c_.raising_ > 0) return;
      if (c_.dead_ > 0) c_.DropDead();
      if (!c_.joining_.empty()) {
        for (Listener& l : c_.joining_) c_.listeners_.push_back(std::move(l));
        c_.joining_.clear();
      }
    }
    RaiseScope(const RaiseScope&) = delete;
    RaiseScope& operator=(const RaiseScope&) = delete;

   private:
    Channel& c_;
  };

  void DropDead() {
    std::erase_if(listeners_, [](const Listener& l) { return !l.live; });
    dead_ = 0;
  }

  std::vector<Listener> listeners_;
  std::vector<Listener> joining_;  // added during a raise
  size_t dead_ = 0;                // removed, still in listeners_ until dropped
  int raising_ = 0;
};

}  // namespace game

// A pressable button: click handlers, an interactable switch, and the
// pressed and disabled looks the painter shows.
#pragma once

#include <functional>
#include <vector>

#include "engine/render/Color.h"
#include "engine/ui/PointerHandler.h"
#include "engine/core/Component.h"

namespace engine {

// A list of handlers run in the order added (button clicks, value changes).
template <class... Args>
class UIEvent {
 public:
  // Adds a handler; returns its id.
  int AddListener(std::function<void(Args...)> fn) {
    handlers_.emplace_back(nextId_, std::move(fn));
    return nextId_++;
  }
  void RemoveListener(int id) { std::erase_if(handlers_, [id](const auto& h) { return h.first == id; }); }
  void RemoveAllListeners() { handlers_.clear(); }
  size_t listenerCount() const { return handlers_.size(); }
  // Runs a snapshot of the handlers.
  void Invoke(Args... args) {
    auto snapshot = handlers_;
    for (auto& [id, fn] : snapshot) fn(args...);
  }

 private:
  std::vector<std::pair<int, std::function<void(Args...)>>> handlers_;
  int nextId_ = 1;
};

class Button : public Component, public PointerHandler {
 public:
  UIEvent<> onClick;
  bool interactable = true;
  bool focusFirst = false;  // keys and pads start on this one of its screen
  Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledTint{0.6f, 0.6f, 0.6f, 0.55f};

  bool pressed() const { return pressed_; }
  // Runs the click handlers as a tap would (if interactable).
  void Click();

  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;
  void OnPointerClick(const PointerEventData&) override;
  void OnDisable() override { pressed_ = false; }
  bool ReadProperty(std::string_view name, PropertyValue& out) const override;

 private:
  bool pressed_ = false;
};

}  // namespace engine

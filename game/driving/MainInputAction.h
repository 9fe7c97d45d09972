// The back action's wrapper: the action map "UIActions" with its button action "BackClick"
// bound to the back control of every device ("*/{Back}"), and receivers of its presses.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Input;
class InputAction;
class InputActionMap;
}  // namespace engine

namespace game {

class MainInputAction {
 public:
  // What a receiver of the map's actions implements.
  struct IUIActionsActions {
    virtual ~IUIActionsActions() = default;
    virtual void OnBackClick() = 0;
  };

  // The map's view: its action, its switch and its receivers.
  class UIActionsActions {
   public:
    explicit UIActionsActions(MainInputAction& wrapper) : wrapper_(&wrapper) {}
    // The back action.
    engine::InputAction& BackClick() const;
    void Enable() const;
    void Disable() const;
    bool enabled() const;
    // Adds a receiver; a null or already added one is ignored.
    void AddCallbacks(IUIActionsActions* instance) const;
    // Removes a receiver that was added; others are ignored.
    void RemoveCallbacks(IUIActionsActions* instance) const;
    // Removes every receiver, then adds this one.
    void SetCallbacks(IUIActionsActions* instance) const;

   private:
    MainInputAction* wrapper_;
  };

  // Builds the map on the engine's input. Its actions stay off until Enable.
  explicit MainInputAction(engine::Input& input);
  // Removes this wrapper's receivers from the action.
  ~MainInputAction();
  MainInputAction(const MainInputAction&) = delete;
  MainInputAction& operator=(const MainInputAction&) = delete;

  // The asset's name, "MainInputAction".
  const std::string& name() const { return name_; }
  // Turns every action of the asset on or off.
  void Enable();
  void Disable();
  // True when the asset has an action of that name.
  bool Contains(std::string_view actionName) const;
  // The action of that name, or null.
  engine::InputAction* FindAction(std::string_view actionName) const;
  // The "UIActions" map.
  UIActionsActions UIActions() { return UIActionsActions(*this); }

 private:
  std::string name_ = "MainInputAction";
  engine::InputActionMap* map_;
  engine::InputAction* backClick_;
  std::vector<std::pair<IUIActionsActions*, int>> receivers_;  // receiver and its handler id
};

}  // namespace game

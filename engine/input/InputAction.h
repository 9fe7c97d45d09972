// Named input actions grouped in maps ("UIActions" / "BackClick"), bound to
// control paths so any device's control can perform them ("*/{Back}" is the
// back control of every device: Escape, a phone's back, a pad's B).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputAction {
 public:
  InputAction(std::string name, std::string binding) : name_(std::move(name)), binding_(std::move(binding)) {}
  const std::string& name() const { return name_; }
  const std::string& binding() const { return binding_; }
  bool enabled() const { return enabled_; }
  void Enable() { enabled_ = true; }
  void Disable() { enabled_ = false; }
  // Adds a handler run each time the action is performed; returns its id.
  int AddPerformed(std::function<void()> fn);
  void RemovePerformed(int id);
  // Runs the handlers (a snapshot, in the order added) if the action is enabled.
  void Perform();

 private:
  std::string name_;
  std::string binding_;
  bool enabled_ = true;
  std::vector<std::pair<int, std::function<void()>>> handlers_;
  int nextId_ = 1;
};

class InputActionMap {
 public:
  explicit InputActionMap(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  // Adds an action bound to a control path; returns the existing one if the name is taken.
  InputAction& Add(const std::string& action, const std::string& binding);
  // The action of that name, or null.
  InputAction* Find(std::string_view action);
  // Performs every action bound to a control usage such as "{Back}".
  void PerformUsage(std::string_view usage);

 private:
  std::string name_;
  std::vector<std::unique_ptr<InputAction>> actions_;
};

}  // namespace engine

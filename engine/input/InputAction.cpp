/*
 * Stores the handlers of named actions and runs them: a map picks its actions by the end of their
 * binding, and each enabled one calls its handlers.
 */
#include "engine/input/InputAction.h"

namespace engine {

int InputAction::AddPerformed(std::function<void()> fn) {
  handlers_.emplace_back(nextId_, std::move(fn));
  return nextId_++;
}

void InputAction::RemovePerformed(int id) {
  std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void InputAction::Perform() {
  if (!enabled_) return;
  // The copy lets a handler add or remove handlers while running; one removed meanwhile still runs
  // this time.
  auto snapshot = handlers_;
  for (auto& [id, fn] : snapshot) fn();
}

InputAction& InputActionMap::Add(const std::string& action, const std::string& binding) {
  // A taken name keeps its first binding; the new one is ignored.
  if (InputAction* found = Find(action)) return *found;
  actions_.push_back(std::make_unique<InputAction>(action, binding));
  return *actions_.back();
}

InputAction* InputActionMap::Find(std::string_view action) {
  for (auto& a : actions_)
    if (a->name() == action) return a.get();
  return nullptr;
}

void InputActionMap::PerformUsage(std::string_view usage) {
  for (auto& a : actions_) {
    const std::string& b = a->binding();
    // "*/{Back}" matches the usage on any device.
    if (b.size() >= usage.size() && b.compare(b.size() - usage.size(), usage.size(), usage) == 0) a->Perform();
  }
}

}  // namespace engine

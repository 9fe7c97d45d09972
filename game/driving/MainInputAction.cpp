/*
 * Wraps one input action and fans its presses out to registered receivers. The constructor creates
 * the action switched off; Enable and Disable switch it, directly or through the small UIActions
 * view, which only points back to the wrapper and must not outlive it. Each receiver is stored
 * with the handler id it got on registration, and that id is what later detaches it.
 */
#include "game/driving/MainInputAction.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/InputAction.h"

namespace game {

// map_ is declared before backClick_ and is therefore initialised first, which the second
// initialiser relies on.
MainInputAction::MainInputAction(engine::Input& input)
    : map_(&input.ActionMap("UIActions")), backClick_(&map_->Add("BackClick", "*/{Back}")) {
  backClick_->Disable();
}

// Setting a null receiver only clears the list, so no handler stays on the action after the
// wrapper is gone.
MainInputAction::~MainInputAction() { UIActions().SetCallbacks(nullptr); }

void MainInputAction::Enable() { backClick_->Enable(); }
void MainInputAction::Disable() { backClick_->Disable(); }

bool MainInputAction::Contains(std::string_view actionName) const { return FindAction(actionName) != nullptr; }

engine::InputAction* MainInputAction::FindAction(std::string_view actionName) const {
  return map_->Find(actionName);
}

engine::InputAction& MainInputAction::UIActionsActions::BackClick() const { return *wrapper_->backClick_; }
void MainInputAction::UIActionsActions::Enable() const { wrapper_->Enable(); }
void MainInputAction::UIActionsActions::Disable() const { wrapper_->Disable(); }
bool MainInputAction::UIActionsActions::enabled() const { return wrapper_->backClick_->enabled(); }

void MainInputAction::UIActionsActions::AddCallbacks(IUIActionsActions* instance) const {
  auto& list = wrapper_->receivers_;
  // Without the duplicate test a receiver added twice would be called twice per press.
  if (!instance || std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.first == instance; })) return;
  // Started, performed and canceled are one press in our input: one call per press.
  const int id = wrapper_->backClick_->AddPerformed([instance] { instance->OnBackClick(); });
  // The handler keeps a raw pointer, so a receiver must be removed before it is destroyed.
  list.emplace_back(instance, id);
}

void MainInputAction::UIActionsActions::RemoveCallbacks(IUIActionsActions* instance) const {
  auto& list = wrapper_->receivers_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.first == instance; });
  if (it == list.end()) return;
  wrapper_->backClick_->RemovePerformed(it->second);
  list.erase(it);
}

void MainInputAction::UIActionsActions::SetCallbacks(IUIActionsActions* instance) const {
  for (const auto& r : wrapper_->receivers_) wrapper_->backClick_->RemovePerformed(r.second);
  wrapper_->receivers_.clear();
  AddCallbacks(instance);
}

}  // namespace game

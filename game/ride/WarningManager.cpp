/*
 * Shows a message on one label and hides it through a delayed call that each new message restarts;
 * without a label nothing happens.
 */
#include "game/ride/WarningManager.h"

#include "engine/ui/Label.h"
#include "game/core/SingleInstance.h"

namespace game {

namespace {
constexpr double kShowSeconds = 2.0;
}

void WarningManager::OnCreate() { claimed_ = ClaimSingleInstance(instance, this); }

void WarningManager::OnDestroy() {
  if (claimed_) ReleaseSingleInstance(instance, this);
}

void WarningManager::SendWarningUI(const std::string& statement) {
  if (!warningStatement) return;
  warningStatement->object().SetActive(true);
  // Without this, a message sent 1.5 s after another would vanish after 0.5 s.
  CancelInvoke("HideText");
  warningStatement->text = statement;
  Invoke("HideText", kShowSeconds, [this] { HideText(); });
}

void WarningManager::HideText() {
  if (warningStatement) warningStatement->object().SetActive(false);
}

}  // namespace game

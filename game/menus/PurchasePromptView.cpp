// The purchase prompt.
#include "game/menus/PurchasePromptView.h"

#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIElement.h"
#include "game/core/SingleInstance.h"
#include "game/presentation/AudioManager.h"

namespace game {
namespace {

void Show(engine::Button* button, bool on) {
  if (button) button->object().SetActive(on);
}

void Caption(engine::Label* label, const std::string& text) {
  if (label) label->text = text;
}

// Clearing first keeps an earlier prompt's action from running along with the new one. An empty
// action leaves the button without a handler, so clicking it does nothing.
void OnlyHandler(engine::Button* button, std::function<void()> action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  if (action) button->onClick.AddListener(std::move(action));
}

}  // namespace

void PurchasePromptView::OnCreate() {
  // claimed_ remembers whether this object took the shared slot, so OnDestroy gives back only a
  // claim of its own.
  claimed_ = ClaimSingleInstance(instance, this);
  if (claimed_) engine().log().Info("Purchase prompt");
}

void PurchasePromptView::OnDestroy() {
  if (claimed_) ReleaseSingleInstance(instance, this);
}

// Yes runs only the caller's action and does not close the prompt; that action has to call
// ClosePrompt or open the next prompt itself.
void PurchasePromptView::OpenPrompt(PurchaseLogo logo, const std::string& text, std::function<void()> yesAction) {
  Open(logo, text, std::move(yesAction));
  if (AudioManager::Instance) AudioManager::Instance->Play2Dsound("ButtonClick");
  switch (logo) {
    case PurchaseLogo::NotEnoughCoins:
      Show(yesButton, false);
      Show(noButton, true);
      Caption(noBtnText, "CANCEL");
      break;
    case PurchaseLogo::AssuranceLogo:
      Show(yesButton, true);
      Caption(yesBtnText, "UNLOCK");
      Show(noButton, true);
      Caption(noBtnText, "CANCEL");
      break;
    case PurchaseLogo::SuccessLogo:
      Show(yesButton, true);
      Caption(yesBtnText, "OKAY");
      Show(noButton, false);
      Caption(noBtnText, "CANCEL");
      break;
  }
  // Comes after the Show calls because PlaceButtons decides from which buttons are active.
  PlaceButtons();
}

// Both captions are written even for SuccessLogo, where the no button is hidden, so no text from
// an earlier prompt stays on it.
void PurchasePromptView::OpenPrompt(PurchaseLogo logo, const std::string& text, std::function<void()> yesAction,
                                    const std::string& yesText, const std::string& noText) {
  Open(logo, text, std::move(yesAction));
  Caption(yesBtnText, yesText);
  Caption(noBtnText, noText);
  Show(yesButton, true);
  switch (logo) {
    case PurchaseLogo::NotEnoughCoins:
    case PurchaseLogo::AssuranceLogo: Show(noButton, true); break;
    case PurchaseLogo::SuccessLogo: Show(noButton, false); break;
  }
  PlaceButtons();
}

void PurchasePromptView::PlaceButtons() {
  engine::UIElement* yes = yesButton ? yesButton->GetComponent<engine::UIElement>() : nullptr;
  engine::UIElement* no = noButton ? noButton->GetComponent<engine::UIElement>() : nullptr;
  if (!yes || !no) return;
  // Taken from the yes button's built position before the first move; reading it after a lone
  // button was centred would give 0 and lose the spacing. With yes built at x = 120, spread_
  // becomes 120: two buttons stand at 120 and -120, a lone one at 0.
  if (spread_ == 0) spread_ = std::fabs(yes->anchoredPosition.x);
  const bool both = yes->object().activeSelf() && no->object().activeSelf();
  yes->anchoredPosition.x = both ? spread_ : 0.0f;
  no->anchoredPosition.x = both ? -spread_ : 0.0f;
}

// Leaves mainPrompt, the captions and the buttons' visibility alone. The noAction given here
// replaces the closing handler until the next OpenPrompt installs that again.
void PurchasePromptView::SetPrompt(PurchaseLogo logo, const std::string& text, std::function<void()> yesAction,
                                   std::function<void()> noAction) {
  SetLogo(logo);
  UpdateStatement(text);
  YesButtonOnClick(std::move(yesAction));
  NoButtonAction(std::move(noAction));
}

// Only hides the prompt: text and handlers stay on it until the next Open or SetPrompt replaces
// them.
void PurchasePromptView::ClosePrompt() {
  if (mainPrompt) mainPrompt->SetActive(false);
}

void PurchasePromptView::SetLogo(PurchaseLogo logo) {
  if (!TopLogo) return;
  switch (logo) {
    case PurchaseLogo::NotEnoughCoins: TopLogo->sprite = notEnoughLogo; break;
    case PurchaseLogo::AssuranceLogo: TopLogo->sprite = assuranceLogo; break;
    case PurchaseLogo::SuccessLogo: TopLogo->sprite = successLogo; break;
  }
}

void PurchasePromptView::UpdateStatement(const std::string& text) { Caption(statement, text); }

void PurchasePromptView::YesButtonOnClick(std::function<void()> action) { OnlyHandler(yesButton, std::move(action)); }

void PurchasePromptView::NoButtonAction(std::function<void()> action) { OnlyHandler(noButton, std::move(action)); }

// The steps both forms share: open, icon, text, yes runs the caller's action and no closes.
void PurchasePromptView::Open(PurchaseLogo logo, const std::string& text, std::function<void()> yesAction) {
  // Activates the prompt before filling it; both OpenPrompt forms then set captions and visibility
  // on top of this.
  if (mainPrompt) mainPrompt->SetActive(true);
  SetLogo(logo);
  UpdateStatement(text);
  YesButtonOnClick(std::move(yesAction));
  NoButtonAction([this] { ClosePrompt(); });
}

}  // namespace game

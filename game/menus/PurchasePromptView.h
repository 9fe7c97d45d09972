// The one confirmation dialog of the menus: an icon, a statement and at most
// a yes and a no button. The caller hands in the text and what yes does; no
// always closes. Each button has exactly one click handler at a time.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "game/core/Enums.h"

namespace engine {
class Button;
class Image;
class Label;
class SceneObject;
struct Texture;
}  // namespace engine

namespace game {

class PurchasePromptView : public engine::Component {
 public:
  static inline PurchasePromptView* instance = nullptr;

  // Set by the scene builder; the prompt never makes or destroys them.
  engine::Button* yesButton = nullptr;
  engine::Button* noButton = nullptr;
  engine::Label* yesBtnText = nullptr;
  engine::Label* noBtnText = nullptr;
  engine::SceneObject* mainPrompt = nullptr;  // active while the prompt is open
  engine::Image* TopLogo = nullptr;
  const engine::Texture* notEnoughLogo = nullptr;
  const engine::Texture* assuranceLogo = nullptr;
  const engine::Texture* successLogo = nullptr;
  engine::Label* statement = nullptr;

  // Opens with the icon's standard captions and buttons, and the click sound.
  void OpenPrompt(PurchaseLogo logo, const std::string& text, std::function<void()> yesAction);
  // Opens with the caller's captions and the yes button shown; no sound.
  void OpenPrompt(PurchaseLogo logo, const std::string& text, std::function<void()> yesAction,
                  const std::string& yesText, const std::string& noText);
  // Icon, statement and both handlers, without opening.
  void SetPrompt(PurchaseLogo logo, const std::string& text, std::function<void()> yesAction,
                 std::function<void()> noAction);
  void ClosePrompt();
  // The icon's picture on TopLogo; an unknown icon leaves it as it is.
  void SetLogo(PurchaseLogo logo);
  void UpdateStatement(const std::string& text);
  // Makes the action the yes button's only handler.
  void YesButtonOnClick(std::function<void()> action);
  // Makes the action the no button's only handler.
  void NoButtonAction(std::function<void()> action);

  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Open(PurchaseLogo logo, const std::string& text, std::function<void()> yesAction);
  // One button showing stands in the middle; two stand apart as built.
  void PlaceButtons();
  bool claimed_ = false;
  float spread_ = 0;  // how far each of two buttons stands from the middle
};

}  // namespace game

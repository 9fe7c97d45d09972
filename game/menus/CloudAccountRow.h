// The settings screen's cloud row: who is signed in to which service, and a
// button that signs out, or opens the sign-in dialog. Hidden without cloud saves.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

class CloudAccountRow : public engine::Component {
 public:
  engine::Label* accountText = nullptr;
  engine::Button* accountButton = nullptr;
  engine::Label* buttonText = nullptr;

  void OnClick();
  void OnEnable() override;
  void OnFrame() override;

 private:
  void Refresh();
};

}  // namespace game

// Opens the link of a rich text label under a tap (only web links open).
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Label;
}

namespace game {

class LinkOpener : public engine::Component, public engine::PointerHandler {
 public:
  void OnCreate() override;
  void OnPointerClick(const engine::PointerEventData& e) override;

 private:
  engine::Label* label_ = nullptr;
};

}  // namespace game

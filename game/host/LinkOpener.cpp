/*
 * Asks the label on the same object for the link under a click and opens it; with no label or no
 * link there, nothing happens.
 */
#include "game/host/LinkOpener.h"

#include "engine/core/Engine.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIElement.h"

namespace game {

void LinkOpener::OnCreate() {
  label_ = GetComponent<engine::Label>();
  if (auto* rect = GetComponent<engine::UIElement>()) rect->raycastTarget = true;
}

void LinkOpener::OnPointerClick(const engine::PointerEventData& e) {
  if (!label_) return;
  if (auto link = label_->LinkAt(e.position)) engine().urlOpener().Open(*link);
}

}  // namespace game

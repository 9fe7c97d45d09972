/*
 * Exposes the button's held state to the engine's property lookup by name.
 */
#include "game/driving/ButtonActions.h"

namespace game {

bool ButtonActions::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name != "isHeldDown") return false;
  out = isHeldDown;
  return true;
}

}  // namespace game

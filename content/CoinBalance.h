// Coin figures with the coin beside them: a balance on its own card, counting up when
// coins arrive, and the coin put next to a figure a screen already has.
#pragma once

#include <string>

#include <glm/vec2.hpp>

namespace engine {
class Label;
class SceneObject;
}  // namespace engine

namespace content {

// A card at a rect of the parent ("<name>Card") with the coin and the balance label "<name>",
// which counts up to larger balances (game::CoinCountUp).
engine::Label& CoinBalance(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 at,
                           glm::vec2 size, float fontSize);
// Puts the coin next to a figure: left of a left-aligned or centred label (outside its rect),
// in the right end of a right-aligned one (the text gives way). The coin is the label's child,
// so it shows and hides with it.
void AddCoin(engine::Label& figure);

}  // namespace content

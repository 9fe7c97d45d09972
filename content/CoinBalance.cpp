/*
 * Places a coin picture beside a money label and can build a whole balance card around such a
 * label. Coin and gap are fractions of the font size, so they scale with the text. CoinBalance
 * first keeps room free left of its label, then AddCoin fills it.
 */
#include "content/CoinBalance.h"

#include "content/Icons.h"
#include "content/UiKit.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIElement.h"
#include "game/menus/CoinCountUp.h"

namespace content {
namespace {

constexpr engine::Color kCard{0.07f, 0.09f, 0.13f, 0.88f};
constexpr engine::Color kGold{0.98f, 0.78f, 0.20f, 1.0f};

float CoinSize(const engine::Label& figure) { return figure.fontSize * 1.05f; }
float Gap(const engine::Label& figure) { return figure.fontSize * 0.25f; }

}  // namespace

engine::Label& CoinBalance(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 at,
                           glm::vec2 size, float fontSize) {
  ui::Panel(ui::Rect(parent, name + "Card", anchor, at, size), kCard, size.y * 0.18f);
  // The figure fills the card right of the coin, inset as far as the coin is from the edge.
  const float inset = size.y * 0.3f;
  // These factors have to match CoinSize and Gap, which AddCoin uses, or the coin misses the room
  // kept for it.
  const float coin = fontSize * 1.05f, gap = fontSize * 0.25f;
  const float left = inset + coin + gap;
  const float width = size.x - left - inset;
  // For a 300 by 80 card at font size 40, inset is 24, coin 42 and gap 10, so left is 76, width
  // 200 and the shift from the card's centre 26.
  const glm::vec2 centre = at + glm::vec2{(left - inset) * 0.5f, 0};
  engine::Label& label = ui::Text(ui::Rect(parent, name, anchor, centre, {width, size.y}), "0", fontSize,
                                  engine::TextAlign::Left, kGold);
  label.bold = true;
  AddCoin(label);
  label.object().AddComponent<game::CoinCountUp>().label = &label;
  return label;
}

// Call it once per figure: a second call adds another coin and narrows a right-aligned label
// again.
void AddCoin(engine::Label& figure) {
  auto* rect = figure.GetComponent<engine::UIElement>();
  if (!rect) return;
  const float coin = CoinSize(figure), gap = Gap(figure);
  const bool right = figure.alignment == engine::TextAlign::Right || figure.alignment == engine::TextAlign::TopRight ||
                     figure.alignment == engine::TextAlign::BottomRight;
  if (right) {
    // The text gives the coin its room at the right end.
    rect->sizeDelta.x -= coin + gap;
    // With a centred pivot, moving by half the lost width keeps the left edge in place: at font
    // size 40 the label loses 52 and moves 26.
    rect->anchoredPosition.x -= (coin + gap) * 0.5f;
  }
  const glm::vec2 anchor = right ? glm::vec2{1, 0.5f} : glm::vec2{0, 0.5f};
  const glm::vec2 at = right ? glm::vec2{gap + coin * 0.5f, 0} : glm::vec2{-gap - coin * 0.5f, 0};
  engine::UIElement& icon = ui::Rect(figure.object(), figure.object().name() + "Coin", anchor, at, {coin, coin});
  icon.raycastTarget = false;
  icon.object().AddComponent<engine::Image>().sprite = &ButtonIcons().coin;
}

}  // namespace content

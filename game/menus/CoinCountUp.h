// A coin balance that counts up to a larger value over a moment, so coins
// arriving are seen arriving; a smaller value (a purchase) shows at once.
// Counts on real time: the settings screen pauses the game under it.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Label;
}

namespace game {

class CoinCountUp : public engine::Component {
 public:
  engine::Label* label = nullptr;  // the label showing the balance; its own object's when null
  float duration = 0.8f;           // seconds a rise takes, however large

  // Shows a balance: counting up from the one shown when larger, at once otherwise.
  void Show(int coins);
  // Shows a balance at once (a screen opening).
  void Set(int coins);
  int target() const { return target_; }
  int shown() const { return shown_; }

  void OnCreate() override;
  void OnFrame() override;
  // "coins": the balance being counted to.
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;

 private:
  void Write();

  int from_ = 0;
  int target_ = 0;
  int shown_ = 0;
  double elapsed_ = 0;
  bool counting_ = false;
};

// Shows a balance on a label: through its CoinCountUp when it has one, else as plain text.
void ShowCoins(engine::Label* label, int coins, bool countUp = true);

}  // namespace game

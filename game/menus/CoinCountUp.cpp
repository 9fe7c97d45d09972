/*
 * Eases a shown balance up to a larger one, frame by frame, and writes it to a label. Show starts
 * a run, OnFrame advances it and Set ends it at a fixed value.
 */
#include "game/menus/CoinCountUp.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Property.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"

namespace game {

void CoinCountUp::OnCreate() {
  if (!label) label = GetComponent<engine::Label>();
}

void CoinCountUp::Show(int coins) {
  if (coins <= shown_ || duration <= 0) {
    Set(coins);
    return;
  }
  // Starting from shown_ rather than the old target lets a second rise in mid-run go on from the
  // number on screen.
  from_ = shown_;
  target_ = coins;
  elapsed_ = 0;
  counting_ = true;
}

void CoinCountUp::Set(int coins) {
  from_ = target_ = shown_ = coins;
  counting_ = false;
  Write();
}

void CoinCountUp::OnFrame() {
  if (!counting_) return;
  elapsed_ += engine().time().unscaledDeltaTime;
  const double t = std::min(1.0, elapsed_ / duration);
  const double eased = 1.0 - (1.0 - t) * (1.0 - t);  // quick at first, settling on the total
  // Going from 100 to 200, half the duration gives t 0.5 and eased 0.75, so 175 shows. Subtracting
  // in double keeps a wide gap from overflowing int.
  shown_ = from_ + static_cast<int>(std::floor((static_cast<double>(target_) - from_) * eased));
  if (t >= 1.0) {
    shown_ = target_;
    counting_ = false;
  }
  Write();
}

void CoinCountUp::Write() {
  if (label) label->text = std::to_string(shown_);
}

bool CoinCountUp::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name != "coins") return false;
  out = static_cast<double>(target_);
  return true;
}

void ShowCoins(engine::Label* label, int coins, bool countUp) {
  if (!label) return;
  if (auto* counter = label->GetComponent<CoinCountUp>()) {
    if (countUp)
      counter->Show(coins);
    else
      counter->Set(coins);
    return;
  }
  label->text = std::to_string(coins);
}

}  // namespace game

// The standalone car picker.
#include "game/menus/CarSelection.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"

namespace game {
namespace {

constexpr const char* kCarIndexKey = "carIndex";

}  // namespace

void CarSelection::OnFirstFrame() {
  index = engine().preferences().GetInt(kCarIndexKey, 0);
  // Signed, so that it compares correctly with a stored index that may be negative.
  const int count = static_cast<int>(cars.size());
  // A stored choice from a longer list falls back to the first car.
  if (count > 0 && (index < 0 || index >= count)) {
    engine().log().Warning(fmt::format("Drovan stored car {} is not in the list of {}; first car shown", index, count));
    index = 0;
  }
  ShowOnly(index);
}

void CarSelection::OnFrame() {
  // Recomputed each frame from index: with three cars, next goes dead at index 2 and prev at 0.
  // The cast makes an empty list give -1 here rather than a huge unsigned number.
  if (next) next->interactable = index < static_cast<int>(cars.size()) - 1;
  if (prev) prev->interactable = index > 0;
}

void CarSelection::Next() { Step(+1); }

void CarSelection::Prev() { Step(-1); }

void CarSelection::Race() { engine().scenes().LoadSceneAsync("Game"); }

// A target outside the list returns before the index, the car shown or the stored choice can
// change.
void CarSelection::Step(int by) {
  const int target = index + by;
  if (target < 0 || target >= static_cast<int>(cars.size())) return;
  index = target;
  ShowOnly(index);
  engine().preferences().SetInt(kCarIndexKey, index);  // the store writes itself on every change
}

void CarSelection::ShowOnly(int shown) {
  // The whole list is walked, so the car shown before is hidden in the same pass; null entries are
  // skipped but keep their position.
  for (size_t i = 0; i < cars.size(); ++i)
    if (cars[i]) cars[i]->SetActive(static_cast<int>(i) == shown);
}

}  // namespace game

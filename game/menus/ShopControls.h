// Small pieces every garage screen and shop uses: showing and hiding
// controls, the click sound with its pulse, the sorted bus templates, the
// saved record of a bus and the prompt.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Engine;
class SceneObject;
class Template;
}  // namespace engine

namespace game {

struct BusCustomizationData;
class MainDataManager;
class PurchasePromptView;

inline void Show(engine::SceneObject* o, bool on);
// "ButtonClick" and a medium haptic pulse.
void ClickFeedback(engine::Engine& engine);
// Destroys every child of the object (at the end of the frame).
void DestroyChildren(engine::Engine& engine, engine::SceneObject* parent);
// The templates of the folder "Buses" in ascending BusIndex: position i is saved record i.
std::vector<const engine::Template*> SortedBusTemplates(engine::Engine& engine);
// Lines a freshly built row or list up at once, so its items can be tapped in the same frame.
void ArrangeItems(engine::SceneObject* parent);
// Saved record `index`, or null when there is no store or no such record.
BusCustomizationData* SavedBus(int index);
}  // namespace game

#include "engine/core/SceneObject.h"

inline void game::Show(engine::SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}

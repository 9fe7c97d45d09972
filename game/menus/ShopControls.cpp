/*
 * Helpers shared by the garage screens for feedback, row layout and clearing, and for matching bus
 * templates to saved records by position.
 */
#include "game/menus/ShopControls.h"

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/services/Haptics.h"
#include "engine/services/Log.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/VerticalLayout.h"
#include "game/data/BusDataContainer.h"
#include "game/data/FreshSave.h"
#include "game/data/MainDataManager.h"
#include "game/presentation/AudioManager.h"

namespace game {

void ClickFeedback(engine::Engine& engine) {
  if (AudioManager::Instance) AudioManager::Instance->Play2Dsound("ButtonClick");
  engine.haptics().Pulse(engine::HapticStrength::Medium);
}

void DestroyChildren(engine::Engine& engine, engine::SceneObject* parent) {
  if (!parent) return;
  // Loops over a copy of the child list, so destroying a child cannot disturb the iteration.
  for (engine::Transform* child : std::vector<engine::Transform*>(parent->transform().children()))
    engine.Destroy(child->object());
}

// Collects the catalog entries, sorts them, then finds each entry's template again by comparing
// pointers. Templates without a BusDataContainer are left out and take no position.
std::vector<const engine::Template*> SortedBusTemplates(engine::Engine& engine) {
  const std::vector<const engine::Template*> all = engine.resources().LoadAll("Buses");
  std::vector<const BusDataContainer*> entries;
  for (const engine::Template* t : all)
    if (const auto* data = t->Catalog<BusDataContainer>()) entries.push_back(data);
  SortByBusIndex(entries);
  std::vector<const engine::Template*> out;
  for (const BusDataContainer* data : entries)
    for (const engine::Template* t : all)
      if (t->Catalog<BusDataContainer>() == data) out.push_back(t);
  return out;
}

void ArrangeItems(engine::SceneObject* parent) {
  if (!parent) return;
  // Each layout is optional; a parent with neither is left as it is.
  if (auto* row = parent->GetComponent<engine::HorizontalLayout>()) row->Arrange();
  if (auto* list = parent->GetComponent<engine::VerticalLayout>()) list->Arrange();
}

BusCustomizationData* SavedBus(int index) {
  if (!MainDataManager::instance) return nullptr;
  auto& records = MainDataManager::instance->mainDataModel.busCustomizationData;
  // The negative test has to come first: cast to size_t, -1 would become a huge number. The
  // returned pointer leads into the store's own vector, so changes through it reach the record,
  // and it must not be kept across anything that resizes the vector.
  if (index < 0 || static_cast<size_t>(index) >= records.size()) return nullptr;
  return &records[static_cast<size_t>(index)];
}

}  // namespace game

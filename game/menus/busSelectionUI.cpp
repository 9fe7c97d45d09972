// One bus card of the bus lists.
#include "game/menus/busSelectionUI.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Image.h"
#include "game/data/BusDataContainer.h"
#include "game/data/SelectedBus.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/CameraFollow.h"

namespace game {

void busSelectionUI::UIOnClick() {
  if (busData && BusSelected.HasListeners()) BusSelected.Raise(*busData);
  if (SelectedBusIndex.HasListeners()) SelectedBusIndex.Raise(index);
  if (m_BusPrefab) {
    engine::SceneObject& model = engine().Instantiate(*m_BusPrefab);
    if (PlayerBus.HasListeners()) PlayerBus.Raise(model);
    PlaceModel(model);
    // The ride spawns its own bus from the template, not from this model.
    if (m_SelcetedBus) m_SelcetedBus->selectedBus = m_BusPrefab;
  }
  MarkSelected();
  if (AudioManager::Instance) AudioManager::Instance->Play2Dsound("ButtonClick");
  engine().haptics().Pulse(engine::HapticStrength::Medium);
}

// Replaces the model on the spot; the new one is not a child yet, so it survives the sweep.
void busSelectionUI::PlaceModel(engine::SceneObject& model) {
  if (m_spawnPoint) {
    for (engine::Transform* child : std::vector<engine::Transform*>(m_spawnPoint->children()))
      engine().Destroy(child->object());
    model.transform().SetPosition(m_spawnPoint->position());
  }
  if (m_LookAt) model.transform().LookAt(m_LookAt->position());
  if (m_spawnPoint) model.transform().SetParent(m_spawnPoint);
  if (m_FollowCam) m_FollowCam->carTransform = &model.transform();
}

void busSelectionUI::MarkSelected() {
  if (m_ContentPanel) {
    for (engine::Transform* card : m_ContentPanel->children())
      if (auto* background = card->object().GetComponent<engine::Image>()) background->sprite = UnSelectedImage;
  }
  if (auto* background = GetComponent<engine::Image>()) background->sprite = selectedImage;
}

}  // namespace game

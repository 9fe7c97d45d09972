// One bus card of the bus lists (bus selection and garage): a click shows
// its bus as a model on the turntable spot and tells the screens which bus it is.
#pragma once

#include "engine/core/Component.h"
#include "game/core/Channel.h"

namespace engine {
class Image;
class SceneObject;
class Template;
class Transform;
struct Texture;
}  // namespace engine

namespace game {

struct BusDataContainer;
struct SelectedBus;
class CameraFollow;

class busSelectionUI : public engine::Component {
 public:
  // Raised by a click, in this order: the catalog entry, the card's index, the new bus model.
  static inline Channel<void(const BusDataContainer&)> BusSelected;
  static inline Channel<void(int)> SelectedBusIndex;
  static inline Channel<void(engine::SceneObject&)> PlayerBus;

  // Set by the list builder.
  const engine::Template* m_BusPrefab = nullptr;
  const BusDataContainer* busData = nullptr;
  int index = 0;
  // Scene references every card shares, set by the card template's builder.
  engine::Transform* m_spawnPoint = nullptr;    // the model stands here as its only child
  engine::Transform* m_LookAt = nullptr;        // the model faces this point
  engine::Transform* m_ContentPanel = nullptr;  // the list's parent, to reset the other cards
  CameraFollow* m_FollowCam = nullptr;          // the menu camera rig that follows the model
  engine::Image* m_TargetImage = nullptr;       // the bus picture on the card
  const engine::Texture* selectedImage = nullptr;    // card background when selected
  const engine::Texture* UnSelectedImage = nullptr;  // card background otherwise
  SelectedBus* m_SelcetedBus = nullptr;

  // The card's click handler: raises the channels, puts the model on the spot, marks this card.
  void UIOnClick();

 private:
  void PlaceModel(engine::SceneObject& model);
  void MarkSelected();
};

}  // namespace game

// Loads a scene in the background behind a loading overlay with a progress
// bar, and tells the host whether the banner advert shows in the new scene.
// One instance for the whole run: it survives scene changes.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Label;
class SceneObject;
class Slider;
}  // namespace engine

namespace game {

class SceneLoader : public engine::Component {
 public:
  static inline SceneLoader* Instance = nullptr;

  // Set by the builder, as an editor would; the overlay lives under this object.
  engine::SceneObject* loadingcanvas = nullptr;
  engine::Slider* _loaderView = nullptr;
  engine::Label* percentText = nullptr;  // shown as authored, never written

  // Shows the overlay, sets the banner for the scene and loads it asynchronously.
  void LoaderScene(const std::string& _sceneName);

  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Routine Loading(std::string sceneName);
  void ShowOverlay(bool on);
  bool claimed_ = false;
};

}  // namespace game

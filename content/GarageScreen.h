// The garage screen of the menu scene: the bus cards, the stage camera the
// player turns round the bus, the tab buttons and each tab's panel.
#pragma once

#include <functional>
#include <memory>

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

namespace game {
class GarageView;
}

namespace content {

struct GameAssets;

// The stage the menus share: the spot the bus stands on.
struct GarageStage {
  engine::SceneObject* spawnPoint = nullptr;
  engine::SceneObject* lookAt = nullptr;
};

// Makes the bus card template for a card list under `contentPanel`.
using CardTemplateMaker = std::function<std::shared_ptr<engine::Template>(engine::SceneObject& contentPanel)>;

game::GarageView& BuildGarageScreen(engine::SceneObject& canvas, GameAssets& assets, const GarageStage& stage,
                                    const CardTemplateMaker& makeCard);

}  // namespace content

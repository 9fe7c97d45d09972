// Builds the settings screen in the game's look: music and effects sliders,
// the control-mode and graphics rows with arrows, save and cancel, wired to
// a SettingsView on the run's settings mirror. The screen starts hidden.
#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game {
class SettingsView;
}

namespace content {

struct GameAssets;

struct SettingsScreen {
  engine::SceneObject* canvas = nullptr;
  game::SettingsView* view = nullptr;  // on the screen's own object, under the canvas
};

// Builds the screen (inside a scene build or outside one).
SettingsScreen BuildSettingsScreen(engine::Engine& engine, GameAssets& assets, int sortOrder = 40);

}  // namespace content

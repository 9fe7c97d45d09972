// The menu scene's screens on one canvas: dashboard with its name page, bus
// selection, city selection, the garage, the purchase prompt above them
// all, and the depot where the player's bus stands with its camera.
#pragma once

namespace engine {
class Engine;
}

namespace game {
class SettingsView;
}

namespace content {

struct GameAssets;

// Builds the screens and the state machine that switches them (inside a scene build);
// `settingsView` is the settings screen built beside them.
void BuildMenuScreens(engine::Engine& engine, GameAssets& assets, game::SettingsView* settingsView);

}  // namespace content

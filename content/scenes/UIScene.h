// The menu scene "UI_Scene": the long-lived managers (host bridge, data
// store, audio) and the menu screens.
#pragma once

namespace engine {
class Engine;
}

namespace content {

struct GameAssets;

// Registers "UI_Scene" with the engine's scenes.
void RegisterUIScene(engine::Engine& engine, GameAssets& assets);

}  // namespace content

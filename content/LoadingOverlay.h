// Builds the scene loader with its loading overlay: a full-screen panel with
// a progress bar, drawn above every other canvas and hidden until a load.
#pragma once

namespace engine {
class Engine;
}

namespace game {
class SceneLoader;
}

namespace content {

// Makes the "SceneLoader" object (it survives scene changes once created).
game::SceneLoader& BuildSceneLoader(engine::Engine& engine);

}  // namespace content

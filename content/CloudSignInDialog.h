// The cloud sign-in dialog in the game's look, on its own canvas above the
// loading overlay, and the cloud row of the settings screen.
#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game {
class CloudSignInView;
}

namespace content {

// Makes the hidden dialog "CloudSignInView" (server address or folder, user, app password).
game::CloudSignInView& BuildCloudSignInDialog(engine::Engine& engine);
// Adds the signed-in name and a sign-in / sign-out button to the settings panel.
void AddCloudSettingsRow(engine::SceneObject& settingsPanel);

}  // namespace content

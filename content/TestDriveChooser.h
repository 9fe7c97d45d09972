// The TEST DRIVE page of the dashboard: two picture tiles, the bus and the
// motorbike, each leading to the test track, and a close button.
#pragma once

namespace engine {
class SceneObject;
}

namespace game {
class TestDriveChoice;
}

namespace content {

// Builds the page (hidden) on a menu canvas.
game::TestDriveChoice& BuildTestDriveChooser(engine::SceneObject& canvas);

}  // namespace content

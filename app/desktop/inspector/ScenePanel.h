// The inspector's left column: the scene tree with its name filter, and
// below it the selected object's transform and components.
#pragma once

#include <imgui.h>

namespace engine {
class World;
}

namespace app {

struct InspectorState;

// The "Scene" window: filter box and the object tree in the given rectangle.
void DrawSceneTreeWindow(engine::World& world, InspectorState& state, ImVec2 at, ImVec2 size);
// The "Object" window: what the selected object holds, in the given rectangle.
void DrawObjectWindow(InspectorState& state, ImVec2 at, ImVec2 size);

}  // namespace app

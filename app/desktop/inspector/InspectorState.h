// What the developer set in the inspector: the name filter, the opened and
// the selected objects, and which lines are drawn over the 3D view.
#pragma once

#include <array>

#include "app/desktop/inspector/DebugLines.h"
#include "app/desktop/inspector/SceneTreeModel.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace app {

struct InspectorState {
  std::array<char, 128> filter{};  // the tree's name filter, as typed
  OpenObjects open;                // objects whose children the tree lists
  engine::Ref<engine::SceneObject> selected;  // reads null once the object is destroyed
  DebugLineOptions lines;
};

}  // namespace app

// The colours of the inspector's lines over the 3D view, shared by the overlay and its legend.
#pragma once

#include <imgui.h>

namespace app {

constexpr ImU32 kSolidColor = IM_COL32(80, 255, 120, 220);
constexpr ImU32 kTriggerColor = IM_COL32(255, 190, 40, 230);
constexpr ImU32 kNavBoundaryColor = IM_COL32(80, 200, 255, 240);
constexpr ImU32 kNavInnerColor = IM_COL32(60, 150, 255, 120);

}  // namespace app

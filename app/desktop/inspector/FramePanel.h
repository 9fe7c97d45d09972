// The inspector's "Frame" window: the frame-time graph with its median, 99th
// percentile and frame rate, the renderer's counts, and the switches for the
// lines drawn over the 3D view.
#pragma once

#include <imgui.h>

namespace app {

class FrameTimeHistory;
class DebugLines;
struct InspectorState;
struct RenderStats;

// Draws the window at a place (its first frame after opening) and a width.
void DrawFrameWindow(const FrameTimeHistory& history, const RenderStats& stats, const DebugLines& lines,
                     InspectorState& state, ImVec2 at, float width);

}  // namespace app

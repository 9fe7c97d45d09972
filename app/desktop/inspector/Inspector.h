// The developer inspector (F1): ImGui windows over the game with the scene
// tree, the selected object's components, a frame-time graph with the
// renderer's counts, and switches that draw the physics shapes and the
// navigation mesh over the 3D view. Its windows take the mouse only while
// the pointer is over them, so the game stays playable underneath.
#pragma once

#include <glm/vec2.hpp>

#include "app/desktop/inspector/DebugLines.h"
#include "app/desktop/inspector/FrameTimeHistory.h"
#include "app/desktop/inspector/InspectorState.h"

namespace engine {
class Engine;
}

namespace app {

struct RenderStats;

class Inspector {
 public:
  // Notes how long one whole frame took; kept while the inspector is closed too, so the graph starts full.
  void RecordFrame(float ms);
  // The shapes and the mesh over the 3D view, into ImGui's background list; call before the game UI is painted.
  void DrawWorldOverlay(engine::Engine& engine, glm::vec2 windowPixels);
  // The windows; call after the game UI is painted, inside the same ImGui frame.
  void DrawWindows(engine::Engine& engine, const RenderStats& stats, glm::vec2 windowPixels);

  InspectorState& state() { return state_; }

 private:
  InspectorState state_;
  FrameTimeHistory history_;
  DebugLines lines_;
};

}  // namespace app

// The inspector's layout at any window size (a left column for the tree and
// the selected object, the frame window at the right) and its world lines.
#include "app/desktop/inspector/Inspector.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "app/desktop/inspector/FramePanel.h"
#include "app/desktop/inspector/InspectorColors.h"
#include "app/desktop/inspector/LineProjector.h"
#include "app/desktop/inspector/ScenePanel.h"
#include "engine/core/Engine.h"
#include "engine/navigation/Navigation.h"
#include "engine/render/Camera.h"

namespace app {
namespace {

constexpr float kMargin = 8.0f;
constexpr float kLineWidth = 1.5f;

void DrawSegments(ImDrawList& dl, const ScreenView& view, const std::vector<Segment>& segments, ImU32 color) {
  glm::vec2 a, b;
  for (const Segment& s : segments)
    if (ProjectSegment(view, s.a, s.b, a, b)) dl.AddLine(ImVec2(a.x, a.y), ImVec2(b.x, b.y), color, kLineWidth);
}

}  // namespace

void Inspector::RecordFrame(float ms) { history_.Push(ms); }

void Inspector::DrawWorldOverlay(engine::Engine& engine, glm::vec2 windowPixels) {
  const DebugLineOptions& options = state_.lines;
  if (!options.shapes && !options.navMesh) return;
  engine::Camera* camera = FirstScreenCamera(engine.world());
  ScreenView view;
  if (!camera || !ViewOfCamera(*camera, windowPixels, view)) return;
  lines_.Collect(engine.world(), engine.navigation().active(), view.eye, options);
  ImDrawList& dl = *ImGui::GetBackgroundDrawList();
  dl.PushClipRect(ImVec2(view.origin.x, view.origin.y), ImVec2(view.origin.x + view.size.x, view.origin.y + view.size.y));
  // The mesh lies under the shapes: what moves stays readable over the roads.
  DrawSegments(dl, view, lines_.navInner(), kNavInnerColor);
  DrawSegments(dl, view, lines_.navBoundary(), kNavBoundaryColor);
  DrawSegments(dl, view, lines_.solids(), kSolidColor);
  DrawSegments(dl, view, lines_.triggers(), kTriggerColor);
  dl.PopClipRect();
}

void Inspector::DrawWindows(engine::Engine& engine, const RenderStats& stats, glm::vec2 windowPixels) {
  const float w = windowPixels.x, h = windowPixels.y;
  const float column = std::clamp(w * 0.25f, 260.0f, 420.0f);
  const float treeHeight = std::floor((h - 3 * kMargin) * 0.5f);
  DrawSceneTreeWindow(engine.world(), state_, ImVec2(kMargin, kMargin), ImVec2(column, treeHeight));
  DrawObjectWindow(state_, ImVec2(kMargin, 2 * kMargin + treeHeight), ImVec2(column, h - 3 * kMargin - treeHeight));
  const float frameWidth = std::clamp(w * 0.28f, 300.0f, 440.0f);
  // Below the frame-rate label the game writes at the top right.
  DrawFrameWindow(history_, stats, lines_, state_, ImVec2(w - frameWidth - kMargin, 100.0f), frameWidth);
}

}  // namespace app

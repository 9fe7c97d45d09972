// The frame window of the inspector, drawn with ImGui.
#include "app/desktop/inspector/FramePanel.h"

#include <cfloat>
#include <cstdio>
#include <iterator>

#include "app/desktop/Renderer.h"
#include "app/desktop/inspector/DebugLines.h"
#include "app/desktop/inspector/FrameTimeHistory.h"
#include "app/desktop/inspector/InspectorState.h"
#include "app/desktop/inspector/InspectorColors.h"

namespace app {
namespace {

// Draws one ImGui window from figures gathered elsewhere and writes the developer's choices back
// to state.lines. The history gives the graph and its summary, the stats give the counts, and the
// lines give the totals of their last Collect. The checkboxes and the slider edit the options in
// place, so a change reaches the lines at the next Collect.
const ImVec4 kDimText{0.70f, 0.74f, 0.80f, 1.0f};
// The graph's top is the first of these at or above the 99th percentile: a steady game reads the
// same from frame to frame, and a lone stall (a scene load) runs off the top instead of flattening the rest.
constexpr float kGraphScalesMs[] = {20.0f, 40.0f, 100.0f, 250.0f, 1000.0f};

// A 99th percentile of 16 ms gives a top of 20 and one of 25 ms gives 40; above 1000 the last
// scale is used.
float GraphTop(float p99Ms) {
  for (float top : kGraphScalesMs)
    if (p99Ms <= top) return top;
  return kGraphScalesMs[std::size(kGraphScalesMs) - 1];
}

void Swatch(ImU32 color) {
  const ImVec2 p = ImGui::GetCursorScreenPos();
  const float h = ImGui::GetTextLineHeight();
  ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(p.x, p.y + h * 0.35f), ImVec2(p.x + h, p.y + h * 0.65f), color);
  // Painting into the draw list does not move the cursor, so Dummy reserves the square and the
  // text after SameLine lands beside it.
  ImGui::Dummy(ImVec2(h, h));
  ImGui::SameLine();
}

}  // namespace

void DrawFrameWindow(const FrameTimeHistory& history, const RenderStats& stats, const DebugLines& lines,
                     InspectorState& state, ImVec2 at, float width) {
  ImGui::SetNextWindowPos(at, ImGuiCond_Appearing);
  // Equal minimum and maximum widths fix the width, while the auto-resize flag lets the height
  // follow the content.
  ImGui::SetNextWindowSizeConstraints(ImVec2(width, 0), ImVec2(width, FLT_MAX));
  ImGui::SetNextWindowBgAlpha(0.88f);
  if (!ImGui::Begin("Frame", nullptr, ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_AlwaysAutoResize)) {
    // ImGui wants End for each Begin, even when Begin returns false because the window is
    // collapsed.
    ImGui::End();
    return;
  }
  const FrameTimeSummary s = history.Summary();
  const float top = GraphTop(s.p99Ms);
  char scale[32];
  std::snprintf(scale, sizeof scale, "0 - %.0f ms", top);
  // Until the ring is full, size is the number of frames recorded and offset is 0, so slots not
  // yet written stay off the graph.
  ImGui::PlotLines("##frametimes", history.data(), static_cast<int>(history.size()), static_cast<int>(history.offset()),
                   scale, 0.0f, top, ImVec2(ImGui::GetContentRegionAvail().x, 90));
  ImGui::Text("%.0f FPS", s.fps);
  ImGui::SameLine();
  ImGui::TextColored(kDimText, "  median %.1f ms   99th %.1f ms", s.medianMs, s.p99Ms);
  ImGui::TextColored(kDimText, "cameras %d   draw calls %d   instances %d", stats.cameras, stats.drawCalls, stats.instances);

  ImGui::Separator();
  DebugLineOptions& o = state.lines;
  ImGui::Checkbox("Physics shapes", &o.shapes);
  ImGui::SameLine();
  Swatch(kSolidColor);
  ImGui::TextColored(kDimText, "solid");
  ImGui::SameLine();
  Swatch(kTriggerColor);
  ImGui::TextColored(kDimText, "trigger");
  ImGui::Checkbox("Navigation mesh", &o.navMesh);
  ImGui::SameLine();
  Swatch(kNavBoundaryColor);
  ImGui::TextColored(kDimText, "edge");
  ImGui::SameLine();
  Swatch(kNavInnerColor);
  ImGui::TextColored(kDimText, "inner");
  ImGui::SetNextItemWidth(width * 0.5f);
  ImGui::SliderFloat("range", &o.range, 20.0f, 500.0f, "%.0f m");
  // With both switches off the overlay returns before it collects, and the totals would be those
  // of an earlier frame.
  if (o.shapes || o.navMesh) {
    const size_t drawn = lines.solids().size() + lines.triggers().size() + lines.navInner().size() + lines.navBoundary().size();
    ImGui::TextColored(kDimText, "%zu lines", drawn);
    if (lines.leftOut() > 0) {
      ImGui::SameLine();
      ImGui::TextColored(kDimText, "(%zu more left out)", lines.leftOut());
    }
    if (!lines.navMeshFound()) ImGui::TextColored(kDimText, "this scene has no navigation mesh");
  }
  ImGui::End();
}

}  // namespace app

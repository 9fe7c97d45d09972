// The scene tree and object windows of the inspector, drawn with ImGui.
#include "app/desktop/inspector/ScenePanel.h"

#include <string>
#include <string_view>

#include "app/desktop/inspector/ComponentFields.h"
#include "app/desktop/inspector/InspectorState.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace app {
namespace {

// Draws two windows that meet in InspectorState: the tree writes the selection and the opened
// objects, and the object window reads the selection. The tree window takes the filter text,
// flattens the scene into rows with it, and hands the visible ones to DrawRow. An arrow click
// changes the state after the rows are made, so the tree's shape follows on the next frame.
// Component descriptions are made anew on each draw and not kept.
const ImVec4 kInactiveText{0.55f, 0.57f, 0.62f, 1.0f};
const ImVec4 kMatchText{1.0f, 0.80f, 0.30f, 1.0f};
const ImVec4 kDimText{0.70f, 0.74f, 0.80f, 1.0f};

// The result points into the given text and holds only while that text is unchanged. Text of
// spaces alone gives an empty view, which counts as no filter.
std::string_view Trimmed(const char* text) {
  std::string_view s(text);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// These settings go to the next Begin, so call this right before it. Place and size apply only
// when the window appears, which leaves the developer free to move and resize it.
void Place(ImVec2 at, ImVec2 size) {
  ImGui::SetNextWindowPos(at, ImGuiCond_Appearing);
  ImGui::SetNextWindowSize(size, ImGuiCond_Appearing);
  ImGui::SetNextWindowBgAlpha(0.88f);
}

// One row: an arrow to open it (when it has children), its name greyed while inactive.
void DrawRow(const TreeRow& row, bool filtering, InspectorState& state, float indent) {
  engine::SceneObject& o = *row.object;
  // Each row uses the same ##node label, so the object's address keeps the ids apart, and steady
  // when rows shift.
  ImGui::PushID(&o);
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + indent * static_cast<float>(row.depth));
  // The rows are already flat and no TreePop follows, so an open node must not push onto ImGui's
  // tree stack. OpenOnArrow leaves a click on the name free for selecting.
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_NoTreePushOnOpen | ImGuiTreeNodeFlags_OpenOnArrow |
                             ImGuiTreeNodeFlags_SpanAvailWidth | ImGuiTreeNodeFlags_FramePadding;
  if (!row.hasChildren) flags |= ImGuiTreeNodeFlags_Leaf;
  if (state.selected.get() == &o) flags |= ImGuiTreeNodeFlags_Selected;
  const bool active = o.activeInHierarchy();
  const bool highlight = filtering && row.matches;
  if (!active) ImGui::PushStyleColor(ImGuiCol_Text, kInactiveText);
  else if (highlight) ImGui::PushStyleColor(ImGuiCol_Text, kMatchText);
  const std::string label = (o.name().empty() ? std::string("(unnamed)") : o.name()) + (o.activeSelf() ? "" : "  (off)");
  // The row decides what is open, not ImGui's own memory, so a result that differs from row.open
  // means the developer toggled it just now.
  ImGui::SetNextItemOpen(row.open);
  const bool nowOpen = ImGui::TreeNodeEx("##node", flags, "%s", label.c_str());
  // The condition must match the two pushes above: one colour is pushed for an inactive row or an
  // active match, and none otherwise.
  if (!active || highlight) ImGui::PopStyleColor();
  // A click on the arrow opens or closes the row without changing the selection.
  if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) state.selected = &o;
  // While filtering, the tree opens itself to every match; what the arrow does counts only without a filter.
  if (!filtering && row.hasChildren && nowOpen != row.open) {
    if (nowOpen) state.open.insert(&o);
    else state.open.erase(&o);
  }
  ImGui::PopID();
}

void FieldTable(const char* id, const std::vector<Field>& fields) {
  if (fields.empty()) return;
  // EndTable is due only when BeginTable returned true, unlike End for windows.
  if (!ImGui::BeginTable(id, 2, ImGuiTableFlags_RowBg)) return;
  // Names take what the longest needs, values the rest.
  ImGui::TableSetupColumn("name", ImGuiTableColumnFlags_WidthFixed);
  ImGui::TableSetupColumn("value", ImGuiTableColumnFlags_WidthStretch);
  for (const Field& f : fields) {
    ImGui::TableNextRow();
    ImGui::TableSetColumnIndex(0);
    ImGui::TextColored(kDimText, "%s", f.name.c_str());
    ImGui::TableSetColumnIndex(1);
    ImGui::TextUnformatted(f.value.c_str());
  }
  ImGui::EndTable();
}

}  // namespace

void DrawSceneTreeWindow(engine::World& world, InspectorState& state, ImVec2 at, ImVec2 size) {
  Place(at, size);
  if (!ImGui::Begin("Scene", nullptr, ImGuiWindowFlags_NoFocusOnAppearing)) {
    ImGui::End();
    return;
  }
  ImGui::SetNextItemWidth(-1);
  ImGui::InputTextWithHint("##filter", "filter by name", state.filter.data(), state.filter.size());
  // Read after the input box, so text typed this frame already shapes the rows below.
  const std::string_view filter = Trimmed(state.filter.data());
  const std::vector<TreeRow> rows = FlattenSceneTree(world.Roots(), state.open, filter);
  ImGui::TextColored(kDimText, "%zu objects, %zu rows", world.ObjectCount(), rows.size());
  ImGui::BeginChild("tree", ImVec2(0, 0), true);
  const float indent = ImGui::GetTreeNodeToLabelSpacing() * 0.8f;
  // The clipper runs the loop only for rows in the scrolled view, which keeps a large scene cheap;
  // it counts on rows of equal height.
  ImGuiListClipper clipper;
  clipper.Begin(static_cast<int>(rows.size()));
  while (clipper.Step())
    for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i)
      DrawRow(rows[static_cast<size_t>(i)], !filter.empty(), state, indent);
  // EndChild is due whatever BeginChild returned, so that result needs no check.
  ImGui::EndChild();
  ImGui::End();
}

void DrawObjectWindow(InspectorState& state, ImVec2 at, ImVec2 size) {
  Place(at, size);
  if (!ImGui::Begin("Object", nullptr, ImGuiWindowFlags_NoFocusOnAppearing)) {
    ImGui::End();
    return;
  }
  engine::SceneObject* o = state.selected.get();
  if (!o || o->IsDestroyed()) {
    ImGui::TextColored(kDimText, "Select an object in the scene tree.");
    ImGui::End();
    return;
  }
  ImGui::TextUnformatted(o->Path().c_str());
  ImGui::TextColored(kDimText, "tag %s   layer %d   %s", o->tag().c_str(), o->layer(),
                     o->activeInHierarchy() ? "active" : (o->activeSelf() ? "inactive (a parent is off)" : "inactive"));
  if (ImGui::CollapsingHeader("Transform", ImGuiTreeNodeFlags_DefaultOpen))
    FieldTable("transform", TransformFields(o->transform()));
  int n = 0;
  for (const auto& c : o->components()) {
    const ComponentView view = DescribeComponent(*c);
    // Two components of one type have the same header text; the running number keeps their ids
    // apart, so folding one leaves the other as it is.
    ImGui::PushID(n++);
    const std::string header = view.type + (view.enabled ? "" : "  (disabled)");
    if (ImGui::CollapsingHeader(header.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
      if (view.fields.empty()) ImGui::TextColored(kDimText, "no fields to show");
      FieldTable("fields", view.fields);
    }
    ImGui::PopID();
  }
  ImGui::End();
}

}  // namespace app

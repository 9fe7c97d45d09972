// The scene tree as the inspector lists it: objects flattened depth first
// into rows, children shown under the objects the developer opened, or,
// while a name filter is typed, every match with the objects above it.
#pragma once

#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {
class SceneObject;
}

namespace app {

struct TreeRow {
  engine::SceneObject* object = nullptr;
  int depth = 0;             // 0 for a root
  bool hasChildren = false;  // living children, shown or not
  bool open = false;         // its children follow as rows
  bool matches = false;      // its own name matches the filter (always, without one)
};

// The objects whose children are listed (when no filter is typed).
using OpenObjects = std::unordered_set<const engine::SceneObject*>;

// True when the filter is empty or found in the name, ignoring ASCII case.
bool NameMatches(std::string_view name, std::string_view filter);

// Rows for the trees under the roots. Objects marked destroyed are left out.
std::vector<TreeRow> FlattenSceneTree(const std::vector<engine::SceneObject*>& roots, const OpenObjects& open,
                                      std::string_view filter);

}  // namespace app

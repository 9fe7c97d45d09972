// Flattening the object tree into the inspector's rows.
#include "app/desktop/inspector/SceneTreeModel.h"

#include <algorithm>
#include <cctype>

#include "engine/core/SceneObject.h"

namespace app {
namespace {

// The cast to unsigned char matters: std::tolower is undefined for negative values other than EOF,
// and a byte of a UTF-8 name can be negative as a plain char.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool HasLivingChildren(const engine::SceneObject& o) {
  const auto& kids = o.transform().children();
  return std::any_of(kids.begin(), kids.end(), [](const engine::Transform* t) { return !t->object().IsDestroyed(); });
}

// Collects rows for FlattenSceneTree by one of two recursive walks: Listed follows the open set,
// Filtered ignores it and follows name matches.
struct Flattener {
  const OpenObjects& open;
  std::string_view filter;
  std::vector<TreeRow> rows;

  void Listed(engine::SceneObject& o, int depth) {
    if (o.IsDestroyed()) return;
    const bool kids = HasLivingChildren(o);
    const bool isOpen = kids && open.count(&o) > 0;
    rows.push_back({&o, depth, kids, isOpen, true});
    if (!isOpen) return;
    for (engine::Transform* child : o.transform().children()) Listed(child->object(), depth + 1);
  }

  // Keeps the row only when it or something below it matches; returns whether it was kept.
  bool Filtered(engine::SceneObject& o, int depth) {
    if (o.IsDestroyed()) return false;
    // An index, not a reference, because the recursion below grows rows and may move its storage.
    const size_t at = rows.size();
    const bool self = NameMatches(o.name(), filter);
    rows.push_back({&o, depth, HasLivingChildren(o), false, self});
    bool below = false;
    // The recursive call stands left of the || so that a sibling after a match is still visited;
    // swapped, the short circuit would drop its rows.
    for (engine::Transform* child : o.transform().children()) below = Filtered(child->object(), depth + 1) || below;
    if (!self && !below) {
      // Rejected children have already cut their own rows, so this removes just this object's row.
      rows.resize(at);
      return false;
    }
    rows[at].open = below;
    return true;
  }
};

}  // namespace

bool NameMatches(std::string_view name, std::string_view filter) {
  // Needed for an empty name, where std::search would return end and report no match.
  if (filter.empty()) return true;
  auto it = std::search(name.begin(), name.end(), filter.begin(), filter.end(),
                        [](char a, char b) { return Lower(a) == Lower(b); });
  return it != name.end();
}

std::vector<TreeRow> FlattenSceneTree(const std::vector<engine::SceneObject*>& roots, const OpenObjects& open,
                                      std::string_view filter) {
  Flattener f{open, filter, {}};
  for (engine::SceneObject* root : roots) {
    if (filter.empty()) f.Listed(*root, 0);
    else f.Filtered(*root, 0);
  }
  return std::move(f.rows);
}

}  // namespace app

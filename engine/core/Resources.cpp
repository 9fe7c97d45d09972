/*
 * Looks up templates by folder in the order they were added; the raw pointers returned do not keep
 * a template alive.
 */
#include "engine/core/Resources.h"

namespace engine {

std::vector<const Template*> Resources::LoadAll(std::string_view folder) const {
  std::vector<const Template*> out;
  auto it = folders_.find(folder);
  if (it == folders_.end()) return out;
  for (const auto& t : it->second) out.push_back(t.get());
  return out;
}

// When names repeat in a folder, the first one added wins.
const Template* Resources::Load(std::string_view folder, std::string_view name) const {
  for (const Template* t : LoadAll(folder))
    if (t->name() == name) return t;
  return nullptr;
}

}  // namespace engine

/*
 * Culls batch instances against a frustum, collects the survivors in groups, sorts them by
 * distance, and writes them out as one flat array with a draw item for each run. Candidates point
 * into the caller's batches, so those must stay unchanged during the call. Groups persist between
 * calls, which lets their member lists reuse memory.
 */
#include "app/desktop/VisibleSet.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

namespace app {

void VisibleSet::Gather(const std::vector<const std::vector<Batch>*>& lists, const Frustum& frustum, glm::vec3 eye,
                        ViewPass pass) {
  for (Group& g : groups_) g.members.clear();
  auto groupFor = [this, pass](const Batch& b) -> Group& {
    // The shadow pass ignores textures, so batches that differ only in texture share one draw.
    const engine::Texture* texture = pass == ViewPass::Camera ? b.texture : nullptr;
    for (Group& g : groups_)
      if (g.item.mesh == b.mesh && g.item.texture == texture && g.item.seeThrough == b.seeThrough) return g;
    Group& g = groups_.emplace_back();
    g.item.mesh = b.mesh;
    g.item.texture = texture;
    g.item.seeThrough = b.seeThrough;
    return g;
  };

  for (const std::vector<Batch>* list : lists) {
    for (const Batch& b : *list) {
      if (pass == ViewPass::Shadow && (!b.castShadows || b.seeThrough)) continue;
      if (b.instances.empty()) continue;
      Group& g = groupFor(b);
      for (size_t i = 0; i < b.instances.size(); ++i) {
        const glm::vec4& s = b.bounds[i];
        if (!frustum.MayContain(glm::vec3(s), s.w)) continue;
        // Distance is measured to the near side of the bounding sphere: centre 10 away with radius
        // 3 gives 7, and an eye inside it gives a negative value.
        g.members.push_back({glm::distance(glm::vec3(s), eye) - s.w, &b.instances[i]});
      }
    }
  }

  instances_.clear();
  items_.clear();
  std::vector<Group*> order;
  for (Group& g : groups_) {
    if (g.members.empty()) continue;
    if (g.item.seeThrough) {
      std::sort(g.members.begin(), g.members.end(),
                [](const Candidate& a, const Candidate& b) { return a.distance > b.distance; });
      g.nearest = std::numeric_limits<float>::max();  // after every solid item
    } else {
      std::sort(g.members.begin(), g.members.end(),
                [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
      g.nearest = g.members.front().distance;
    }
    // These pointers lead into groups_, so it must not grow or shrink until the items are written;
    // that is why the erase comes last.
    order.push_back(&g);
  }
  std::stable_sort(order.begin(), order.end(), [](const Group* a, const Group* b) {
    if (a->item.seeThrough != b->item.seeThrough) return b->item.seeThrough;
    return a->nearest < b->nearest;
  });
  for (Group* g : order) {
    DrawItem item = g->item;
    item.first = instances_.size();
    item.count = g->members.size();
    for (const Candidate& c : g->members) instances_.push_back(*c.instance);
    items_.push_back(item);
  }
  // Forget groups no longer used, so a scene change does not keep stale textures listed.
  groups_.erase(std::remove_if(groups_.begin(), groups_.end(), [](const Group& g) { return g.members.empty(); }),
                groups_.end());
}

}  // namespace app

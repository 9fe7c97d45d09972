// The instances one view can see, culled against its frustum and laid out
// for drawing: one run of instances per mesh and texture (static and moving
// ones together), solid runs nearest first so the depth test saves shading,
// see-through ones farthest first so they blend in order.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "app/desktop/DrawList.h"
#include "app/desktop/Frustum.h"

namespace app {

// One instanced call: count instances from first in the set's instance list.
struct DrawItem {
  engine::PrimitiveMesh mesh = engine::PrimitiveMesh::Box;
  const engine::Texture* texture = nullptr;
  bool seeThrough = false;
  size_t first = 0;
  size_t count = 0;
};

enum class ViewPass {
  Camera,  // everything, grouped by mesh, texture and transparency
  Shadow,  // solid shadow casters only, grouped by mesh
};

class VisibleSet {
 public:
  // Replaces the set with what of these batch lists may be seen through the frustum from eye.
  void Gather(const std::vector<const std::vector<Batch>*>& lists, const Frustum& frustum, glm::vec3 eye,
              ViewPass pass);

  const std::vector<Instance>& instances() const { return instances_; }
  // Solid items first (nearest item first), then see-through ones.
  const std::vector<DrawItem>& items() const { return items_; }

 private:
  struct Candidate {
    float distance;
    const Instance* instance;
  };
  struct Group {
    DrawItem item;
    float nearest = 0;
    std::vector<Candidate> members;
  };

  std::vector<Group> groups_;
  std::vector<Instance> instances_;
  std::vector<DrawItem> items_;
};

}  // namespace app

// What one frame draws, gathered from the scene: mesh renderers grouped into
// instanced batches by (mesh, material), the cameras in drawing order, and
// the pixel size each render texture is shown at. No GL here, so it is
// tested headless.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class World;
}

namespace app {

// Renderers sharing a mesh, a material and whether they cast shadows, drawn with one instanced call.
struct Batch {
  engine::PrimitiveMesh mesh = engine::PrimitiveMesh::Box;
  std::shared_ptr<engine::Material> material;
  bool castShadows = true;
  std::vector<glm::mat4> matrices;  // object to world, one per instance
};

class DrawList {
 public:
  // Walks the world once: renderers, cameras and the render textures raw images show.
  void Collect(engine::World& world);

  // Static renderers: their matrices are taken once and kept until the set of static
  // renderers changes (a scene load, one added, removed, disabled, re-meshed or re-materialled).
  const std::vector<Batch>& staticBatches() const { return static_; }
  // True when the last Collect rebuilt the static batches (upload them again).
  bool staticChanged() const { return staticChanged_; }
  // Moving renderers and line renderers (a flat ribbon of boxes along each line, a
  // hand's breadth above the road), rebuilt every frame.
  const std::vector<Batch>& dynamicBatches() const { return dynamic_; }
  // Enabled cameras: render-texture ones first, then screen ones by depth (ties in scene order).
  const std::vector<engine::Camera*>& cameras() const { return cameras_; }
  // The largest on-screen pixel size each render texture is shown at by an active raw image.
  const std::map<std::string, glm::ivec2, std::less<>>& shownTextures() const { return shown_; }

 private:
  struct StaticEntry {
    engine::Ref<engine::MeshRenderer> renderer;
    engine::PrimitiveMesh mesh;
    const engine::Material* material;
    bool castShadows;
  };

  void RebuildStatic(const std::vector<engine::MeshRenderer*>& renderers);
  void AddLines(const std::vector<engine::LineRenderer*>& lines);
  // One unlit-looking material per line colour, kept for the run.
  std::shared_ptr<engine::Material> LineMaterial(engine::Color c);

  std::vector<Batch> static_;
  std::vector<Batch> dynamic_;
  std::vector<StaticEntry> staticSet_;
  bool staticChanged_ = false;
  std::vector<engine::Camera*> cameras_;
  std::map<std::string, glm::ivec2, std::less<>> shown_;
  std::map<std::tuple<float, float, float, float>, std::shared_ptr<engine::Material>> lineMaterials_;
};

}  // namespace app

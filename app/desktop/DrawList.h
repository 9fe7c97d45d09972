// What one frame draws, gathered from the scene: mesh renderers, line
// renderers and particles as instances grouped into batches that one
// instanced call can draw (same mesh, texture, transparency and shadow
// casting; colour and glow travel with each instance), the cameras in
// drawing order, the colour filter, and the pixel size each render texture
// is shown at. No GL here, so it is tested headless.
#pragma once

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class World;
class ParticleEffect;
}

namespace app {

// One drawn copy of a mesh: where it is and what its surface looks like.
struct Instance {
  glm::mat4 model{1.0f};  // object to world
  glm::vec4 color{1.0f};  // sRGB, with alpha
  glm::vec4 glow{0.0f};   // rgb: linear light the surface gives off; a: smoothness
};

// Instances drawn with one instanced call.
struct Batch {
  engine::PrimitiveMesh mesh = engine::PrimitiveMesh::Box;
  const engine::Texture* texture = nullptr;  // the main texture, or none
  bool castShadows = true;
  bool seeThrough = false;  // blended over the solid world, depth not written
  std::vector<Instance> instances;
  std::vector<glm::vec4> bounds;  // per instance: a world sphere (centre, radius) holding it
};

// A renderer that never moves, as the frame found it.
struct StaticInstance {
  engine::PrimitiveMesh mesh = engine::PrimitiveMesh::Box;
  const engine::Material* material = nullptr;  // lives as long as its renderer holds it
  bool castShadows = true;
  glm::mat4 model{1.0f};
};

// The texture a material draws with, or none (no picture, or an empty one).
const engine::Texture* MaterialTexture(const engine::Material& material);
// True when a material is blended over the solid world.
bool IsSeeThrough(const engine::Material& material);
// The radius of the sphere round a primitive's origin that holds it at unit scale.
float PrimitiveRadius(engine::PrimitiveMesh mesh);
// The surface a material gives an instance (its colour, glow and smoothness).
Instance LookOf(const engine::Material& material, const glm::mat4& model);
// The world sphere holding a primitive drawn with this matrix.
glm::vec4 BoundsOf(engine::PrimitiveMesh mesh, const glm::mat4& model);

class DrawList {
 public:
  // Reads the world's renderables (engine.renderables(), kept as components are enabled and
  // disabled): renderers, lines, particles, cameras, colour filters and the render textures
  // raw images show. Renderers whose detail is above `detail` are left out.
  void Collect(engine::World& world, int detail = std::numeric_limits<int>::max());

  // Static renderers: their matrices are taken once and kept until the set of static
  // renderers changes (a scene load, one added, removed, disabled, re-meshed or re-materialled,
  // or a material that turned see-through or got another texture). Their looks are the
  // materials', read when drawn.
  const std::vector<StaticInstance>& staticInstances() const { return static_; }
  // True when the last Collect took the static instances afresh.
  bool staticChanged() const { return staticChanged_; }
  // Moving renderers, line renderers (a flat ribbon of boxes along each line, a hand's
  // breadth above the road) and particles, rebuilt every frame.
  const std::vector<Batch>& dynamicBatches() const { return dynamic_; }
  // Enabled cameras: render-texture ones first, then screen ones by depth (ties in scene order).
  const std::vector<engine::Camera*>& cameras() const { return cameras_; }
  // The largest on-screen pixel size each render texture is shown at by an active raw image.
  const std::map<std::string, glm::ivec2, std::less<>>& shownTextures() const { return shown_; }
  // What the 3D picture is multiplied by: every active colour filter volume's tint, white without one.
  glm::vec3 tint() const { return tint_; }

 private:
  struct StaticEntry {
    engine::Ref<engine::MeshRenderer> renderer;
    engine::PrimitiveMesh mesh;
    const engine::Material* material;
    const engine::Texture* texture;
    bool seeThrough;
    bool castShadows;
  };

  void RebuildStatic(const std::vector<engine::MeshRenderer*>& renderers);
  void AddLines(const std::vector<engine::LineRenderer*>& lines);
  void AddParticles(const std::vector<engine::ParticleEffect*>& effects);

  std::vector<StaticInstance> static_;
  std::vector<Batch> dynamic_;
  std::vector<StaticEntry> staticSet_;
  bool staticChanged_ = false;
  int detail_ = -1;  // of the last Collect
  std::vector<engine::Camera*> cameras_;
  std::map<std::string, glm::ivec2, std::less<>> shown_;
  glm::vec3 tint_{1.0f};
};

}  // namespace app

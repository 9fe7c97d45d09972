// Gathers the frame's batches; static renderers keep their matrices until
// their set changes, so a still city costs one walk and no matrix work.
#include "app/desktop/DrawList.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "app/desktop/ParticleField.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/ColorFilterVolume.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIElement.h"

namespace app {
namespace {

using BatchKey = std::tuple<int, const engine::Texture*, bool, bool>;

// Only what must be equal within one instanced call goes into the key. Colour, glow and smoothness
// are left out because LookOf stores them per instance, so a red and a blue box without textures
// still share a batch.
BatchKey KeyOf(engine::PrimitiveMesh mesh, const engine::Material& m, bool castShadows) {
  return {static_cast<int>(mesh), MaterialTexture(m), IsSeeThrough(m), castShadows};
}

// Puts each renderer into the batch of its key, batches in first-seen order.
std::vector<Batch> Group(const std::vector<engine::MeshRenderer*>& renderers) {
  std::vector<Batch> out;
  std::map<BatchKey, size_t> index;
  for (engine::MeshRenderer* r : renderers) {
    const engine::Material& m = *r->material;
    // The value offered is the index a new batch would get. For a known key try_emplace leaves the
    // stored index alone and `added` is false. Indices are kept rather than pointers because `out`
    // may reallocate as it grows.
    auto [it, added] = index.try_emplace(KeyOf(r->mesh, m, r->castShadows), out.size());
    if (added) out.push_back({r->mesh, MaterialTexture(m), r->castShadows, IsSeeThrough(m), {}, {}});
    const glm::mat4 model = r->transform().LocalToWorld();
    Batch& b = out[it->second];
    b.instances.push_back(LookOf(m, model));
    b.bounds.push_back(BoundsOf(r->mesh, model));
  }
  return out;
}

// Approximates the sRGB curve with a 2.2 power, so 0.5 becomes about 0.218. Negative channels are
// raised to zero first, since pow is undefined for them.
glm::vec3 SrgbToLinear(glm::vec3 c) { return glm::pow(glm::max(c, glm::vec3(0)), glm::vec3(2.2f)); }

}  // namespace

// An empty texture counts as none here, so its material shares batches with untextured ones.
// Grouping and the static comparison both go through this function and therefore agree.
const engine::Texture* MaterialTexture(const engine::Material& m) {
  return m.mainTexture && m.mainTexture->width > 0 && m.mainTexture->height > 0 ? m.mainTexture : nullptr;
}

bool IsSeeThrough(const engine::Material& m) { return m.color.a < 0.999f; }

// The factors are rounded up (0.86603 to 0.8661, 0.70711 to 0.7072) so that the sphere still
// reaches the corners.
float PrimitiveRadius(engine::PrimitiveMesh mesh) {
  switch (mesh) {
    case engine::PrimitiveMesh::Box: return 0.8661f;  // half the unit cube's diagonal
    case engine::PrimitiveMesh::Sphere: return 0.5f;
    default: return 0.7072f;  // cylinder, cone, plane and quad: a half-unit square's corner
  }
}

Instance LookOf(const engine::Material& m, const glm::mat4& model) {
  Instance i;
  i.model = model;
  i.color = {m.color.r, m.color.g, m.color.b, m.color.a};
  // Emission is converted to linear light and then boosted: a channel of 0.5 gives about 0.218 *
  // 1.6 = 0.35. The surface colour above stays in sRGB.
  const glm::vec3 glow = m.emissive() ? SrgbToLinear({m.emissionColor.r, m.emissionColor.g, m.emissionColor.b}) * 1.6f
                                      : glm::vec3(0);
  i.glow = {glow, std::clamp(m.smoothness, 0.0f, 1.0f)};
  return i;
}

glm::vec4 BoundsOf(engine::PrimitiveMesh mesh, const glm::mat4& model) {
  // The lengths of the first three columns are the scales along the mesh's axes, and the largest
  // is applied to the whole radius. A box scaled 2, 1, 4 gets 0.8661 * 4 = 3.46, more than its
  // true 2.29, but rotation does not affect it.
  const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                glm::length(glm::vec3(model[2]))});
  return {glm::vec3(model[3]), PrimitiveRadius(mesh) * scale};
}

void DrawList::Collect(engine::World& world, int detail) {
  // The engine's renderables: only what is enabled on an active object, no walk of the world.
  // One destroyed this frame stays listed until the frame's end, but is not drawn.
  const engine::RenderRegistry& live = world.engine().renderables();
  auto shown = [](const engine::Component* c) { return !c->object().IsDestroyed(); };
  std::vector<engine::MeshRenderer*> still, moving;
  std::vector<engine::LineRenderer*> lines;
  std::vector<engine::ParticleEffect*> particles;
  std::vector<engine::Camera*> textureCameras, screenCameras;
  shown_.clear();
  tint_ = glm::vec3(1.0f);
  still.reserve(staticSet_.size());
  // The null test on the material matters later: Group, the comparison below and RebuildStatic
  // dereference it unchecked.
  for (engine::MeshRenderer* r : live.All<engine::MeshRenderer>())
    if (r->material && r->detail <= detail && shown(r)) (r->isStatic ? still : moving).push_back(r);
  for (engine::LineRenderer* line : live.All<engine::LineRenderer>())
    if (line->positionCount() >= 2 && shown(line)) lines.push_back(line);
  for (engine::ParticleEffect* effect : live.All<engine::ParticleEffect>())
    if (effect->isPlaying() && shown(effect)) particles.push_back(effect);
  for (engine::Camera* cam : live.All<engine::Camera>())
    if (shown(cam)) (cam->targetTexture.empty() ? screenCameras : textureCameras).push_back(cam);
  for (engine::ColorFilterVolume* volume : live.All<engine::ColorFilterVolume>()) {
    if (!shown(volume)) continue;
    const engine::Color t = volume->EffectiveTint();
    // Tints multiply, so two volumes of 0.5 leave 0.25, whatever their order.
    tint_ *= glm::vec3(t.r, t.g, t.b);
  }
  for (engine::RawImage* raw : live.All<engine::RawImage>()) {
    const auto* element = raw->object().GetComponent<engine::UIElement>();
    if (raw->renderTexture.empty() || !element || !shown(raw)) continue;
    const engine::Rect rect = element->ScreenRect();
    const glm::ivec2 size{static_cast<int>(std::lround(rect.w)), static_cast<int>(std::lround(rect.h))};
    // A new entry starts at zero and grows per axis: showings of 200x100 and 100x300 give 200x300,
    // which neither image has by itself.
    glm::ivec2& best = shown_[raw->renderTexture];
    best = glm::max(best, size);
  }

  // The comparison goes by position, so the same renderers in another order also count as a
  // change. Transforms are not compared: a renderer marked static that moves keeps its old matrix
  // until something else forces a rebuild.
  bool same = still.size() == staticSet_.size() && detail == detail_;
  detail_ = detail;
  for (size_t i = 0; same && i < still.size(); ++i) {
    const StaticEntry& e = staticSet_[i];
    const engine::Material& m = *still[i]->material;
    same = e.renderer.get() == still[i] && e.mesh == still[i]->mesh && e.material == &m &&
           e.castShadows == still[i]->castShadows && e.texture == MaterialTexture(m) && e.seeThrough == IsSeeThrough(m);
  }
  staticChanged_ = !same;
  if (staticChanged_) RebuildStatic(still);
  // This assignment replaces last frame's batches, so it has to come before AddLines and
  // AddParticles, which append to the same vector.
  dynamic_ = Group(moving);
  AddLines(lines);
  AddParticles(particles);

  // Ties in the order the scene made them; render-texture cameras likewise, so a frame
  // draws the same whatever order they were enabled in.
  auto byMaking = [](const engine::Camera* a, const engine::Camera* b) {
    return a->object().serial() < b->object().serial();
  };
  std::sort(textureCameras.begin(), textureCameras.end(), byMaking);
  std::sort(screenCameras.begin(), screenCameras.end(), byMaking);
  // The stable sort keeps the serial order made above among equal depths. Serials 2, 4, 9 with
  // depths 1, 0, 1 come out as 4, 2, 9.
  std::stable_sort(screenCameras.begin(), screenCameras.end(),
                   [](const engine::Camera* a, const engine::Camera* b) { return a->depth < b->depth; });
  cameras_ = std::move(textureCameras);
  cameras_.insert(cameras_.end(), screenCameras.begin(), screenCameras.end());
}

void DrawList::AddLines(const std::vector<engine::LineRenderer*>& lines) {
  constexpr float kLift = 0.08f;  // above the road and its paint
  constexpr float kThickness = 0.02f;
  for (engine::LineRenderer* line : lines) {
    const engine::Color c = line->color;
    Batch batch{engine::PrimitiveMesh::Box, nullptr, false, c.a < 0.999f, {}, {}};
    // Lit by its own colour so the line reads the same in sun and shade.
    const glm::vec4 glow{SrgbToLinear({c.r, c.g, c.b}) * 1.6f, 0.0f};
    const auto& p = line->positions();
    for (size_t i = 0; i + 1 < p.size(); ++i) {
      const glm::vec3 a = p[i], b = p[i + 1];
      const glm::vec3 d = b - a;
      // Length is measured on the ground plane only. A sloping piece becomes a level box at its
      // midpoint height, and a vertical one is skipped below along with repeated points.
      const float length = glm::length(glm::vec2(d.x, d.z));
      if (length < 1e-3f) continue;
      const float yaw = std::atan2(d.x, d.z);
      // The matrix acts on the box in reverse order: scale, turn, then move. For a piece 3 long
      // along +x and a width of 0.5, the box is scaled to 0.5 x 0.02 x 3.5 and its z axis turned a
      // quarter turn onto x.
      glm::mat4 m = glm::translate(glm::mat4(1.0f), (a + b) * 0.5f + glm::vec3(0, kLift, 0));
      m = glm::rotate(m, yaw, glm::vec3(0, 1, 0));
      // Each piece runs a half width past its ends so the corners close.
      m = glm::scale(m, glm::vec3(line->width, kThickness, length + line->width));
      batch.instances.push_back({m, {c.r, c.g, c.b, c.a}, glow});
      batch.bounds.push_back(BoundsOf(batch.mesh, m));
    }
    // A line whose pieces were all too short leaves no empty batch behind.
    if (!batch.instances.empty()) dynamic_.push_back(std::move(batch));
  }
}

void DrawList::AddParticles(const std::vector<engine::ParticleEffect*>& effects) {
  // Seeds follow the position in this frame's list, counting effects that add nothing. An effect's
  // seed therefore shifts when one ahead of it starts or stops.
  std::uint32_t seed = 1;
  for (engine::ParticleEffect* e : effects) {
    Batch batch{engine::PrimitiveMesh::Box, nullptr, false, e->color.a < 0.999f, {}, {}};
    AppendParticles(*e, e->playTime(), e->transform().LocalToWorld(), seed++, batch);
    if (!batch.instances.empty()) dynamic_.push_back(std::move(batch));
  }
}

// Both lists are filled in step from the same renderers: staticSet_ is what the next Collect
// compares against, static_ is what gets drawn. This is the only place where static matrices are
// read.
void DrawList::RebuildStatic(const std::vector<engine::MeshRenderer*>& renderers) {
  staticSet_.clear();
  static_.clear();
  for (engine::MeshRenderer* r : renderers) {
    const engine::Material& m = *r->material;
    staticSet_.push_back({r, r->mesh, &m, MaterialTexture(m), IsSeeThrough(m), r->castShadows});
    static_.push_back({r->mesh, &m, r->castShadows, r->transform().LocalToWorld()});
  }
}

}  // namespace app

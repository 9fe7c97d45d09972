// Gathers the frame's batches; static renderers keep their matrices until
// their set changes, so a still city costs one walk and no uploads.
#include "app/desktop/DrawList.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIElement.h"

namespace app {
namespace {

using BatchKey = std::tuple<int, const engine::Material*, bool>;

// Appends each renderer's matrix to the batch of its (mesh, material), batches in first-seen order.
std::vector<Batch> Group(const std::vector<engine::MeshRenderer*>& renderers) {
  std::vector<Batch> out;
  std::map<BatchKey, size_t> index;
  for (engine::MeshRenderer* r : renderers) {
    const BatchKey key{static_cast<int>(r->mesh), r->material.get(), r->castShadows};
    auto [it, added] = index.try_emplace(key, out.size());
    if (added) out.push_back({r->mesh, r->material, r->castShadows, {}});
    out[it->second].matrices.push_back(r->transform().LocalToWorld());
  }
  return out;
}

}  // namespace

void DrawList::Collect(engine::World& world) {
  std::vector<engine::MeshRenderer*> still, moving;
  std::vector<engine::LineRenderer*> lines;
  std::vector<engine::Camera*> textureCameras, screenCameras;
  shown_.clear();
  for (engine::SceneObject* o : world.Objects()) {
    if (!o->activeInHierarchy()) continue;
    for (const auto& c : o->components()) {
      if (!c->enabled()) continue;
      if (auto* r = dynamic_cast<engine::MeshRenderer*>(c.get())) {
        if (r->material) (r->isStatic ? still : moving).push_back(r);
      } else if (auto* line = dynamic_cast<engine::LineRenderer*>(c.get())) {
        if (line->positionCount() >= 2) lines.push_back(line);
      } else if (auto* cam = dynamic_cast<engine::Camera*>(c.get())) {
        (cam->targetTexture.empty() ? screenCameras : textureCameras).push_back(cam);
      } else if (auto* raw = dynamic_cast<engine::RawImage*>(c.get())) {
        const auto* element = o->GetComponent<engine::UIElement>();
        if (raw->renderTexture.empty() || !element) continue;
        const engine::Rect rect = element->ScreenRect();
        const glm::ivec2 size{static_cast<int>(std::lround(rect.w)), static_cast<int>(std::lround(rect.h))};
        glm::ivec2& best = shown_[raw->renderTexture];
        best = glm::max(best, size);
      }
    }
  }

  bool same = still.size() == staticSet_.size();
  for (size_t i = 0; same && i < still.size(); ++i) {
    const StaticEntry& e = staticSet_[i];
    same = e.renderer.get() == still[i] && e.mesh == still[i]->mesh && e.material == still[i]->material.get() &&
           e.castShadows == still[i]->castShadows;
  }
  staticChanged_ = !same;
  if (staticChanged_) RebuildStatic(still);
  dynamic_ = Group(moving);
  AddLines(lines);

  std::stable_sort(screenCameras.begin(), screenCameras.end(),
                   [](const engine::Camera* a, const engine::Camera* b) { return a->depth < b->depth; });
  cameras_ = std::move(textureCameras);
  cameras_.insert(cameras_.end(), screenCameras.begin(), screenCameras.end());
}

std::shared_ptr<engine::Material> DrawList::LineMaterial(engine::Color c) {
  auto& m = lineMaterials_[{c.r, c.g, c.b, c.a}];
  if (!m) {
    m = std::make_shared<engine::Material>("Line", c);
    // Lit by its own colour so the line reads the same in sun and shade.
    m->emissionColor = c;
    m->EnableKeyword("_EMISSION");
  }
  return m;
}

void DrawList::AddLines(const std::vector<engine::LineRenderer*>& lines) {
  constexpr float kLift = 0.08f;       // above the road and its paint
  constexpr float kThickness = 0.02f;
  for (engine::LineRenderer* line : lines) {
    Batch batch{engine::PrimitiveMesh::Box, LineMaterial(line->color), false, {}};
    const auto& p = line->positions();
    for (size_t i = 0; i + 1 < p.size(); ++i) {
      const glm::vec3 a = p[i], b = p[i + 1];
      const glm::vec3 d = b - a;
      const float length = glm::length(glm::vec2(d.x, d.z));
      if (length < 1e-3f) continue;
      const float yaw = std::atan2(d.x, d.z);
      glm::mat4 m = glm::translate(glm::mat4(1.0f), (a + b) * 0.5f + glm::vec3(0, kLift, 0));
      m = glm::rotate(m, yaw, glm::vec3(0, 1, 0));
      // Each piece runs a half width past its ends so the corners close.
      m = glm::scale(m, glm::vec3(line->width, kThickness, length + line->width));
      batch.matrices.push_back(m);
    }
    if (!batch.matrices.empty()) dynamic_.push_back(std::move(batch));
  }
}

void DrawList::RebuildStatic(const std::vector<engine::MeshRenderer*>& renderers) {
  staticSet_.clear();
  for (engine::MeshRenderer* r : renderers) staticSet_.push_back({r, r->mesh, r->material.get(), r->castShadows});
  static_ = Group(renderers);
}

}  // namespace app

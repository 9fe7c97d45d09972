// Gathers the frame's batches; static renderers keep their matrices until
// their set changes, so a still city costs one walk and no uploads.
#include "app/desktop/DrawList.h"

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
  std::vector<engine::Camera*> textureCameras, screenCameras;
  shown_.clear();
  for (engine::SceneObject* o : world.Objects()) {
    if (!o->activeInHierarchy()) continue;
    for (const auto& c : o->components()) {
      if (!c->enabled()) continue;
      if (auto* r = dynamic_cast<engine::MeshRenderer*>(c.get())) {
        if (r->material) (r->isStatic ? still : moving).push_back(r);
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

  std::stable_sort(screenCameras.begin(), screenCameras.end(),
                   [](const engine::Camera* a, const engine::Camera* b) { return a->depth < b->depth; });
  cameras_ = std::move(textureCameras);
  cameras_.insert(cameras_.end(), screenCameras.begin(), screenCameras.end());
}

void DrawList::RebuildStatic(const std::vector<engine::MeshRenderer*>& renderers) {
  staticSet_.clear();
  for (engine::MeshRenderer* r : renderers) staticSet_.push_back({r, r->mesh, r->material.get(), r->castShadows});
  static_ = Group(renderers);
}

}  // namespace app

// The stop-zone rotation: close all at creation, then open them in turn.
#include "game/traffic/IntersectionScript.h"

#include "engine/render/MeshRenderer.h"
#include "game/traffic/StopScript.h"

namespace game {

void IntersectionScript::OnCreate() {
  for (size_t i = 0; i < stops.size(); ++i) {
    StopScript* zone = stops[i]->GetComponent<StopScript>();
    zone->stop = true;
    scripts.push_back(zone);
    Paint(i, kClosedColor);
  }
}

void IntersectionScript::OnFrame() {
  if (!next) return;
  ++index;
  if (index >= static_cast<int>(stops.size())) index = 0;
  StartRoutine(OpenZone());
}

engine::Routine IntersectionScript::OpenZone() {
  next = false;
  const auto zone = static_cast<size_t>(index);
  Paint(zone, kOpenColor);
  scripts[zone]->stop = false;
  co_await engine::WaitSeconds(wait);
  // Cars still crossing keep the zone open; look again every tenth of a second.
  while (scripts[zone]->priority > 0) co_await engine::WaitSeconds(0.1);
  Paint(zone, kClosedColor);
  scripts[zone]->stop = true;
  next = true;
}

void IntersectionScript::Paint(size_t zone, engine::Color color) const {
  auto* renderer = stops[zone]->GetComponent<engine::MeshRenderer>();
  if (renderer && renderer->material) renderer->material->color = color;
}

}  // namespace game

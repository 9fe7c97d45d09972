// Builds a signalled junction: the crossing pad, four approaches with lamp posts, the cycle.
#include "content/SignalJunction.h"

#include <memory>

#include "content/StopLineLayers.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "game/ride/EntrySignal.h"
#include "game/traffic/TrafficSignalManager.h"

namespace content {
namespace {

using engine::Color;
using engine::Material;
using engine::SceneObject;

constexpr float kLampSize = 0.32f;

std::shared_ptr<Material> Lamp(const char* name, Color dim, Color glow) {
  auto m = std::make_shared<Material>(name, dim);
  m->emissionColor = glow;
  return m;
}

SceneObject& Box(engine::Engine& e, SceneObject& parent, const std::string& name, glm::vec3 pos, glm::vec3 size,
                 std::shared_ptr<Material> material) {
  SceneObject& o = e.CreateObject(name, &parent);
  o.transform().localPosition = pos;
  o.transform().localScale = size;
  auto& r = o.AddComponent<engine::MeshRenderer>();
  r.material = std::move(material);
  return o;
}

// A pole on the kerb with a housing of three lamps facing oncoming traffic (-Z).
// Renderer order is the approach's slot order: pole, red, green, yellow, housing.
SceneObject& LampPost(engine::Engine& e, SceneObject& arm, glm::vec3 foot, const SignalJunctionLayout& l,
                      const std::shared_ptr<Material>& metal) {
  SceneObject& post = e.CreateObject("lampPost", &arm);
  post.transform().localPosition = foot;
  SceneObject& pole = Box(e, post, "pole", {0, l.postHeight * 0.5f, 0}, {0.22f, l.postHeight, 0.22f}, metal);
  pole.AddComponent<engine::BoxCollider>();
  pole.SetTag("Crashables");  // running into a signal post is a crash
  const float top = l.postHeight - 0.35f;
  const float step = kLampSize * 1.2f;
  const glm::vec3 lamp{kLampSize, kLampSize, 0.08f};
  const float face = -0.2f;
  Box(e, post, "red", {0, top, face}, lamp, Lamp("SignalRed", {0.30f, 0.04f, 0.04f, 1}, {1.0f, 0.12f, 0.08f, 1}));
  Box(e, post, "green", {0, top - 2 * step, face}, lamp,
      Lamp("SignalGreen", {0.04f, 0.25f, 0.08f, 1}, {0.15f, 1.0f, 0.35f, 1}));
  Box(e, post, "yellow", {0, top - step, face}, lamp,
      Lamp("SignalYellow", {0.32f, 0.24f, 0.03f, 1}, {1.0f, 0.78f, 0.1f, 1}));
  Box(e, post, "housing", {0, top - step, -0.05f}, {0.45f, step * 3 + 0.1f, 0.28f}, metal);
  // A visor over each lamp and a board behind the head: the head reads as one from afar.
  // After the housing, so the lamps keep their slots; still, so they merge with the city.
  auto still = [](SceneObject& o) { o.GetComponent<engine::MeshRenderer>()->isStatic = true; };
  for (int i = 0; i < 3; ++i) {
    const float y = top - static_cast<float>(i) * step + kLampSize * 0.5f + 0.025f;
    still(Box(e, post, "visor", {0, y, face - 0.13f}, {kLampSize + 0.08f, 0.03f, 0.26f}, metal));
  }
  still(Box(e, post, "backboard", {0, top - step, 0.11f}, {0.78f, step * 3 + 0.4f, 0.03f}, metal));
  return post;
}

// One arm in its own frame (crossing at the origin, traffic arriving along +Z).
game::EntrySignal& Approach(engine::Engine& e, SceneObject& root, int arm, const SignalJunctionLayout& l,
                            const std::shared_ptr<Material>& metal, const std::shared_ptr<Material>& paint) {
  SceneObject& frame = e.CreateObject("approach" + std::to_string(arm), &root);
  frame.transform().SetLocalEulerAngles({0, 90.0f * static_cast<float>(arm), 0});
  const float half = l.roadWidth * 0.5f;
  const float lane = half - l.volumeInset;  // the volume spans x inset..half
  const float line = -half - l.stopLineSetback;

  SceneObject& volume = e.CreateObject("stopLine", &frame);
  volume.SetLayer(SetUpStopLineLayers(e.physics().layers()).stopLine);  // meets one collider of the bus
  volume.transform().localPosition = {l.volumeInset + lane * 0.5f, l.volumeHeight * 0.5f, line - l.volumeDepth * 0.5f};
  auto& box = volume.AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.size = {lane, l.volumeHeight, l.volumeDepth};
  auto& signal = volume.AddComponent<game::EntrySignal>();

  Box(e, frame, "stopLinePaint", {half * 0.5f, 0.05f, line - 0.3f}, {half - 0.3f, 0.02f, 0.4f}, paint)
      .GetComponent<engine::MeshRenderer>()->isStatic = true;
  // A zebra crossing across the whole arm, between the stop line and the crossing.
  for (float x = -half + 0.6f; x < half - 0.4f; x += 1.1f)
    Box(e, frame, "zebra", {x + 0.3f, 0.05f, -half - 2.6f}, {0.6f, 0.02f, 3.2f}, paint)
        .GetComponent<engine::MeshRenderer>()->isStatic = true;
  signal.signalIndicator = &LampPost(e, frame, {half + 1.2f, 0, line - 0.6f}, l, metal);
  return signal;
}

}  // namespace

SignalJunction BuildSignalJunction(engine::Engine& engine, SceneObject* parent, const std::string& name,
                                   glm::vec3 centre, float yawDegrees, const SignalJunctionLayout& layout) {
  SignalJunction out;
  SceneObject& root = engine.CreateObject(name, parent);
  root.transform().localPosition = centre;
  root.transform().SetLocalEulerAngles({0, yawDegrees, 0});
  out.root = &root;

  auto asphalt = std::make_shared<Material>("JunctionAsphalt", Color{0.19f, 0.20f, 0.22f, 1});
  auto paint = std::make_shared<Material>("StopLinePaint", Color{0.95f, 0.95f, 0.92f, 1});
  auto metal = std::make_shared<Material>("SignalPostMetal", Color{0.12f, 0.13f, 0.14f, 1});
  // The crossing pad sits a hair above the roads it joins, hiding their centre lines.
  Box(engine, root, "crossing", {0, 0.035f, 0}, {layout.roadWidth, 0.02f, layout.roadWidth}, asphalt)
      .GetComponent<engine::MeshRenderer>()->isStatic = true;

  auto& manager = root.AddComponent<game::TrafficSignalManager>();
  manager.m_GreenTime = layout.greenTime;
  manager.m_YellowTime = layout.yellowTime;
  for (int arm = 0; arm < 4; ++arm) {
    game::EntrySignal& signal = Approach(engine, root, arm, layout, metal, paint);
    out.approaches[static_cast<size_t>(arm)] = &signal;
    manager.m_EntryPoints.push_back(&signal);
  }
  out.manager = &manager;
  return out;
}

}  // namespace content

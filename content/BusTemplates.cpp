#include "content/BusTemplates.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/BusBodies.h"
#include "content/BusCatalog.h"
#include "content/GameAssets.h"
#include "content/SoundBank.h"
#include "content/StopLineLayers.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWheel.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "game/driving/BusController.h"
#include "game/driving/FuelManager.h"

namespace content {
namespace {

using engine::Material;
using engine::SceneObject;

std::shared_ptr<Material> Mat(const std::string& name, engine::Color color) {
  return std::make_shared<Material>(name, color);
}

SceneObject& Part(SceneObject& parent, const std::string& name, engine::PrimitiveMesh mesh, glm::vec3 pos,
                  glm::vec3 size, std::shared_ptr<Material> material) {
  SceneObject& o = parent.engine().CreateObject(name, &parent);
  o.transform().localPosition = pos;
  o.transform().localScale = size;
  auto& r = o.AddComponent<engine::MeshRenderer>();
  r.mesh = mesh;
  r.material = std::move(material);
  return o;
}

engine::BoxCollider& Shell(SceneObject& root, const std::string& name, glm::vec3 centre, glm::vec3 size, int layer) {
  SceneObject& o = root.engine().CreateObject(name, &root);
  o.SetTag("Player_BUS");
  o.SetLayer(layer);
  auto& c = o.AddComponent<engine::BoxCollider>();
  c.center = centre;
  c.size = size;
  c.friction = 0.3f;
  return c;
}

// Side grip multipliers (times the engine's base friction): about 0.45 g at the front, 0.6 at the rear.
constexpr float kFrontSideGrip = 0.25f;
constexpr float kRearSideGrip = 0.32f;
// A long bus's last axle trails round bends as a self-steering tag axle would, scrubbing little.
constexpr float kTagAxleSideGrip = 0.26f;

engine::PhysicsWheel* Wheel(SceneObject& root, const std::string& name, const BusBody& b, float x, float z,
                            engine::Transform*& mesh, const std::shared_ptr<Material>& tyre,
                            const std::shared_ptr<Material>& rim) {
  SceneObject& o = root.engine().CreateObject(name, &root);
  o.transform().localPosition = {x, b.wheelRadius + b.suspensionTravel * 0.5f, z};
  auto& w = o.AddComponent<engine::PhysicsWheel>();
  w.radius = b.wheelRadius;
  w.suspensionDistance = b.suspensionTravel;
  w.suspensionSpring = b.springRate;
  w.suspensionDamper = b.damperRate;
  // City-bus tyres hold about 0.45 g across at the front and a little more at the rear, so
  // the nose runs wide first when a bend is taken too fast; side forces lean the body fully.
  const bool front = z == b.frontAxle;
  const bool tag = b.rearAxle2 != 0 && z == b.rearAxle2;
  w.forwardFriction = 1.0f;
  w.sidewaysFriction = front ? kFrontSideGrip : (tag ? kTagAxleSideGrip : kRearSideGrip);
  w.rollInfluence = 1.0f;

  // The visible wheel follows the physics wheel's pose each frame; the tyre is a
  // cylinder turned so its axis runs across the bus.
  SceneObject& visual = root.engine().CreateObject(name + "Mesh", &root);
  SceneObject& t = Part(visual, "tyre", engine::PrimitiveMesh::Cylinder, {0, 0, 0},
                        {b.wheelRadius * 2, 0.32f, b.wheelRadius * 2}, tyre);
  t.transform().SetLocalEulerAngles({0, 0, 90});
  SceneObject& hub = Part(visual, "rim", engine::PrimitiveMesh::Cylinder, {x > 0 ? 0.02f : -0.02f, 0, 0},
                          {b.wheelRadius * 1.3f, 0.3f, b.wheelRadius * 1.3f}, rim);
  hub.transform().SetLocalEulerAngles({0, 0, 90});
  mesh = &visual.transform();
  return &w;
}

// The visible body, as the catalog card draws it: a painted lower body with wheel openings and
// a dark rubbing strip, a window band with pillars, rounded roof edges, doors on the kerb side,
// a destination sign over the windscreen, lamps that light, mirrors and bumpers. Lengths follow
// the bus's build, so each catalog bus keeps its own proportions.
void BuildBodyShell(SceneObject& root, const BusBody& b, bool articulated, game::BusController& bus) {
  using engine::PrimitiveMesh;
  const float L = b.length, W = b.width, H = b.height;
  const float halfL = L * 0.5f, halfW = W * 0.5f;
  const float floor = 0.35f;                    // bottom of the body
  const float sill = b.wheelRadius * 2 + 0.12f;  // the wheel openings reach up to here
  const float bandLow = H - 1.3f, bandHigh = H - 0.28f;  // the window band
  auto glass = Mat("Glass", {0.10f, 0.14f, 0.18f, 1});
  glass->smoothness = 0.85f;
  auto dark = Mat("Trim", {0.08f, 0.08f, 0.09f, 1});
  auto roof = Mat("Roof", {0.86f, 0.87f, 0.88f, 1});
  auto lens = Mat("LampLens", {0.88f, 0.90f, 0.92f, 1});
  lens->smoothness = 0.9f;
  auto& body = bus.bodyMaterial;

  // Lower body: full length above the wheels, and between the wheel openings below.
  Part(root, "body", PrimitiveMesh::Box, {0, (sill + bandLow) * 0.5f, 0}, {W, bandLow - sill, L}, body);
  std::vector<float> axles{b.frontAxle, b.rearAxle};
  if (b.rearAxle2 != 0) axles.push_back(b.rearAxle2);
  std::sort(axles.begin(), axles.end());
  const float opening = b.wheelRadius + 0.22f;
  float from = -halfL;
  for (size_t i = 0; i <= axles.size(); ++i) {
    const float to = i < axles.size() ? axles[i] - opening : halfL;
    if (to - from > 0.05f)
      Part(root, "skirt", PrimitiveMesh::Box, {0, (floor + sill) * 0.5f, (from + to) * 0.5f},
           {W, sill - floor, to - from}, body);
    if (i < axles.size()) {
      // The dark wheel well behind the tyres.
      Part(root, "wheelWell", PrimitiveMesh::Box, {0, (floor + sill) * 0.5f + 0.05f, axles[i]},
           {W - 0.75f, sill - floor, opening * 2}, dark);
      Part(root, "wheelArch", PrimitiveMesh::Box, {0, sill + 0.04f, axles[i]}, {W + 0.03f, 0.08f, opening * 2 + 0.1f},
           dark);
      from = axles[i] + opening;
    }
  }
  Part(root, "rubbingStrip", PrimitiveMesh::Box, {0, sill + 0.25f, 0}, {W + 0.04f, 0.09f, L - 0.3f}, dark);

  // Window band with a pillar every 1.3 m (one box spans both sides), the roof band above it,
  // and round shoulders on the roof.
  Part(root, "windows", PrimitiveMesh::Box, {0, (bandLow + bandHigh) * 0.5f, 0}, {W - 0.02f, bandHigh - bandLow, L - 0.1f},
       glass);
  const int pillars = std::max(3, static_cast<int>((L - 3.0f) / 1.3f));
  for (int i = 0; i <= pillars; ++i) {
    const float z = -halfL + 0.5f + (L - 3.0f) * static_cast<float>(i) / static_cast<float>(pillars);
    Part(root, "pillar", PrimitiveMesh::Box, {0, (bandLow + bandHigh) * 0.5f, z}, {W + 0.02f, bandHigh - bandLow, 0.14f},
         body);
  }
  Part(root, "roofBand", PrimitiveMesh::Box, {0, bandHigh + 0.08f, 0}, {W, 0.16f, L}, body);
  Part(root, "roof", PrimitiveMesh::Box, {0, H - 0.02f, 0}, {W - 0.36f, 0.12f, L - 0.2f}, roof);
  for (float side : {-1.0f, 1.0f}) {
    SceneObject& shoulder = Part(root, "roofEdge", PrimitiveMesh::Cylinder, {side * (halfW - 0.18f), H - 0.09f, 0},
                                 {0.36f, L - 0.2f, 0.36f}, body);
    shoulder.transform().SetLocalEulerAngles({90, 0, 0});
  }
  // Roof-top air conditioning, as city buses carry.
  Part(root, "roofUnit", PrimitiveMesh::Box, {0, H + 0.12f, -halfL * 0.35f}, {W * 0.6f, 0.24f, 2.6f}, roof);

  // Front: windscreen, destination sign, lamps and bumper.
  Part(root, "windscreen", PrimitiveMesh::Box, {0, (1.0f + bandHigh) * 0.5f, halfL + 0.01f},
       {W - 0.16f, bandHigh - 1.0f, 0.04f}, glass);
  Part(root, "signBox", PrimitiveMesh::Box, {0, H - 0.17f, halfL + 0.015f}, {W - 0.4f, 0.3f, 0.05f}, dark);
  auto sign = Mat("DestinationSign", {0.95f, 0.62f, 0.08f, 1});
  sign->EnableKeyword("_EMISSION");
  sign->emissionColor = {1.0f, 0.55f, 0.05f, 1};
  Part(root, "destinationSign", PrimitiveMesh::Box, {0, H - 0.17f, halfL + 0.04f}, {W - 0.7f, 0.16f, 0.02f}, sign);
  Part(root, "frontBumper", PrimitiveMesh::Box, {0, 0.55f, halfL + 0.05f}, {W, 0.3f, 0.12f}, dark);
  Part(root, "rearBumper", PrimitiveMesh::Box, {0, 0.55f, -halfL - 0.05f}, {W, 0.3f, 0.12f}, dark);
  Part(root, "rearWindow", PrimitiveMesh::Box, {0, (bandLow + bandHigh) * 0.5f, -halfL - 0.01f},
       {W - 0.5f, bandHigh - bandLow - 0.1f, 0.04f}, glass);
  Part(root, "engineGrille", PrimitiveMesh::Box, {0, sill + 0.1f, -halfL - 0.02f}, {W - 0.8f, 0.5f, 0.04f}, dark);
  for (float side : {-1.0f, 1.0f}) {
    Part(root, "headLampLens", PrimitiveMesh::Box, {side * (halfW - 0.35f), 0.95f, halfL + 0.02f},
         {0.5f, 0.26f, 0.04f}, lens);
    // Mirrors on arms, ahead of the front corners.
    Part(root, "mirrorArm", PrimitiveMesh::Box, {side * (halfW + 0.12f), H - 0.55f, halfL - 0.05f},
         {0.3f, 0.05f, 0.05f}, dark);
    Part(root, "mirror", PrimitiveMesh::Box, {side * (halfW + 0.26f), H - 0.85f, halfL - 0.02f},
         {0.08f, 0.55f, 0.22f}, dark);
  }
  SceneObject& headLights = root.engine().CreateObject("headLights", &root);
  auto headLamp = Mat("HeadLamp", {1.0f, 0.98f, 0.9f, 1});
  headLamp->EnableKeyword("_EMISSION");
  headLamp->emissionColor = {1.0f, 0.97f, 0.85f, 1};
  for (float side : {-1.0f, 1.0f})
    Part(headLights, side < 0 ? "headLampLeft" : "headLampRight", PrimitiveMesh::Box,
         {side * (halfW - 0.35f), 0.95f, halfL + 0.045f}, {0.44f, 0.2f, 0.02f}, headLamp);
  headLights.SetActive(false);
  bus.headLights = &headLights;
  for (float side : {-1.0f, 1.0f}) {
    Part(root, side < 0 ? "brakeLampLeft" : "brakeLampRight", PrimitiveMesh::Box,
         {side * (halfW - 0.25f), 1.15f, -halfL - 0.03f}, {0.32f, 0.42f, 0.04f}, bus.brakeLights);
    for (float end : {-1.0f, 1.0f})
      Part(root, std::string(side < 0 ? "indicatorLeft" : "indicatorRight") + (end < 0 ? "Rear" : "Front"),
           PrimitiveMesh::Box, {side * (halfW - 0.25f), end < 0 ? 1.52f : 1.22f, end * (halfL + 0.03f)},
           {0.26f, 0.16f, 0.04f}, side < 0 ? bus.leftIndicator : bus.rightIndicator);
    // Side repeaters just behind the front wheels.
    Part(root, side < 0 ? "indicatorLeftSide" : "indicatorRightSide", PrimitiveMesh::Box,
         {side * (halfW + 0.015f), sill + 0.25f, b.frontAxle - 1.0f}, {0.03f, 0.1f, 0.22f},
         side < 0 ? bus.leftIndicator : bus.rightIndicator);
  }

  // Doors on the kerb side (+X): ahead of the front axle, between the axles, and on the long
  // bus one more in its rear section.
  std::vector<float> doors{halfL - 1.05f, (b.frontAxle + b.rearAxle) * 0.5f + (articulated ? 1.2f : 0.0f)};
  if (articulated) doors.push_back((b.rearAxle + b.rearAxle2) * 0.5f - 0.9f);
  for (float z : doors) {
    Part(root, "doorFrame", PrimitiveMesh::Box, {halfW + 0.01f, (floor + bandHigh) * 0.5f, z},
         {0.03f, bandHigh - floor - 0.05f, 1.35f}, dark);
    for (float leaf : {-0.31f, 0.31f})
      Part(root, "doorGlass", PrimitiveMesh::Box, {halfW + 0.022f, (floor + 0.35f + bandHigh) * 0.5f, z + leaf},
           {0.02f, bandHigh - floor - 0.55f, 0.5f}, glass);
  }
  if (articulated) {
    // The bellows of the joint: a dark ring of folds round the body.
    const float joint = (b.frontAxle + b.rearAxle) * 0.5f - 0.6f;
    for (int fold = 0; fold < 4; ++fold)
      Part(root, "bellows", PrimitiveMesh::Box, {0, (floor + H) * 0.5f, joint - 0.3f + 0.2f * static_cast<float>(fold)},
           {W + (fold % 2 ? 0.02f : 0.06f), H - floor - 0.1f, 0.12f}, dark);
  }

  for (float side : {-1.0f, 1.0f}) {
    SceneObject& sticker = Part(root, side < 0 ? "stickerLeft" : "stickerRight", PrimitiveMesh::Quad,
                                {side * (halfW + 0.012f), (sill + bandLow) * 0.5f + 0.05f, -halfL * 0.45f},
                                {L * 0.36f, bandLow - sill - 0.25f, 1}, bus.stickerMaterial);
    sticker.transform().SetLocalEulerAngles({0, side * 90.0f, 0});
  }
}

void BuildBus(SceneObject& root, engine::Engine& engine, game::BusDataContainer& data) {
  const BusBody& b = BusBodyFor(data.BusIndex);
  auto& layers = engine.physics().layers();
  root.SetTag("Player");
  root.SetLayer(layers.NameToLayer("Player"));

  auto& rb = root.AddComponent<engine::RigidBody>();
  rb.mass = b.mass;
  rb.centerOfMass = glm::vec3(0, b.centreOfMassHeight, 0);
  rb.angularDamping = 0.05f;

  auto& loop = root.AddComponent<engine::AudioSource>();
  loop.clip = &Sounds().engineLoop;
  loop.loop = true;
  loop.group = engine::MixerGroup::SFX;
  loop.SetVolume(0.55f);

  auto& bus = root.AddComponent<game::BusController>();
  bus.GetBusData = &data;
  bus.roadLayer = engine::LayerMask::Of({layers.NameToLayer("Waypoint")});
  bus.Input_PC = false;  // every input reaches the bus through the driving display
  bus.bodyMaterial = Mat("BusBody", data.busColors.empty() ? engine::Color::White() : data.busColors[0].colorCode);
  bus.stickerMaterial = Mat("BusSticker", engine::Color::White());
  bus.rimMaterial = Mat("BusRim", {0.85f, 0.86f, 0.88f, 1});
  bus.brakeLights = Mat("BrakeLights", {0.45f, 0.05f, 0.05f, 1});
  bus.brakeLights->emissionColor = {1.0f, 0.1f, 0.08f, 1};
  bus.leftIndicator = Mat("LeftIndicator", {0.5f, 0.32f, 0.05f, 1});
  bus.leftIndicator->emissionColor = {1.0f, 0.65f, 0.1f, 1};
  bus.rightIndicator = Mat("RightIndicator", {0.5f, 0.32f, 0.05f, 1});
  bus.rightIndicator->emissionColor = {1.0f, 0.65f, 0.1f, 1};

  BuildBodyShell(root, b, data.BusIndex == kArticulatedBusIndex, bus);
  const float L = b.length, W = b.width, H = b.height;

  // Collision shell: front, rear and both sides, so a parking zone can see all four inside.
  // Only the rear one meets the stop lines: it leaves a stop-line volume once the whole bus
  // is over the line, and a signal passed is judged once.
  const float shellH = H - 0.35f, shellY = 0.35f + shellH * 0.5f;
  const int unjudged = SetUpStopLineLayers(layers).busShell;
  Shell(root, "colliderFront", {0, shellY, L * 0.5f - 0.25f}, {W, shellH, 0.5f}, unjudged);
  Shell(root, "colliderRear", {0, shellY, -L * 0.5f + 0.25f}, {W, shellH, 0.5f}, root.layer());
  Shell(root, "colliderLeft", {-W * 0.5f + 0.2f, shellY, 0}, {0.4f, shellH, L - 1.0f}, unjudged);
  Shell(root, "colliderRight", {W * 0.5f - 0.2f, shellY, 0}, {0.4f, shellH, L - 1.0f}, unjudged);

  // The fuel tank, behind the front axle on the kerb side.
  SceneObject& tank = root.engine().CreateObject("fuelTank", &root);
  tank.SetTag("Fuel_Tank");
  tank.SetLayer(root.layer());
  auto& tankCollider = tank.AddComponent<engine::BoxCollider>();
  tankCollider.center = {W * 0.5f - 0.45f, 0.75f, b.frontAxle - 1.6f};
  tankCollider.size = {0.7f, 0.5f, 1.2f};
  tank.AddComponent<game::FuelManager>();

  auto tyre = Mat("Tyre", {0.07f, 0.07f, 0.08f, 1});
  const float track = W * 0.5f - 0.3f;
  bus.frontLeftWheel = Wheel(root, "wheelFL", b, -track, b.frontAxle, bus.frontLeftMesh, tyre, bus.rimMaterial);
  bus.frontRightWheel = Wheel(root, "wheelFR", b, track, b.frontAxle, bus.frontRightMesh, tyre, bus.rimMaterial);
  bus.rearLeftWheel = Wheel(root, "wheelRL", b, -track, b.rearAxle, bus.rearLeftMesh, tyre, bus.rimMaterial);
  bus.rearRightWheel = Wheel(root, "wheelRR", b, track, b.rearAxle, bus.rearRightMesh, tyre, bus.rimMaterial);
  if (b.rearAxle2 != 0) {
    bus.rearLeftWheel2 = Wheel(root, "wheelRL2", b, -track, b.rearAxle2, bus.rearLeftMesh2, tyre, bus.rimMaterial);
    bus.rearRightWheel2 = Wheel(root, "wheelRR2", b, track, b.rearAxle2, bus.rearRightMesh2, tyre, bus.rimMaterial);
  }
}

}  // namespace

void RegisterBusTemplates(engine::Engine& engine, GameAssets& assets) {
  for (const auto& bus : assets.buses) {
    game::BusDataContainer* data = bus.get();
    auto build = [data](engine::SceneObject& root, engine::Engine& e) { BuildBus(root, e, *data); };
    engine.resources().Add("Buses", std::make_shared<engine::Template>(bus->busName, build, bus));
  }
}

}  // namespace content

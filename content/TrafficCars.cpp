// The traffic car templates: five kinds, each a physics vehicle on four wheels
// with a body shaped so the kind reads at a glance, a colour from its own
// list per copy, brake lamps and the three ray origins at the front.
#include "content/TrafficCars.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWheel.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/ride/EntrySignal.h"
#include "game/traffic/CarAIController.h"

namespace content {
namespace {

using engine::Color;
using engine::Material;
using engine::PrimitiveMesh;
using engine::SceneObject;
using MaterialRef = std::shared_ptr<Material>;

// Selects the branch in Body() and, for the lorry, a different front axle position.
enum class Shape { Hatchback, Saloon, Taxi, Van, Lorry };

// One kind's build, metres and kilograms.
struct CarKind {
  // Serves as the lookup key in BuildCarLooks(), the template's name and the prefix of the
  // material names, so it has to be unique.
  const char* tag;
  Shape shape;
  float length, width, height;
  float wheelRadius;
  // Distance from front to rear axle.
  float wheelBase;
  float mass;
  float driveTorque;  // N·m per front wheel at full drive
  float brakeTorque;  // N·m per wheel
  // Colours as 0xRRGGBB. At least one is needed, because copies pick theirs by a remainder of the
  // list's size.
  std::vector<std::uint32_t> colours;
};

// A kind is known elsewhere by its index here, and SharedLooks::paints follows the same order.
const std::array<CarKind, 5>& Kinds() {
  static const std::array<CarKind, 5> kinds = {{
      {"Hatchback", Shape::Hatchback, 3.9f, 1.75f, 1.48f, 0.31f, 2.45f, 1100, 420, 900,
       {0xC8202A, 0x2A64C8, 0xF0F0EC, 0x3C8C3A, 0xF2A81C}},
      {"Saloon", Shape::Saloon, 4.7f, 1.82f, 1.42f, 0.33f, 2.8f, 1450, 520, 1150,
       {0xB8BCC2, 0x1C1E22, 0x1E2E5A, 0x6E1A22, 0xE8E6DE}},
      {"Taxi", Shape::Taxi, 4.7f, 1.82f, 1.45f, 0.33f, 2.8f, 1450, 520, 1150, {0xF5C316}},
      {"Van", Shape::Van, 5.2f, 2.0f, 2.25f, 0.36f, 3.3f, 2300, 800, 1800, {0xF2F2F0, 0x8A9096, 0x2C5C9A, 0xC84A1E}},
      {"Lorry", Shape::Lorry, 7.0f, 2.3f, 3.1f, 0.45f, 4.2f, 5200, 1700, 3800, {0x1E6AB0, 0xC0282C, 0x2E7A3C, 0xE0E0DC}},
  }};
  return kinds;
}

Color Hex(std::uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}

MaterialRef Mat(const std::string& name, Color c) { return std::make_shared<Material>(name, c); }

// Materials every copy shares (their looks never change at run time).
struct SharedLooks {
  MaterialRef glass = Mat("CarGlass", {0.12f, 0.16f, 0.20f, 1});
  MaterialRef trim = Mat("CarTrim", {0.07f, 0.07f, 0.08f, 1});
  MaterialRef tyre = Mat("CarTyre", {0.06f, 0.06f, 0.07f, 1});
  MaterialRef rim = Mat("CarRim", {0.72f, 0.74f, 0.76f, 1});
  MaterialRef headLamp = Mat("CarHeadLamp", {0.95f, 0.94f, 0.86f, 1});
  MaterialRef chequer = Mat("TaxiChequer", {0.08f, 0.08f, 0.08f, 1});
  MaterialRef taxiSign = Mat("TaxiSign", {1.0f, 0.95f, 0.75f, 1});
  MaterialRef cargo = Mat("LorryBox", {0.90f, 0.90f, 0.88f, 1});
  // Plain rear lamps for cars made by BuildCarLooks(); driving cars get a lamp material of their
  // own in BuildCar().
  MaterialRef tail = Mat("CarTailLamps", {0.40f, 0.05f, 0.05f, 1});
  std::vector<std::vector<MaterialRef>> paints;  // per kind, per colour

  SharedLooks() {
    taxiSign->EnableKeyword(game::EntrySignal::kEmission);
    taxiSign->emissionColor = {1.0f, 0.9f, 0.55f, 1};
    // paints[k][i] is the material for colour i of kind k, named for example HatchbackPaint0.
    // Keeping them here lets copies of one colour share a material.
    for (const CarKind& k : Kinds()) {
      std::vector<MaterialRef> list;
      for (size_t i = 0; i < k.colours.size(); ++i)
        list.push_back(Mat(std::string(k.tag) + "Paint" + std::to_string(i), Hex(k.colours[i])));
      paints.push_back(std::move(list));
    }
  }
};

// Built on first use, which in turn builds Kinds(), so neither depends on the order in which
// globals start up.
SharedLooks& Looks() {
  static SharedLooks looks;
  return looks;
}

// The size becomes the object's own scale, so a child of the returned object would be stretched
// too; composite things such as wheels use an unscaled holder.
SceneObject& Part(SceneObject& parent, const char* name, PrimitiveMesh mesh, glm::vec3 pos, glm::vec3 size,
                  const MaterialRef& material) {
  SceneObject& o = parent.engine().CreateObject(name, &parent);
  o.transform().localPosition = pos;
  o.transform().localScale = size;
  auto& r = o.AddComponent<engine::MeshRenderer>();
  r.mesh = mesh;
  r.material = material;
  return o;
}

SceneObject& Box(SceneObject& parent, const char* name, glm::vec3 pos, glm::vec3 size, const MaterialRef& m) {
  return Part(parent, name, PrimitiveMesh::Box, pos, size, m);
}

// Returns the physics wheel and hands back the transform of the visible one through `mesh`. The
// two are siblings under the root, so the visible wheel does not follow the physics wheel by
// itself.
engine::PhysicsWheel* Wheel(SceneObject& root, const char* name, const CarKind& k, float x, float z,
                            engine::Transform*& mesh) {
  const float travel = 0.2f;
  SceneObject& o = root.engine().CreateObject(name, &root);
  // Mounted half the suspension travel above the wheel radius; for the hatchback that is 0.31 +
  // 0.1 = 0.41 m.
  o.transform().localPosition = {x, k.wheelRadius + travel * 0.5f, z};
  auto& w = o.AddComponent<engine::PhysicsWheel>();
  w.radius = k.wheelRadius;
  w.suspensionDistance = travel;
  // About 0.07 m of static sag at a quarter of the mass, dampers 0.4 of critical.
  const float corner = k.mass * 0.25f;
  // The hatchback's quarter is 275 kg, so the spring is 275 * 9.81 / 0.07, about 38,500 N/m, and
  // the damper about 2,600 N·s/m. Both follow from the mass, so a heavier kind keeps the same sag
  // and damping ratio.
  w.suspensionSpring = corner * 9.81f / 0.07f;
  w.suspensionDamper = 0.8f * std::sqrt(w.suspensionSpring * corner);
  w.forwardFriction = 1.0f;
  w.sidewaysFriction = 1.1f;
  w.rollInfluence = 0.05f;

  SceneObject& visual = root.engine().CreateObject(std::string(name) + "Mesh", &root);
  SceneObject& t = Part(visual, "tyre", PrimitiveMesh::Cylinder, {0, 0, 0},
                        {k.wheelRadius * 2, 0.24f, k.wheelRadius * 2}, Looks().tyre);
  // Turns the cylinder's axis from Y to X, the axle direction; the rim below needs the same turn.
  t.transform().SetLocalEulerAngles({0, 0, 90});
  // Moved 0.02 towards the outer side of the car, as the rim is narrower than the tyre.
  SceneObject& hub = Part(visual, "rim", PrimitiveMesh::Cylinder, {x > 0 ? 0.02f : -0.02f, 0, 0},
                          {k.wheelRadius * 1.2f, 0.22f, k.wheelRadius * 1.2f}, Looks().rim);
  hub.transform().SetLocalEulerAngles({0, 0, 90});
  mesh = &visual.transform();
  return &w;
}

// The visible body: shapes picked so a hatchback, a saloon, a taxi, a van and a lorry differ
// in outline (cabin length and place, height, a cargo box) as well as colour.
void Body(SceneObject& root, const CarKind& k, const MaterialRef& paint) {
  SharedLooks& l = Looks();
  const float L = k.length, W = k.width, H = k.height;
  // BuildCar() and BuildCarLooks() work out the same floor for the collider and the rear lamps, so
  // the three must change together.
  const float floor = k.wheelRadius * 0.9f;
  switch (k.shape) {
    case Shape::Hatchback:
    case Shape::Saloon:
    case Shape::Taxi: {
      const float waist = floor + 0.55f;  // top of the lower body
      Box(root, "lowerBody", {0, (floor + waist) * 0.5f, 0}, {W, waist - floor, L}, paint);
      // A hatchback's cabin runs to its tail; a saloon's sits between a bonnet and a boot.
      const bool hatch = k.shape == Shape::Hatchback;
      const float cabinLength = hatch ? L * 0.58f : L * 0.46f;
      // The hatchback's cabin is 2.26 m long and ends 0.05 m before the tail, from z = -1.90 to
      // 0.36. The saloon's is 2.16 m long, from -1.27 to 0.89, leaving about 1.08 m of boot and
      // 1.46 m of bonnet.
      const float cabinZ = hatch ? -L * 0.5f + cabinLength * 0.5f + 0.05f : -L * 0.04f;
      const float roofY = H;
      Box(root, "cabin", {0, (waist + roofY) * 0.5f, cabinZ}, {W - 0.12f, roofY - waist, cabinLength}, paint);
      // The glass box runs through the cabin, 0.02 wider so that it shows on both sides, and 0.3
      // shorter so that 0.15 of paint stays at each end.
      Box(root, "windows", {0, waist + (roofY - waist) * 0.48f, cabinZ}, {W - 0.1f, (roofY - waist) * 0.62f, cabinLength - 0.3f},
          l.glass);
      Box(root, "windscreen", {0, waist + (roofY - waist) * 0.45f, cabinZ + cabinLength * 0.5f},
          {W - 0.3f, (roofY - waist) * 0.6f, 0.05f}, l.glass);
      if (k.shape == Shape::Taxi) {
        // The sign is 0.22 high and centred 0.12 above the roof, so its underside clears the roof
        // by 0.01 and the two faces do not coincide.
        Box(root, "taxiSign", {0, roofY + 0.12f, cabinZ}, {0.7f, 0.22f, 0.32f}, l.taxiSign);
        for (float side : {-1.0f, 1.0f})
          Box(root, side < 0 ? "chequerLeft" : "chequerRight", {side * (W * 0.5f + 0.01f), waist - 0.12f, 0},
              {0.02f, 0.12f, L * 0.7f}, l.chequer);
      }
      break;
    }
    case Shape::Van: {
      // For a length of 5.2 the body runs from z = -2.6 to 2.2 and the bonnet from 2.1 to 2.6; the
      // overlap of 0.1 hides the joint.
      Box(root, "body", {0, (floor + H) * 0.5f, -0.2f}, {W, H - floor, L - 0.4f}, paint);
      Box(root, "bonnet", {0, floor + 0.4f, L * 0.5f - 0.25f}, {W - 0.05f, 0.8f, 0.5f}, paint);
      // The windscreen's front face is at 2.215, only 0.015 ahead of the body, and its height is
      // measured down from the roof.
      Box(root, "windscreen", {0, H - 0.55f, L * 0.5f - 0.41f}, {W - 0.2f, 0.7f, 0.05f}, l.glass);
      for (float side : {-1.0f, 1.0f})
        Box(root, side < 0 ? "doorWindowLeft" : "doorWindowRight", {side * (W * 0.5f + 0.01f), H - 0.55f, L * 0.5f - 1.1f},
            {0.02f, 0.6f, 0.9f}, l.glass);
      break;
    }
    case Shape::Lorry: {
      // The cab takes the front 1.9 m, from z = 1.6 to 3.5, and the chassis the rest, from -3.5 to
      // 1.6, so they meet exactly. The cab's height and windscreen are fixed metres rather than
      // shares of H, so a new height for the kind changes the cargo box alone.
      const float cab = 1.9f;
      const float cabZ = L * 0.5f - cab * 0.5f;
      Box(root, "cab", {0, (floor + 2.5f) * 0.5f + 0.1f, cabZ}, {W - 0.1f, 2.5f - floor, cab}, paint);
      Box(root, "windscreen", {0, 2.0f, L * 0.5f + 0.01f}, {W - 0.3f, 0.8f, 0.04f}, l.glass);
      Box(root, "chassis", {0, floor + 0.15f, -cab * 0.5f}, {W - 0.3f, 0.3f, L - cab}, l.trim);
      // The box starts 0.05 above the chassis and ends 0.05 before the tail and 0.25 behind the
      // cab, which leaves a visible gap between cab and load.
      Box(root, "cargoBox", {0, (floor + 0.35f + H) * 0.5f, -cab * 0.5f - 0.1f}, {W, H - floor - 0.35f, L - cab - 0.3f},
          l.cargo);
      // The box uses a shared material, so this stripe carries the copy's colour to the rear. It
      // is 0.02 wider than the box and so stands out by 0.01 on each side.
      Box(root, "cargoStripe", {0, floor + 1.0f, -cab * 0.5f - 0.1f}, {W + 0.02f, 0.25f, L - cab - 0.4f}, paint);
      break;
    }
  }
  // Bumpers and head lamps are placed from the floor and the length alone, so they suit each shape
  // above.
  Box(root, "frontBumper", {0, floor + 0.15f, L * 0.5f + 0.03f}, {W, 0.22f, 0.08f}, l.trim);
  Box(root, "rearBumper", {0, floor + 0.15f, -L * 0.5f - 0.03f}, {W, 0.22f, 0.08f}, l.trim);
  for (float side : {-1.0f, 1.0f})
    Box(root, side < 0 ? "headLampLeft" : "headLampRight", {side * (W * 0.5f - 0.28f), floor + 0.42f, L * 0.5f + 0.04f},
        {0.32f, 0.14f, 0.04f}, l.headLamp);
}

// Assembles a complete driving car on `root`: rigid body, collider, controller, visible body,
// lamps, ray origins and wheels. `kindIndex` must be valid for Kinds(), and `copy` affects nothing
// but the paint.
void BuildCar(SceneObject& root, engine::Engine& engine, size_t kindIndex, int copy) {
  const CarKind& k = Kinds()[kindIndex];
  root.SetTag(game::EntrySignal::kCarTag);
  root.SetLayer(engine.physics().layers().NameToLayer(kTrafficCarLayer));

  auto& rb = root.AddComponent<engine::RigidBody>();
  rb.mass = k.mass;
  // Kept low, 0.1 above the wheel radius, to resist rolling over. The hatchback's is at 0.41 m,
  // while its collider is centred at about 0.88 m.
  rb.centerOfMass = glm::vec3(0, k.wheelRadius + 0.1f, 0);
  rb.angularDamping = 0.1f;

  auto& shell = root.AddComponent<engine::BoxCollider>();
  const float floor = k.wheelRadius * 0.9f;
  shell.center = {0, (floor + k.height) * 0.5f, 0};
  // The box begins at the floor height, so the wheels and not the shell carry the car. It covers
  // the nominal size; bumpers, lamps and the taxi sign reach beyond it.
  shell.size = {k.width, k.height - floor, k.length};
  shell.friction = 0.4f;

  auto& ai = root.AddComponent<game::CarAIController>();
  ai.acceleration = k.driveTorque;
  ai.breaking = k.brakeTorque;
  ai.distanceFromObjects = 2.5f;
  const auto& paints = Looks().paints[kindIndex];
  // Copies walk through the colours and start over: with five, copy 5 looks like copy 0. A taxi
  // has one colour, so each copy gets it.
  Body(root, k, paints[static_cast<size_t>(copy) % paints.size()]);

  // Brake lamps: one material per car, lit while that car brakes.
  ai.brakeLights = Mat(std::string(k.tag) + "BrakeLamps", {0.40f, 0.05f, 0.05f, 1});
  // Sets the glow's colour but does not enable the emission keyword, unlike the taxi sign. The
  // material must not move into SharedLooks, or one braking car would light the lamps of all.
  ai.brakeLights->emissionColor = {1.0f, 0.08f, 0.06f, 1};
  for (float side : {-1.0f, 1.0f})
    Box(root, side < 0 ? "brakeLampLeft" : "brakeLampRight", {side * (k.width * 0.5f - 0.25f), floor + 0.5f, -k.length * 0.5f - 0.04f},
        {0.3f, 0.16f, 0.04f}, ai.brakeLights);

  // Ray origins just ahead of the bumper, so no ray starts inside the car.
  auto check = [&](const char* name, float x) {
    SceneObject& o = engine.CreateObject(name, &root);
    // The bumper's front face is 0.07 ahead of the nominal length and the origins 0.15, so 0.08 m
    // stays free. A longer bumper needs this moved too.
    o.transform().localPosition = {x, floor + 0.45f, k.length * 0.5f + 0.15f};
    return &o.transform();
  };
  ai.frontCheck = check("frontCheck", 0);
  ai.rightCheck = check("rightCheck", k.width * 0.5f - 0.1f);
  ai.leftCheck = check("leftCheck", -k.width * 0.5f + 0.1f);

  // Half the distance between left and right wheels, set 0.22 in from the body's side; for the
  // hatchback 0.875 - 0.22 = 0.655 m.
  const float track = k.width * 0.5f - 0.22f;
  // Most kinds have their axles centred on the origin, the hatchback's at 1.225 and -1.225. The
  // lorry's front axle is measured from the nose instead, 3.5 - 1.1 = 2.4, which puts it under the
  // cab, and the rear follows at 2.4 - 4.2 = -1.8.
  const float front = k.shape == Shape::Lorry ? k.length * 0.5f - 1.1f : k.wheelBase * 0.5f;
  const float rear = front - k.wheelBase;
  // The return value and the last argument fill the two fields of one corner, so they must name
  // the same wheel.
  ai.frontLeftCollider = Wheel(root, "wheelFL", k, -track, front, ai.frontLeft);
  ai.frontRightCollider = Wheel(root, "wheelFR", k, track, front, ai.frontRight);
  ai.rearLeftCollider = Wheel(root, "wheelRL", k, -track, rear, ai.rearLeft);
  ai.rearRightCollider = Wheel(root, "wheelRR", k, track, rear, ai.rearRight);
}

}  // namespace

// The tags in the order of Kinds(), gathered once on the first call; each can be passed to
// BuildCarLooks().
const std::vector<std::string>& TrafficCarKinds() {
  static const std::vector<std::string> tags = [] {
    std::vector<std::string> t;
    for (const CarKind& k : Kinds()) t.push_back(k.tag);
    return t;
  }();
  return tags;
}

// Makes the visible car without rigid body, collider, controller or physics wheels. It shares
// Body() and the paints with BuildCar() but repeats the lamp and axle sums, so a change to those
// belongs in both.
CarMeasures BuildCarLooks(SceneObject& root, const std::string& kind, int copy) {
  // An unknown kind keeps index 0 and so yields a hatchback rather than an error.
  size_t index = 0;
  for (size_t i = 0; i < Kinds().size(); ++i)
    if (kind == Kinds()[i].tag) index = i;
  const CarKind& k = Kinds()[index];
  const auto& paints = Looks().paints[index];
  Body(root, k, paints[static_cast<size_t>(copy) % paints.size()]);
  const float floor = k.wheelRadius * 0.9f;
  for (float side : {-1.0f, 1.0f})
    Box(root, side < 0 ? "tailLampLeft" : "tailLampRight", {side * (k.width * 0.5f - 0.25f), floor + 0.5f, -k.length * 0.5f - 0.04f},
        {0.3f, 0.16f, 0.04f}, Looks().tail);
  const float track = k.width * 0.5f - 0.22f;
  const float front = k.shape == Shape::Lorry ? k.length * 0.5f - 1.1f : k.wheelBase * 0.5f;
  // Two sides times two axles give the four wheels.
  for (float x : {-track, track})
    for (float z : {front, front - k.wheelBase}) {
      SceneObject& wheel = root.engine().CreateObject("wheelMesh", &root);
      // With no suspension the wheel is set at its resting height, one radius up, so the tyre
      // touches y = 0.
      wheel.transform().localPosition = {x, k.wheelRadius, z};
      SceneObject& t = Part(wheel, "tyre", PrimitiveMesh::Cylinder, {0, 0, 0}, {k.wheelRadius * 2, 0.24f, k.wheelRadius * 2},
                            Looks().tyre);
      t.transform().SetLocalEulerAngles({0, 0, 90});
      SceneObject& hub = Part(wheel, "rim", PrimitiveMesh::Cylinder, {x > 0 ? 0.02f : -0.02f, 0, 0},
                              {k.wheelRadius * 1.2f, 0.22f, k.wheelRadius * 1.2f}, Looks().rim);
      hub.transform().SetLocalEulerAngles({0, 0, 90});
    }
  // Filled by position, so the order has to match the fields of CarMeasures.
  return {k.length, k.width, k.height, floor};
}

void RegisterTrafficCars(engine::Engine& engine) {
  for (size_t i = 0; i < Kinds().size(); ++i) {
    // One counter per kind, so each kind goes through its own colours. It is shared because the
    // builder outlives this call and may be copied; copies of it then still advance the same
    // count.
    auto copies = std::make_shared<int>(0);
    // The index is captured by value, as the loop variable is gone when the builder runs. The
    // count goes up after use, so the first car built is copy 0.
    auto build = [i, copies](SceneObject& root, engine::Engine& e) { BuildCar(root, e, i, (*copies)++); };
    engine.resources().Add(kTrafficCarsFolder, std::make_shared<engine::Template>(Kinds()[i].tag, build));
  }
}

}  // namespace content

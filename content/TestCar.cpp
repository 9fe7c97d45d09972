// The lapping car, in a test-car livery (white, an orange band, a black roof
// and an orange beacon) so it is not taken for city traffic.
#include "content/TestCar.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWheel.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/ride/EntrySignal.h"
#include "game/traffic/LapCourse.h"
#include "game/traffic/NPCCarDriver.h"

namespace content {
namespace {

using engine::PrimitiveMesh;
using engine::SceneObject;
using MaterialRef = std::shared_ptr<engine::Material>;

// Metres, with +Z forward and the origin at ground level midway along the car; the body, the
// collider and the ray origins are all derived from these, so a change here moves them together.
constexpr float kLength = 4.4f, kWidth = 1.8f, kHeight = 1.42f;
constexpr float kWheelRadius = 0.32f, kWheelBase = 2.65f;
constexpr float kMass = 1250;

// A glowing material needs both the emission keyword and an emission colour; it reuses its base
// colour for the latter.
MaterialRef Mat(const char* name, engine::Color c, bool glow = false) {
  auto m = std::make_shared<engine::Material>(name, c);
  if (glow) {
    m->EnableKeyword(game::EntrySignal::kEmission);
    m->emissionColor = c;
  }
  return m;
}

// One set of materials for the whole car. They are held by shared pointer, so a change to one
// shows on each part that uses it.
struct Looks {
  MaterialRef paint = Mat("TestCarPaint", {0.94f, 0.94f, 0.92f, 1});
  MaterialRef band = Mat("TestCarBand", {0.98f, 0.45f, 0.05f, 1});
  MaterialRef roof = Mat("TestCarRoof", {0.08f, 0.08f, 0.09f, 1});
  MaterialRef glass = Mat("TestCarGlass", {0.12f, 0.16f, 0.20f, 1});
  MaterialRef trim = Mat("TestCarTrim", {0.07f, 0.07f, 0.08f, 1});
  MaterialRef tyre = Mat("TestCarTyre", {0.06f, 0.06f, 0.07f, 1});
  MaterialRef rim = Mat("TestCarRim", {0.72f, 0.74f, 0.76f, 1});
  MaterialRef headLamp = Mat("TestCarHeadLamp", {0.95f, 0.94f, 0.86f, 1}, true);
  MaterialRef tailLamp = Mat("TestCarTailLamp", {0.75f, 0.06f, 0.05f, 1});
  MaterialRef beacon = Mat("TestCarBeacon", {1.0f, 0.55f, 0.08f, 1}, true);
};

// Creates a child whose mesh is stretched by its local scale. Anything parented to the returned
// object would inherit that stretch, so parts hang from an unscaled parent instead. The roll is in
// degrees about Z.
SceneObject& Part(SceneObject& parent, const std::string& name, PrimitiveMesh mesh, glm::vec3 at, glm::vec3 size,
                  const MaterialRef& m, float roll = 0) {
  SceneObject& o = parent.engine().CreateObject(name, &parent);
  o.transform().localPosition = at;
  o.transform().localScale = size;
  o.transform().SetLocalEulerAngles({0, 0, roll});
  auto& r = o.AddComponent<engine::MeshRenderer>();
  r.mesh = mesh;
  r.material = m;
  return o;
}

SceneObject& Box(SceneObject& parent, const std::string& name, glm::vec3 at, glm::vec3 size, const MaterialRef& m) {
  return Part(parent, name, PrimitiveMesh::Box, at, size, m);
}

void Body(SceneObject& root, const Looks& l) {
  // The body starts slightly below the top of the wheel radius: 0.32 * 0.9 = 0.288 m, which puts
  // the waist at 0.838 m.
  const float floor = kWheelRadius * 0.9f;
  const float waist = floor + 0.55f;
  Box(root, "lowerBody", {0, (floor + waist) * 0.5f, 0}, {kWidth, waist - floor, kLength}, l.paint);
  // Each band is 0.02 thick and centred 0.01 outside the flank, so its inner face lies on the
  // paint at 0.90 and its outer face at 0.92, clear of the body's own surface.
  for (float side : {-1.0f, 1.0f})
    Box(root, side < 0 ? "bandLeft" : "bandRight", {side * (kWidth * 0.5f + 0.01f), waist - 0.2f, 0},
        {0.02f, 0.16f, kLength - 0.3f}, l.band);
  Box(root, "bonnetBand", {0, waist + 0.005f, kLength * 0.5f - 0.55f}, {0.36f, 0.02f, 1.0f}, l.band);
  // The cabin is 4.4 * 0.48 = 2.11 m long and centred 0.22 m behind the middle, so it runs from
  // about z = -1.28 to 0.84 and leaves a longer bonnet than boot.
  const float cabinLength = kLength * 0.48f;
  const float cabinZ = -kLength * 0.05f;
  Box(root, "cabin", {0, (waist + kHeight) * 0.5f, cabinZ}, {kWidth - 0.14f, kHeight - waist, cabinLength}, l.paint);
  // One glass box passes right through the cabin. It is 0.02 wider, so it shows 0.01 on each side,
  // and 0.3 shorter, so paint remains at both ends.
  Box(root, "windows", {0, waist + (kHeight - waist) * 0.48f, cabinZ},
      {kWidth - 0.12f, (kHeight - waist) * 0.62f, cabinLength - 0.3f}, l.glass);
  // Centred on the cabin's front face, so half of its 0.05 thickness stands out of the paint.
  Box(root, "windscreen", {0, waist + (kHeight - waist) * 0.45f, cabinZ + cabinLength * 0.5f},
      {kWidth - 0.32f, (kHeight - waist) * 0.6f, 0.05f}, l.glass);
  Box(root, "roof", {0, kHeight + 0.01f, cabinZ}, {kWidth - 0.16f, 0.03f, cabinLength - 0.04f}, l.roof);
  Box(root, "beacon", {0, kHeight + 0.1f, cabinZ}, {0.9f, 0.14f, 0.22f}, l.beacon);
  Box(root, "frontBumper", {0, floor + 0.15f, kLength * 0.5f + 0.03f}, {kWidth, 0.22f, 0.08f}, l.trim);
  Box(root, "rearBumper", {0, floor + 0.15f, -kLength * 0.5f - 0.03f}, {kWidth, 0.22f, 0.08f}, l.trim);
  for (float side : {-1.0f, 1.0f}) {
    Box(root, side < 0 ? "headLampLeft" : "headLampRight", {side * (kWidth * 0.5f - 0.28f), floor + 0.42f, kLength * 0.5f + 0.04f},
        {0.34f, 0.14f, 0.04f}, l.headLamp);
    Box(root, side < 0 ? "tailLampLeft" : "tailLampRight", {side * (kWidth * 0.5f - 0.25f), floor + 0.5f, -kLength * 0.5f - 0.04f},
        {0.3f, 0.16f, 0.04f}, l.tailLamp);
  }
}

// Makes two siblings under the root: the physics wheel, which is returned, and an unscaled holder
// for the visible parts, whose transform is handed back through `mesh`. As the holder is no child
// of the wheel, something else has to move it with the suspension.
engine::PhysicsWheel* Wheel(SceneObject& root, const char* name, float x, float z, engine::Transform*& mesh,
                            const Looks& l) {
  const float travel = 0.2f;
  SceneObject& o = root.engine().CreateObject(name, &root);
  // The mount sits half the suspension travel above the wheel radius, at 0.32 + 0.1 = 0.42 m.
  o.transform().localPosition = {x, kWheelRadius + travel * 0.5f, z};
  auto& w = o.AddComponent<engine::PhysicsWheel>();
  w.radius = kWheelRadius;
  w.suspensionDistance = travel;
  // Each wheel is taken to carry a quarter of the mass, 312.5 kg. The spring then holds that
  // weight at 0.07 m of compression: 312.5 * 9.81 / 0.07 is about 43,800 N/m. Changing kMass
  // retunes spring and damper together.
  const float corner = kMass * 0.25f;
  w.suspensionSpring = corner * 9.81f / 0.07f;
  // Critical damping is 2 * sqrt(k * m), so the factor 0.8 gives 0.4 of critical, about 2,960
  // N·s/m here.
  w.suspensionDamper = 0.8f * std::sqrt(w.suspensionSpring * corner);
  w.sidewaysFriction = 1.1f;
  w.rollInfluence = 0.05f;

  SceneObject& visual = root.engine().CreateObject(std::string(name) + "Mesh", &root);
  // The 90 degree roll lays the cylinder's axis along X, the axle direction.
  Part(visual, "tyre", PrimitiveMesh::Cylinder, {0, 0, 0}, {kWheelRadius * 2, 0.24f, kWheelRadius * 2}, l.tyre, 90);
  // The rim is narrower than the tyre, so it is shifted 0.02 towards the outer side, which the
  // sign of x tells.
  Part(visual, "rim", PrimitiveMesh::Cylinder, {x > 0 ? 0.02f : -0.02f, 0, 0}, {kWheelRadius * 1.2f, 0.22f, kWheelRadius * 1.2f},
       l.rim, 90);
  mesh = &visual.transform();
  return &w;
}

}  // namespace

SceneObject& BuildTestCar(engine::Engine& e, glm::vec3 at, float yawDegrees, const std::vector<engine::Transform*>& course,
                          int first) {
  // The materials are made on the first call and shared by later cars, so recolouring one car
  // through them would recolour all.
  static const Looks looks;
  SceneObject& root = e.CreateObject(kTestCarName);
  root.transform().SetPosition(at);
  root.transform().SetEulerAngles({0, yawDegrees, 0});

  auto& rb = root.AddComponent<engine::RigidBody>();
  rb.mass = kMass;
  // The centre of mass is at 0.42 m, well under the collider's centre at 0.854 m, which makes the
  // car harder to roll over.
  rb.centerOfMass = glm::vec3(0, kWheelRadius + 0.1f, 0);
  rb.angularDamping = 0.1f;
  // With no speed limit of its own the car runs up to where its drive meets this drag:
  // about 50 km/h, a pace the loop holds without sliding.
  rb.linearDamping = 0.12f;

  // Must match the floor in Body(). The collider spans 0.288 to 1.42 m in height, leaving the
  // space below it to the wheels; the beacon and bumpers stick out of it and have no collider.
  const float floor = kWheelRadius * 0.9f;
  auto& shell = root.AddComponent<engine::BoxCollider>();
  shell.center = {0, (floor + kHeight) * 0.5f, 0};
  shell.size = {kWidth, kHeight - floor, kLength};
  shell.friction = 0.4f;
  Body(root, looks);

  auto& driver = root.AddComponent<game::NPCCarDriver>();
  driver.acceleration = 350;
  driver.brakeForce = 900;
  driver.rayDistance = 15;  // room to stop from its top speed
  // Half the distance between left and right wheels: 0.9 - 0.22 = 0.68 m, which keeps the tyres
  // inside the body's width.
  const float track = kWidth * 0.5f - 0.22f;
  const float front = kWheelBase * 0.5f, rear = -kWheelBase * 0.5f;
  // Each call fills two driver fields, the wheel by its return value and the visible mesh through
  // the reference argument, so both must name the same corner.
  driver.frontLeftCollider = Wheel(root, "wheelFL", -track, front, driver.frontLeft, looks);
  driver.frontRightCollider = Wheel(root, "wheelFR", track, front, driver.frontRight, looks);
  driver.rearLeftCollider = Wheel(root, "wheelRL", -track, rear, driver.rearLeft, looks);
  driver.rearRightCollider = Wheel(root, "wheelRR", track, rear, driver.rearRight, looks);

  // Ray origins just ahead of the bumper: three across the middle, one at each corner.
  auto origin = [&](const char* name, float x) {
    // The origins lie at z = 2.35 while the bumper's front face is at 2.27, so the rays start 0.08
    // m clear of the car. Being children of the root, they turn with it.
    SceneObject& o = e.CreateObject(name, &root);
    o.transform().localPosition = {x, floor + 0.35f, kLength * 0.5f + 0.15f};
    return &o.transform();
  };
  driver.centerRayPos = {origin("centerRay", 0), origin("centerRayLeft", -0.35f), origin("centerRayRight", 0.35f)};
  // The corner rays start 0.05 m inside the body's sides, at x = -0.85 and 0.85.
  driver.leftRayPos = origin("leftRay", -kWidth * 0.5f + 0.05f);
  driver.rightRayPos = origin("rightRay", kWidth * 0.5f - 0.05f);

  auto& lap = root.AddComponent<game::LapCourse>();
  // The lap component steers through the driver on this same object, so the driver has to be added
  // first.
  lap.driver = &driver;
  lap.checkpoints = course;
  lap.current = first;
  return root;
}

}  // namespace content

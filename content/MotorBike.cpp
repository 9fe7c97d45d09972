// The motorbike: 1.4 m between the axles, 240 kg with its rider. The body is
// upright for the physics (a bike on two raycast wheels would fall over at
// once); the picture leans instead.
#include "content/MotorBike.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/SoundBank.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWheel.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/presentation/MotorBikeEngineSound.h"
#include "game/presentation/MotorBikeLean.h"
#include "game/ride/EntrySignal.h"
#include "game/traffic/MotorBikeController.h"

namespace content {
namespace {

using engine::PrimitiveMesh;
using engine::SceneObject;
using MaterialRef = std::shared_ptr<engine::Material>;

// Both the physics wheels and the wheel meshes take their size from this radius, so what is seen
// rolls on what the physics feels.
constexpr float kWheelRadius = 0.32f;
constexpr float kTravel = 0.15f;
// Axle offsets along Z from the bike's origin, which lies between the wheels: 0.72 - (-0.68) =
// 1.40 m of wheelbase. Physics wheels and wheel meshes share them, so moving an axle here moves
// both.
constexpr float kFrontAxle = 0.72f;
constexpr float kRearAxle = -0.68f;
constexpr float kMass = 240;

// With `glow` the material also emits its own base colour, under the keyword that EntrySignal
// uses. The lamps ask for it; the other parts keep the default.
MaterialRef Mat(const char* name, engine::Color c, bool glow = false) {
  auto m = std::make_shared<engine::Material>(name, c);
  if (glow) {
    m->EnableKeyword(game::EntrySignal::kEmission);
    m->emissionColor = c;
  }
  return m;
}

// The bike's materials, held by shared pointers. BuildMotorBike keeps a single set for the whole
// run, so bikes share them, and changing a colour on one at run time would change it on the others
// too.
struct Looks {
  MaterialRef paint = Mat("BikePaint", {0.82f, 0.10f, 0.12f, 1});
  MaterialRef frame = Mat("BikeFrame", {0.13f, 0.13f, 0.15f, 1});
  MaterialRef chrome = Mat("BikeChrome", {0.78f, 0.80f, 0.83f, 1});
  MaterialRef engineBlock = Mat("BikeEngine", {0.38f, 0.39f, 0.42f, 1});
  MaterialRef seat = Mat("BikeSeat", {0.05f, 0.05f, 0.06f, 1});
  MaterialRef glass = Mat("BikeScreen", {0.20f, 0.26f, 0.32f, 1});
  MaterialRef tyre = Mat("BikeTyre", {0.05f, 0.05f, 0.06f, 1});
  MaterialRef rim = Mat("BikeRim", {0.70f, 0.72f, 0.75f, 1});
  MaterialRef headLamp = Mat("BikeHeadLamp", {1.0f, 0.97f, 0.85f, 1}, true);
  MaterialRef tailLamp = Mat("BikeTailLamp", {0.95f, 0.08f, 0.06f, 1}, true);
  MaterialRef suit = Mat("RiderSuit", {0.12f, 0.17f, 0.32f, 1});
  MaterialRef gloves = Mat("RiderGloves", {0.06f, 0.06f, 0.07f, 1});
  MaterialRef helmet = Mat("RiderHelmet", {0.96f, 0.96f, 0.94f, 1});
  MaterialRef visor = Mat("RiderVisor", {0.08f, 0.10f, 0.14f, 1});
};

// A mesh part: position and size in the parent's frame, pitched (+: the top leans forward).
SceneObject& Part(SceneObject& parent, const char* name, PrimitiveMesh mesh, glm::vec3 at, glm::vec3 size,
                  const MaterialRef& material, float pitch = 0, float roll = 0) {
  // The size becomes the object's local scale, so a part hung below another part would be
  // stretched with it. That is why parts here hang on unscaled group objects such as "bikeBody",
  // "rider" and the wheel meshes.
  SceneObject& o = parent.engine().CreateObject(name, &parent);
  o.transform().localPosition = at;
  o.transform().localScale = size;
  o.transform().SetLocalEulerAngles({pitch, 0, roll});
  auto& r = o.AddComponent<engine::MeshRenderer>();
  r.mesh = mesh;
  r.material = material;
  return o;
}

SceneObject& Box(SceneObject& parent, const char* name, glm::vec3 at, glm::vec3 size, const MaterialRef& m, float pitch = 0) {
  return Part(parent, name, PrimitiveMesh::Box, at, size, m, pitch);
}

// A cylinder lying across the bike (its axis along X).
SceneObject& Axle(SceneObject& parent, const char* name, glm::vec3 at, float diameter, float width, const MaterialRef& m) {
  // The cylinder's length runs along its own Y, so the width goes into Y and the diameter into X
  // and Z; the roll of 90 degrees then lays Y along X. The tyre, for example, is scaled to {0.64,
  // 0.13, 0.64} before it is turned.
  return Part(parent, name, PrimitiveMesh::Cylinder, at, {diameter, width, diameter}, m, 0, 90);
}

// Heights are measured from the ground, because the object passed in sits at the bike's origin,
// which stands at ground level. Colliders are set up apart from this, so reshaping a part changes
// the picture and not the collisions.
void Frame(SceneObject& body, const Looks& l) {
  Box(body, "tank", {0, 0.99f, 0.2f}, {0.34f, 0.22f, 0.55f}, l.paint, -6);
  Box(body, "fairing", {0, 1.0f, 0.6f}, {0.44f, 0.36f, 0.3f}, l.paint, -22);
  Box(body, "windscreen", {0, 1.23f, 0.64f}, {0.3f, 0.2f, 0.03f}, l.glass, -35);
  Box(body, "seat", {0, 0.96f, -0.3f}, {0.3f, 0.09f, 0.6f}, l.seat);
  Box(body, "tailSection", {0, 0.99f, -0.64f}, {0.26f, 0.16f, 0.36f}, l.paint, 10);
  Box(body, "engineBlock", {0, 0.55f, 0.05f}, {0.32f, 0.34f, 0.44f}, l.engineBlock);
  Box(body, "sump", {0, 0.36f, 0.08f}, {0.24f, 0.08f, 0.3f}, l.frame);
  // Paired parts are placed by multiplying X by -1 and then +1, so one set of numbers keeps left
  // and right mirrored.
  for (float side : {-1.0f, 1.0f}) {
    Box(body, side < 0 ? "frameRailLeft" : "frameRailRight", {side * 0.15f, 0.8f, 0.02f}, {0.07f, 0.08f, 0.95f}, l.frame, 10);
    Box(body, side < 0 ? "swingArmLeft" : "swingArmRight", {side * 0.1f, 0.44f, -0.36f}, {0.05f, 0.06f, 0.64f}, l.frame, -4);
    // The fork runs from the axle up and back to the steering head.
    Box(body, side < 0 ? "forkLeft" : "forkRight", {side * 0.09f, 0.69f, 0.62f}, {0.05f, 0.64f, 0.05f}, l.chrome, -19);
    Box(body, side < 0 ? "footPegLeft" : "footPegRight", {side * 0.2f, 0.47f, -0.08f}, {0.1f, 0.03f, 0.04f}, l.frame);
  }
  Axle(body, "handlebar", {0, 1.07f, 0.47f}, 0.045f, 0.68f, l.frame);
  // 90 degrees lays the cylinder's axis along the bike, and the 22 taken off tilts the lamp by the
  // same angle as the fairing it sits in. Change the two angles together.
  Part(body, "headLamp", PrimitiveMesh::Cylinder, {0, 1.0f, 0.76f}, {0.16f, 0.04f, 0.16f}, l.headLamp, 90 - 22);
  Box(body, "tailLamp", {0, 1.02f, -0.83f}, {0.16f, 0.05f, 0.03f}, l.tailLamp);
  Box(body, "frontFender", {0, 0.75f, 0.74f}, {0.14f, 0.03f, 0.46f}, l.paint, -8);
  Box(body, "rearFender", {0, 0.8f, -0.76f}, {0.16f, 0.03f, 0.34f}, l.frame, 12);
  // The pipe exists on one side only, so it stays out of the mirrored loop. 90 degrees lays it
  // along the bike and the further 8 dip its front end, which raises the rear.
  Part(body, "exhaust", PrimitiveMesh::Cylinder, {0.19f, 0.46f, -0.42f}, {0.09f, 0.62f, 0.09f}, l.chrome, 90 + 8);
}

// The rider's parts get a group of their own under the body, so he leans with the bike while his
// parts stay together under one object.
void Rider(SceneObject& body, const Looks& l) {
  SceneObject& rider = body.engine().CreateObject("rider", &body);
  Box(rider, "hips", {0, 1.08f, -0.3f}, {0.34f, 0.2f, 0.3f}, l.suit);
  Box(rider, "torso", {0, 1.32f, -0.1f}, {0.36f, 0.5f, 0.24f}, l.suit, 38);
  Part(rider, "helmet", PrimitiveMesh::Sphere, {0, 1.6f, 0.1f}, {0.28f, 0.28f, 0.31f}, l.helmet);
  Box(rider, "visor", {0, 1.61f, 0.24f}, {0.2f, 0.08f, 0.05f}, l.visor, 10);
  for (float side : {-1.0f, 1.0f}) {
    const bool left = side < 0;
    Box(rider, left ? "armLeft" : "armRight", {side * 0.21f, 1.27f, 0.22f}, {0.09f, 0.09f, 0.44f}, l.suit, 25);
    Box(rider, left ? "gloveLeft" : "gloveRight", {side * 0.24f, 1.1f, 0.45f}, {0.08f, 0.08f, 0.08f}, l.gloves);
    Box(rider, left ? "thighLeft" : "thighRight", {side * 0.17f, 1.0f, -0.1f}, {0.12f, 0.12f, 0.42f}, l.suit, 23);
    Box(rider, left ? "shinLeft" : "shinRight", {side * 0.2f, 0.72f, 0.04f}, {0.1f, 0.42f, 0.1f}, l.suit, 23);
    Box(rider, left ? "bootLeft" : "bootRight", {side * 0.2f, 0.5f, -0.04f}, {0.1f, 0.09f, 0.22f}, l.gloves);
  }
}

// `load` is the mass in kilograms that this wheel carries at rest, not a force. Spring and damper
// are both derived from it, so a change of the bike's mass or balance retunes the suspension by
// itself.
engine::PhysicsWheel& Wheel(SceneObject& root, const char* name, float z, float load) {
  SceneObject& o = root.engine().CreateObject(name, &root);
  // The mount lies half the travel above the wheel's radius: 0.32 + 0.075 = 0.395 m over the
  // bike's origin.
  o.transform().localPosition = {0, kWheelRadius + kTravel * 0.5f, z};
  auto& w = o.AddComponent<engine::PhysicsWheel>();
  w.radius = kWheelRadius;
  w.suspensionDistance = kTravel;
  // About 5 cm of sag under the wheel's share of the weight, dampers near 0.4 of critical.
  w.suspensionSpring = load * 9.81f / 0.05f;
  // Critical damping is 2 * sqrt(spring * mass), so a factor of 0.8 gives 0.4 of it. For the front
  // wheel's 112.8 kg the spring comes to about 22131 N/m and the damper to about 1264 N s/m.
  w.suspensionDamper = 0.8f * std::sqrt(w.suspensionSpring * load);
  w.forwardFriction = 1.0f;
  w.sidewaysFriction = 1.2f;
  w.rollInfluence = 0;
  return w;
}

// The visible wheel is a separate object from the physics wheel. Its parts share one unscaled
// parent at the hub, so moving or turning the returned transform carries tyre, rim, hub and spoke
// together.
engine::Transform& WheelMesh(SceneObject& root, const char* name, const Looks& l) {
  SceneObject& mesh = root.engine().CreateObject(name, &root);
  Axle(mesh, "tyre", {0, 0, 0}, kWheelRadius * 2, 0.13f, l.tyre);
  // The rim is 6 mm wider than the tyre, so its faces stand 3 mm proud on either side; with equal
  // widths it would be lost in the tyre's solid cylinder. The hub and the spoke are wider still
  // for the same reason.
  Axle(mesh, "rim", {0, 0, 0}, kWheelRadius * 1.32f, 0.136f, l.rim);
  Axle(mesh, "hub", {0, 0, 0}, 0.12f, 0.17f, l.frame);
  // A spoke bar shows the wheel turning.
  Box(mesh, "spoke", {0, 0, 0}, {0.14f, kWheelRadius * 1.25f, 0.05f}, l.frame);
  return mesh.transform();
}

}  // namespace

// The root carries the physics and the drawn bike hangs below it. The order matters: the wheels
// and their meshes must exist before the lean component copies their pointers, and the controller
// before the sound is tied to it.
SceneObject& BuildMotorBike(engine::Engine& e, glm::vec3 at) {
  // Made on the first call and kept until the program ends, so later bikes reuse the same
  // materials.
  static const Looks looks;
  SceneObject& root = e.CreateObject(kMotorBikeName);
  root.SetLayer(e.physics().layers().NameToLayer("Player"));
  root.transform().SetPosition(at);

  auto& body = root.AddComponent<engine::RigidBody>();
  body.mass = kMass;
  // This point sets how the weight is shared between the axles: the front carries (0.68 - 0.02) /
  // 1.40 = 0.47 and the rear 0.53. The wheel loads further down use these fractions, so move them
  // together.
  body.centerOfMass = glm::vec3(0, 0.6f, -0.02f);
  body.linearDamping = 0.05f;  // the air, felt at speed
  body.angularDamping = 0.5f;
  // Upright on flat ground: the bike turns about the vertical only; the picture leans.
  body.freezeRotationX = true;
  body.freezeRotationZ = true;

  auto& shell = root.AddComponent<engine::BoxCollider>();
  // The box spans 0.40 to 1.16 m above the ground, which leaves room beneath it for the suspension
  // to work without the shell scraping.
  shell.center = {0, 0.78f, 0};
  shell.size = {0.5f, 0.76f, 1.9f};
  shell.friction = 0.4f;
  // A second box needs its own offset, hence the child object. It reaches from 1.05 to 1.65 m and
  // overlaps the lower shell by 0.11 m, leaving no gap between bike and rider.
  SceneObject& riderShell = e.CreateObject("riderShell", &root);
  riderShell.transform().localPosition = {0, 1.35f, -0.12f};
  riderShell.AddComponent<engine::BoxCollider>().size = {0.5f, 0.6f, 0.6f};

  // This group holds pictures only. The colliders sit outside it, so turning it for the lean
  // leaves the collision shape upright.
  SceneObject& lean = e.CreateObject("bikeBody", &root);
  Frame(lean, looks);
  Rider(lean, looks);

  auto& bike = root.AddComponent<game::MotorBikeController>();
  // The rear wheel carries a little more of the weight with the rider aboard.
  bike.frontWheel = &Wheel(root, "frontWheel", kFrontAxle, kMass * 0.47f);
  // The two shares must add up to 1, or the springs would be sized for another mass: 112.8 + 127.2
  // = 240 kg.
  bike.rearWheel = &Wheel(root, "rearWheel", kRearAxle, kMass * 0.53f);
  bike.frontWheelMesh = &WheelMesh(root, "frontWheelMesh", looks);
  bike.rearWheelMesh = &WheelMesh(root, "rearWheelMesh", looks);
  // The mesh centres start one radius above the origin, so the tyres touch the ground where the
  // bike is placed.
  bike.frontWheelMesh->localPosition = {0, kWheelRadius, kFrontAxle};
  bike.rearWheelMesh->localPosition = {0, kWheelRadius, kRearAxle};

  auto& tilt = root.AddComponent<game::MotorBikeLean>();
  tilt.body = &body;
  tilt.leanRoot = &lean.transform();
  // The wheel meshes are not children of the leaning group, so the lean component is handed them
  // separately.
  tilt.wheelMeshes = {bike.frontWheelMesh, bike.rearWheelMesh};

  // The bus's engine loop, pitched up into a bike's higher note.
  auto& loop = root.AddComponent<engine::AudioSource>();
  loop.clip = &Sounds().engineLoop;
  loop.loop = true;
  loop.group = engine::MixerGroup::SFX;
  loop.SetVolume(0.45f);
  auto& noise = root.AddComponent<game::MotorBikeEngineSound>();
  // Source and controller are both components of this same root, so the pointers between them do
  // not cross to another object.
  noise.source = &loop;
  noise.bike = &bike;
  return root;
}

}  // namespace content

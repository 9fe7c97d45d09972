// Reading a component's fields for the inspector. Components answer named
// properties (the same ones scripts check); the inspector asks each for
// every name the game's components are known to answer.
#include "app/desktop/inspector/ComponentFields.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"

namespace app {
namespace {

// Every property name a component of the engine or the game answers. A name a
// component does not know reads as false from ReadProperty and is left out.
constexpr std::string_view kPropertyNames[] = {
    "text", "plainText", "value", "minValue", "maxValue", "isOn", "interactable", "pressed", "focused",
    "fillAmount", "alpha", "isPlaying", "pitch", "volume", "clip", "targetTexture", "material", "emissive",
    "weight", "positionCount", "fps", "isAudioOn", "IsHold", "isHeldDown", "index", "gearIndex", "fuel",
    "percent", "isRefueling", "IsFuelEmpty", "speed", "kmh", "gear", "isBraking", "verticalInput",
    "driveTorque", "crashCount", "isEngineStart", "cruseControl", "trafficAbides", "trafficViolations",
    "towCallCount", "cameraState", "currentControl", "isLeftBlinkerOn", "isRightBlinkerOn", "isHazardLight",
    "steerInput", "currentAngle", "isDragging", "currentTime", "isRunning", "isTimeUp", "currentStatus",
    "vehiclesInSignal", "coins", "playerName", "currentSignal", "currentIndex", "phase", "pathLength",
    "speedTarget", "stopDistance",
};

// Each part is rounded on its own by FormatNumber, so (1, 2.5, 0) reads "1, 2.5, 0".
std::string Vec(glm::vec3 v) { return FormatNumber(v.x) + ", " + FormatNumber(v.y) + ", " + FormatNumber(v.z); }
std::string Yes(bool b) { return b ? "true" : "false"; }

// Doubles take the inspector's short number form so that they look like the shape fields; the
// other property types keep the engine's own text.
std::string ValueText(const engine::PropertyValue& v) {
  if (const double* d = std::get_if<double>(&v)) return FormatNumber(*d);
  return engine::PropertyToString(v);
}

// These are the collider's own values, before the object's scale, so they can differ from the size
// of the drawn wireframe. A collider of an unknown kind still gets isTrigger, center and inWorld.
void ColliderFields(const engine::Collider& c, std::vector<Field>& out) {
  out.push_back({"isTrigger", Yes(c.isTrigger)});
  out.push_back({"center", Vec(c.center)});
  if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&c)) out.push_back({"size", Vec(box->size)});
  if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&c)) out.push_back({"radius", FormatNumber(sphere->radius)});
  if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&c)) {
    out.push_back({"radius", FormatNumber(capsule->radius)});
    out.push_back({"height", FormatNumber(capsule->height)});
    // Clamped before indexing, as the capsule wireframe does, so a direction of 5 shows Z and -1
    // shows X instead of reading outside the letters.
    out.push_back({"direction", std::string(1, "XYZ"[std::clamp(capsule->direction, 0, 2)])});
  }
  // Whole index triples are counted, so 7 indices give 2 triangles. Triples that point past the
  // vertices count too, though the wireframe leaves them out.
  if (const auto* mesh = dynamic_cast<const engine::MeshCollider*>(&c))
    out.push_back({"triangles", FormatNumber(static_cast<double>(mesh->indices.size() / 3))});
  out.push_back({"inWorld", Yes(c.inWorld())});
}

// Adds typed members read straight from the component, without going through ReadProperty. A
// component that is no collider, rigid body or camera adds nothing.
void ShapeFields(const engine::Component& c, std::vector<Field>& out) {
  if (const auto* collider = dynamic_cast<const engine::Collider*>(&c)) ColliderFields(*collider, out);
  if (const auto* body = dynamic_cast<const engine::RigidBody*>(&c)) {
    out.push_back({"mass", FormatNumber(body->mass)});
    out.push_back({"isKinematic", Yes(body->isKinematic)});
    // Velocity is listed only while the body is in the physics world, so the row comes and goes
    // with it.
    if (body->inWorld()) out.push_back({"velocity", Vec(body->velocity())});
  }
  if (const auto* camera = dynamic_cast<const engine::Camera*>(&c)) {
    out.push_back({"fieldOfView", FormatNumber(camera->fieldOfView)});
    out.push_back({"clip", FormatNumber(camera->nearClip) + " .. " + FormatNumber(camera->farClip)});
    out.push_back({"depth", FormatNumber(camera->depth)});
  }
}

}  // namespace

std::string FormatNumber(double value) {
  // Infinities and NaN must leave first, because casting them to an integer below would be
  // undefined.
  if (!std::isfinite(value)) return fmt::format("{}", value);
  // The bound keeps the cast well inside the range of long long. Whole numbers print without
  // decimals, and negative zero becomes plain 0 here.
  if (value == std::floor(value) && std::fabs(value) < 1e15) return fmt::format("{}", static_cast<long long>(value));
  // Three decimals are kept and trailing zeros cut: 2.5 becomes "2.500", then "2.5". The point
  // stops the cutting, so a huge whole number such as 1e15 keeps the zeros before it.
  std::string s = fmt::format("{:.3f}", value);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  // A small negative such as -0.0004 rounds to "-0.000" and is cut to "-0", so the sign is
  // dropped.
  return s == "-0" ? "0" : s;
}

// Local values come first, then the world values that include the parents. Rotations are shown as
// Euler angles rather than quaternion parts.
std::vector<Field> TransformFields(const engine::Transform& t) {
  return {
      {"localPosition", Vec(t.localPosition)},
      {"localRotation", Vec(t.localEulerAngles())},
      {"localScale", Vec(t.localScale)},
      {"position", Vec(t.position())},
      {"rotation", Vec(t.eulerAngles())},
      {"lossyScale", Vec(t.lossyScale())},
  };
}

// Shape fields come first, then the answered properties in the order of kPropertyNames. A new
// property shows up only once its name is in that list. Names are not checked for duplicates, so
// one supplied by both sources would be listed twice.
ComponentView DescribeComponent(const engine::Component& c) {
  ComponentView view{c.TypeName(), c.enabled(), {}};
  ShapeFields(c, view.fields);
  engine::PropertyValue value;
  for (std::string_view name : kPropertyNames) {
    // The same value object is reused for each name, so it may be read only after ReadProperty
    // returns true; otherwise it could still hold an earlier property's value.
    if (c.ReadProperty(name, value)) view.fields.push_back({std::string(name), ValueText(value)});
  }
  return view;
}

}  // namespace app

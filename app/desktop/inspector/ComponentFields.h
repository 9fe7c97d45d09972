// What the inspector lists for a selected object: its transform, and per
// component the readable type name, the enabled flag and its key fields
// (the named properties it answers, plus the shape of colliders, bodies and cameras).
#pragma once

#include <string>
#include <vector>

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace app {

struct Field {
  std::string name;
  std::string value;
};

struct ComponentView {
  std::string type;
  bool enabled = false;
  std::vector<Field> fields;
};

// Local and world position, rotation (Euler degrees) and scale.
std::vector<Field> TransformFields(const engine::Transform& transform);
// The component as the inspector shows it.
ComponentView DescribeComponent(const engine::Component& component);
// A number the way the inspector writes it: whole numbers bare, others to three decimals.
std::string FormatNumber(double value);

}  // namespace app

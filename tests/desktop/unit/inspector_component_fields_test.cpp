// What the inspector lists for a selected object: transform fields, and per
// component its type name, enabled flag and the fields it answers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/desktop/inspector/ComponentFields.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace {

using app::ComponentView;

// A component that answers no property.
class Quiet : public engine::Component {};

// Returns the value of the first field with this name. A name not listed gives "(missing)", so a
// failed comparison tells an absent field from an empty one.
std::string FieldValue(const std::vector<app::Field>& fields, const std::string& name) {
  for (const auto& f : fields)
    if (f.name == name) return f.value;
  return "(missing)";
}

TEST(InspectorComponentFields, ComponentsShowTheirTypeStateAndTheFieldsTheyAnswer) {
  engine::Engine engine;
  engine::SceneObject& o = engine.CreateObject("Panel");
  o.AddComponent<engine::Label>().text = "<color=#FF0000>12</color> km";
  auto& slider = o.AddComponent<engine::Slider>();
  slider.maxValue = 2.5f;
  auto& box = o.AddComponent<engine::BoxCollider>();
  box.size = {2, 0.25f, 1.0f / 3.0f};
  box.isTrigger = true;
  // Added last, so it is components()[3] below; the label, added first, is components()[0]. Adding
  // a component in between would shift these indices.
  o.AddComponent<Quiet>().SetEnabled(false);

  const ComponentView label = app::DescribeComponent(*o.components()[0]);
  EXPECT_EQ(label.type, "Label");
  EXPECT_TRUE(label.enabled);
  // The raw text keeps its colour tags, while plainText is the same string with the tags taken
  // out.
  EXPECT_EQ(FieldValue(label.fields, "text"), "<color=#FF0000>12</color> km");
  EXPECT_EQ(FieldValue(label.fields, "plainText"), "12 km");

  const ComponentView s = app::DescribeComponent(slider);
  EXPECT_EQ(s.type, "Slider");
  EXPECT_EQ(FieldValue(s.fields, "maxValue"), "2.5");
  EXPECT_EQ(FieldValue(s.fields, "interactable"), "true");

  const ComponentView b = app::DescribeComponent(box);
  EXPECT_EQ(FieldValue(b.fields, "isTrigger"), "true");
  // A vector is its numbers joined by a comma and a space, each formatted separately, so a third
  // is cut to 0.333 while 2 stays whole.
  EXPECT_EQ(FieldValue(b.fields, "size"), "2, 0.25, 0.333");

  const ComponentView quiet = app::DescribeComponent(*o.components()[3]);
  EXPECT_EQ(quiet.type, "Quiet");
  EXPECT_FALSE(quiet.enabled);
  EXPECT_TRUE(quiet.fields.empty());
}

TEST(InspectorComponentFields, TransformShowsLocalAndWorldPose) {
  engine::Engine engine;
  engine::SceneObject& parent = engine.CreateObject("Bus");
  parent.transform().localPosition = {10, 0, 0};
  parent.transform().localScale = glm::vec3(2);
  engine::SceneObject& child = engine.CreateObject("Mirror", &parent);
  // The parent's scale of 2 applies to this offset before its position is added: 10 + 2 * 1 = 12
  // and 0 + 2 * 1 = 2, hence the world position 12, 2, 0. The child's own turn does not move it.
  child.transform().localPosition = {1, 1, 0};
  child.transform().SetLocalEulerAngles({0, 90, 0});
  const auto fields = app::TransformFields(child.transform());
  EXPECT_EQ(FieldValue(fields, "localPosition"), "1, 1, 0");
  EXPECT_EQ(FieldValue(fields, "position"), "12, 2, 0");
  EXPECT_EQ(FieldValue(fields, "localRotation"), "0, 90, 0");
  // The child keeps its own scale of 1, so the 2 comes from the parent.
  EXPECT_EQ(FieldValue(fields, "lossyScale"), "2, 2, 2");
}

TEST(InspectorComponentFields, NumbersAreWholeOrToThreeDecimals) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"}, {42, "42"}, {-7, "-7"}, {1.5, "1.5"}, {0.1f, "0.1"}, {2.0 / 3.0, "0.667"},
      {-0.0004, "0"}, {12.0004, "12"}, {NAN, "nan"},
  };
  for (const Case& c : cases) EXPECT_EQ(app::FormatNumber(c.value), c.text) << c.value;
}

}  // namespace

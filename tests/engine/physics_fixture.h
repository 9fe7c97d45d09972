// Scene pieces for the physics tests, built from scene objects the way the
// game builds them: floors, balls, trigger zones, a wheeled bus body and a
// component that records the contact hooks it receives.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWheel.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

// Writes "enter:Other", "stay:Other", "exit:Other", "hit:OtherTag" lines
// (also to a mirror the test owns, for logs on objects that get destroyed).
class ContactLog : public Component {
 public:
  std::vector<std::string> lines;
  std::vector<Collision> hits;
  std::vector<std::string>* mirror = nullptr;
  void OnTriggerEnter(Collider& c) override { Add("enter:" + c.object().name()); }
  void OnTriggerStay(Collider& c) override { Add("stay:" + c.object().name()); }
  void OnTriggerExit(Collider& c) override { Add("exit:" + c.object().name()); }
  void OnCollisionEnter(Collision& c) override {
    Add("hit:" + c.gameObject->tag());
    hits.push_back(c);
  }
  void Add(std::string line) {
    if (mirror) mirror->push_back(line);
    lines.push_back(std::move(line));
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
  }
  int CountPrefix(const std::string& prefix) const {
    int n = 0;
    for (const auto& l : lines) n += l.rfind(prefix, 0) == 0;
    return n;
  }
};

inline SceneObject& Floor(Engine& e, glm::vec3 centre = {0, -0.5f, 0}, glm::vec3 size = {200, 1, 200}) {
  SceneObject& o = e.CreateObject("Floor");
  o.SetTag("Ground");
  o.transform().localPosition = centre;
  o.AddComponent<BoxCollider>().size = size;
  return o;
}

inline SceneObject& Ball(Engine& e, const std::string& name, glm::vec3 at, float radius = 0.5f, float mass = 1) {
  SceneObject& o = e.CreateObject(name);
  o.transform().localPosition = at;
  o.AddComponent<SphereCollider>().radius = radius;
  o.AddComponent<RigidBody>().mass = mass;
  return o;
}

inline SceneObject& TriggerBox(Engine& e, const std::string& name, glm::vec3 at, glm::vec3 size) {
  SceneObject& o = e.CreateObject(name);
  o.transform().localPosition = at;
  auto& box = o.AddComponent<BoxCollider>();
  box.size = size;
  box.isTrigger = true;
  return o;
}

struct BusParts {
  SceneObject* root = nullptr;
  RigidBody* body = nullptr;
  SceneObject* shell = nullptr;  // child with the solid collider, tagged Player_BUS
  std::vector<PhysicsWheel*> wheels;  // front left, front right, rear left, rear right
};

// A 12 t body on four wheels facing +Z: a shell box tagged Player_BUS and four
// wheels attached 0.9 m above the root, sprung for the weight (about 0.1 m of
// the 0.3 m travel taken at rest).
inline BusParts Bus(Engine& e, glm::vec3 at, float mass = 12000) {
  BusParts bus;
  World::BuildScope build(e.world());
  bus.root = &e.CreateObject("Bus");
  bus.root->transform().localPosition = at;
  bus.body = &bus.root->AddComponent<RigidBody>();
  bus.body->mass = mass;
  bus.body->centerOfMass = glm::vec3(0, 0.6f, 0);
  bus.shell = &e.CreateObject("Shell", bus.root);
  bus.shell->SetTag("Player_BUS");
  bus.shell->transform().localPosition = {0, 1.8f, 0};
  bus.shell->AddComponent<BoxCollider>().size = {2.5f, 2.6f, 11.0f};
  const glm::vec3 spots[] = {{-1.1f, 0.9f, 3.8f}, {1.1f, 0.9f, 3.8f}, {-1.1f, 0.9f, -3.2f}, {1.1f, 0.9f, -3.2f}};
  const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  for (int i = 0; i < 4; ++i) {
    SceneObject& w = e.CreateObject(names[i], bus.root);
    w.transform().localPosition = spots[i];
    auto& wheel = w.AddComponent<PhysicsWheel>();
    wheel.radius = 0.5f;
    wheel.suspensionDistance = 0.3f;
    wheel.suspensionSpring = 300000;
    wheel.suspensionDamper = 30000;
    bus.wheels.push_back(&wheel);
  }
  return bus;
}

// Forward speed of a body along its own +Z.
inline float ForwardSpeed(RigidBody& b) { return glm::dot(b.velocity(), b.transform().forward()); }

}  // namespace physics_test

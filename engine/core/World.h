// The live scene objects and their lifecycle: creation, activation hooks,
// first-frame hooks, the update lists, deferred destruction and lookup.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/StepPhase.h"

namespace engine {

class Component;
class Engine;
class Scheduler;
class SceneObject;

class World {
 public:
  World(Engine& engine, Scheduler& scheduler);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Engine& engine() const { return engine_; }

  // Makes an object (active unless asked otherwise), optionally under a parent.
  SceneObject& Create(std::string name, SceneObject* parent = nullptr, bool active = true);
  // Marks an object and its children for destruction at the end of the frame.
  void Destroy(SceneObject& object);
  // Destroys every object that does not survive scene changes, at once.
  void DestroySceneObjects();
  // Frees what was marked for destruction (end of frame).
  void ProcessDestroys();

  // While a build is open, activation hooks wait until it closes, so that a
  // builder can fill in fields before OnCreate sees them (as an editor would).
  void BeginBuild();
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }
  // Opens a build for the lifetime of the scope.
  class BuildScope {
   public:
    explicit BuildScope(World& w) : w_(w) { w_.BeginBuild(); }
    ~BuildScope() { w_.EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    World& w_;
  };

  // Frame phases, called by the engine's frame loop.
  void RunFirstFrameHooks();
  void RunPhysicsStepHooks();
  void RunFrameHooks();
  void RunLateFrameHooks();

  // Lookups by name use an index kept as objects are made, renamed and freed,
  // so they cost the objects of that name, not the whole world.
  // First active object with this name (in creation order), or null.
  SceneObject* FindActive(std::string_view name) const;
  // All active objects with this name.
  std::vector<SceneObject*> FindAllActive(std::string_view name) const;
  // Object by slash path from a root ("Canvas/Dashboard/coinsValue"); inactive ones too.
  SceneObject* FindPath(std::string_view path) const;
  // Root objects in creation order.
  std::vector<SceneObject*> Roots() const;
  // Every object alive (not marked destroyed), in creation order.
  std::vector<SceneObject*> Objects() const;
  size_t ObjectCount() const { return objects_.size(); }

  // Called by objects and components when their state changes.
  void OnAttached(Component& c);
  void OnComponentEnabledChanged(Component& c);
  void OnHierarchyActivated(SceneObject& object);
  void OnHierarchyDeactivated(SceneObject& object);
  void OnRenamed(SceneObject& object, const std::string& oldName);

 private:
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);
  void QueueFirstFrame(Component& c);
  void MarkDestroyed(SceneObject& object);
  void Teardown(SceneObject& object);
  template <class Hook>
  void RunList(std::vector<Component*>& list, Hook hook);
  void CompactLists();
  void IndexName(SceneObject& object);
  void UnindexName(SceneObject& object, const std::string& name);
  void UnindexFreed();
  const std::vector<SceneObject*>* Named(std::string_view name) const;

  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  Engine& engine_;
  Scheduler& scheduler_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Ref<Component>> pendingActivation_;
  std::vector<Ref<Component>> firstFrameQueue_;
  std::vector<SceneObject*> destroyQueue_;
  std::vector<Component*> frameList_;
  std::array<std::vector<Component*>, kStepPhaseCount> physicsLists_;  // by phase
  std::vector<Component*> lateList_;
  // Objects by name, each list in creation order (destroyed ones until freed).
  std::unordered_map<std::string, std::vector<SceneObject*>, NameHash, std::equal_to<>> byName_;
  std::uint64_t nextSerial_ = 0;
  bool listsDirty_ = false;
  int buildDepth_ = 0;
};

}  // namespace engine

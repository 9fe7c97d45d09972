/*
 * Owns the scene objects and takes their components through creation, enabling, first frame,
 * repeated hooks and destruction. Activation runs OnCreate and OnEnable and queues the component;
 * RunFirstFrameHooks later starts it and enters it in the lists that the frame and physics passes
 * walk. While a build is open, activation is put off until the outermost EndBuild. Destroy only
 * marks a subtree and queues it; ProcessDestroys runs the closing hooks, clears the lists and the
 * name index, and then frees the memory. Raw pointers in those lists therefore stay valid until
 * that call.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Component.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SceneObject.h"

namespace engine {

World::World(Engine& engine, Scheduler& scheduler) : engine_(engine), scheduler_(scheduler) {}

// Teardown calls into scheduler_, so the Scheduler must outlive the World.
World::~World() {
  // Tear everything down in order so OnDisable/OnDestroy still see a whole world.
  for (SceneObject* root : Roots()) Destroy(*root);
  ProcessDestroys();
}

SceneObject& World::Create(std::string name, SceneObject* parent, bool active) {
  auto owned = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& object = *owned;
  object.activeSelf_ = active;
  // Must be set before IndexName, which sorts by it.
  object.serial_ = nextSerial_++;
  objects_.push_back(std::move(owned));
  IndexName(object);
  if (parent) {
    object.transform_.parent_ = &parent->transform();
    parent->transform().children_.push_back(&object.transform_);
  }
  return object;
}

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
  // Builds nest: with depth 2 the inner call just lowers it to 1, and the outer one activates what
  // both collected. A call with no open build does nothing.
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  // Walked by index because a hook may open another build, which adds to this vector and clears
  // it.
  for (size_t i = 0; i < pendingActivation_.size(); ++i) {
    Component* c = pendingActivation_[i].get();
    if (c && c->object().activeInHierarchy()) ActivateComponent(*c);
  }
  pendingActivation_.clear();
}

void World::OnAttached(Component& c) {
  if (c.object().activeInHierarchy()) ActivateComponent(c);
}

void World::OnComponentEnabledChanged(Component& c) {
  // Nothing is lost by returning here: when the object becomes active, ActivateComponent reads
  // enabled_ again.
  if (!c.object().activeInHierarchy()) return;
  if (c.enabled_)
    ActivateComponent(c);
  else
    DeactivateComponent(c);
}

// May be called repeatedly: created_ limits OnCreate to one run, and live_ pairs each OnEnable
// with one OnDisable. Both flags are set before their hook, so a hook that leads back here does
// not run twice. A disabled component still gets OnCreate.
void World::ActivateComponent(Component& c) {
  if (buildDepth_ > 0) {
    pendingActivation_.emplace_back(&c);
    return;
  }
  if (!c.created_) {
    c.created_ = true;
    c.OnCreate();
  }
  // Checked after OnCreate, which may have disabled the component or deactivated its object.
  if (c.enabled_ && !c.live_ && c.object().activeInHierarchy()) {
    c.live_ = true;
    c.OnEnable();
    QueueFirstFrame(c);
  }
}

void World::DeactivateComponent(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  c.OnDisable();
}

void World::QueueFirstFrame(Component& c) {
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  firstFrameQueue_.emplace_back(&c);
}

void World::OnHierarchyActivated(SceneObject& object) {
  // Parent first, then children, each component in the order it was added.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    // A hook of an earlier component may have switched the object off; the remaining ones then
    // wait for the next activation.
    if (!object.activeInHierarchy()) return;
    ActivateComponent(*object.components_[i]);
  }
  // Copied because hooks may add or re-parent children during the walk.
  std::vector<Transform*> children = object.transform_.children();
  for (Transform* child : children) {
    SceneObject& o = child->object();
    if (o.activeSelf_ && !o.destroyed_ && object.activeInHierarchy()) OnHierarchyActivated(o);
  }
}

void World::OnHierarchyDeactivated(SceneObject& object) {
  // Children first, the reverse of activation.
  std::vector<Transform*> children = object.transform_.children();
  for (Transform* child : children)
    if (child->object().activeSelf_) OnHierarchyDeactivated(child->object());
  for (auto& c : object.components_) DeactivateComponent(*c);
  // Comes after the OnDisable hooks, so routines and delayed calls they start are stopped too.
  // Disabling a single component through DeactivateComponent does not do this.
  scheduler_.StopAllOfObject(&object);
  scheduler_.CancelAllOfObject(&object);
}

void World::RunFirstFrameHooks() {
  // The size is read anew each turn, so components queued by OnFirstFrame are started in this same
  // pass.
  for (size_t i = 0; i < firstFrameQueue_.size(); ++i) {
    Component* c = firstFrameQueue_[i].get();
    if (!c) continue;
    // Cleared before the check, so a component that is disabled now can be queued again when it is
    // next enabled.
    c->startQueued_ = false;
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->OnFirstFrame();
    if (c->hooks_ && !c->listed_) {
      c->listed_ = true;
      if (c->hooks_ & kHookFrame) frameList_.push_back(c);
      // phase_ is read only at this point; changing it later does not move the component to
      // another list.
      if (c->hooks_ & kHookPhysicsStep) physicsLists_[static_cast<size_t>(c->phase_)].push_back(c);
      if (c->hooks_ & kHookLateFrame) lateList_.push_back(c);
    }
  }
  firstFrameQueue_.clear();
}

template <class Hook>
void World::RunList(std::vector<Component*>& list, Hook hook) {
  // Lists only grow in the first-frame phase and shrink at the end of the frame,
  // so walking them by index is safe while hooks run.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // Disabled components keep their place in the list and are skipped, so enabling them again
    // restores their old order.
    if (c->listed_ && c->isActiveAndEnabled()) hook(*c);
  }
}

void World::RunPhysicsStepHooks() {
  for (std::vector<Component*>& list : physicsLists_) RunList(list, [](Component& c) { c.OnPhysicsStep(); });
}
void World::RunFrameHooks() { RunList(frameList_, [](Component& c) { c.OnFrame(); }); }
void World::RunLateFrameHooks() { RunList(lateList_, [](Component& c) { c.OnLateFrame(); }); }

void World::MarkDestroyed(SceneObject& object) {
  object.destroyed_ = true;
  for (Transform* child : object.transform_.children()) MarkDestroyed(child->object());
}

void World::Destroy(SceneObject& object) {
  if (object.destroyed_) return;
  // The whole subtree is marked at once, so Roots, Objects and path lookups skip it before its
  // hooks have run.
  MarkDestroyed(object);
  destroyQueue_.push_back(&object);
}

// Runs children first and frees nothing: ending life_ marks what ProcessDestroys will erase. A
// component that was never activated gets neither OnDisable nor OnDestroy.
void World::Teardown(SceneObject& object) {
  std::vector<Transform*> children = object.transform_.children();
  for (Transform* child : children) Teardown(child->object());
  for (auto& c : object.components_) {
    if (c->live_) {
      c->live_ = false;
      c->OnDisable();
    }
    if (c->created_) c->OnDestroy();
    scheduler_.StopAll(c.get());
    scheduler_.CancelAll(c.get());
    if (c->listed_) {
      c->listed_ = false;
      listsDirty_ = true;
    }
    c->life_.End();
  }
  object.life_.End();
}

void World::ProcessDestroys() {
  bool freed = false;
  // Closing hooks may destroy more objects. Those go into the emptied queue and form the next
  // batch, so the loop runs until none are added.
  while (!destroyQueue_.empty()) {
    std::vector<SceneObject*> batch;
    batch.swap(destroyQueue_);
    for (SceneObject* object : batch) {
      if (!object->life_.Alive()) continue;  // already torn down with a parent
      Teardown(*object);
      object->transform_.Detach();
      freed = true;
    }
  }
  if (!freed) return;
  // Both calls read listed_, life_ or name_ through raw pointers, so they must come before the
  // erase.
  CompactLists();
  UnindexFreed();
  // The transforms of freed objects still point at each other; detach all
  // before freeing so no destructor walks into a freed parent.
  for (auto& o : objects_)
    if (!o->life_.Alive()) {
      o->transform_.parent_ = nullptr;
      o->transform_.children_.clear();
    }
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return !o->life_.Alive(); }),
                 objects_.end());
}

void World::CompactLists() {
  if (!listsDirty_) return;
  auto compact = [](std::vector<Component*>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](Component* c) { return !c->listed_; }), list.end());
  };
  compact(frameList_);
  for (std::vector<Component*>& list : physicsLists_) compact(list);
  compact(lateList_);
  listsDirty_ = false;
}

void World::DestroySceneObjects() {
  // survives_ counts only on roots: a surviving root keeps its whole tree, and a child's own flag
  // does not save it.
  for (SceneObject* root : Roots())
    if (!root->survives_) Destroy(*root);
  ProcessDestroys();
}

void World::IndexName(SceneObject& object) {
  std::vector<SceneObject*>& list = byName_[object.name_];
  // Creation order, also for an older object renamed to a name in use.
  auto at = std::upper_bound(list.begin(), list.end(), object.serial_,
                             [](std::uint64_t serial, const SceneObject* o) { return serial < o->serial_; });
  // With serials 3 and 9 listed, an object with serial 5 goes between them, so FindActive returns
  // the oldest active match.
  list.insert(at, &object);
}

void World::UnindexFreed() {
  // One pass per name touched: a scene change frees thousands of objects sharing a few names.
  std::unordered_set<std::string_view> names;
  for (const auto& o : objects_)
    if (!o->life_.Alive()) names.insert(o->name_);
  // The views point into the objects' own names, not the map's keys, so erasing a map entry leaves
  // them valid.
  for (std::string_view name : names) {
    auto it = byName_.find(name);
    if (it == byName_.end()) continue;
    std::erase_if(it->second, [](const SceneObject* o) { return !o->life_.Alive(); });
    if (it->second.empty()) byName_.erase(it);
  }
}

void World::UnindexName(SceneObject& object, const std::string& name) {
  auto it = byName_.find(name);
  if (it == byName_.end()) return;
  std::erase(it->second, &object);
  if (it->second.empty()) byName_.erase(it);
}

// name_ must already hold the new name, since IndexName files the object under it.
void World::OnRenamed(SceneObject& object, const std::string& oldName) {
  UnindexName(object, oldName);
  IndexName(object);
}

// Returns null, not an empty list, for an unknown name. The list includes inactive objects and
// those marked destroyed but not yet freed.
const std::vector<SceneObject*>* World::Named(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &it->second;
}

SceneObject* World::FindActive(std::string_view name) const {
  if (const auto* list = Named(name))
    for (SceneObject* o : *list)
      if (o->activeInHierarchy()) return o;
  return nullptr;
}

std::vector<SceneObject*> World::FindAllActive(std::string_view name) const {
  std::vector<SceneObject*> out;
  if (const auto* list = Named(name))
    for (SceneObject* o : *list)
      if (o->activeInHierarchy()) out.push_back(o);
  return out;
}

SceneObject* World::FindPath(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const size_t slash = path.find('/');
  const auto* roots = Named(path.substr(0, slash));
  if (!roots) return nullptr;
  for (SceneObject* o : *roots) {
    if (o->transform_.parent() || o->destroyed_) continue;
    if (slash == std::string_view::npos) return o;
    // Several roots may share a name; one that lacks the rest of the path does not end the search.
    if (SceneObject* found = o->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::vector<SceneObject*> World::Roots() const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (!o->transform_.parent() && !o->destroyed_) out.push_back(o.get());
  return out;
}

std::vector<SceneObject*> World::Objects() const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (!o->destroyed_) out.push_back(o.get());
  return out;
}

}  // namespace engine

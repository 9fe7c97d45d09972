/*
 * Switches between registered scenes, at once or at the end of a frame. A request sets the single
 * pending load, which EndOfFrame carries out; an asynchronous one may first prepare data on a
 * worker thread that writes into the shared SceneLoad. Both routes end in Switch, which clears the
 * old scene, builds the new one and tells the listeners.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/navigation/Navigation.h"

#include <algorithm>

namespace engine {

SceneManager::~SceneManager() { JoinWorker(); }

void SceneManager::JoinWorker() {
  // Destroying or assigning over a joinable std::thread terminates the program, so the worker is
  // joined before either happens.
  if (worker_.joinable()) worker_.join();
}

void SceneManager::Register(SceneDefinition scene) {
  std::string name = scene.name;
  scenes_[name] = std::move(scene);
}

void SceneManager::Switch(const SceneDefinition& scene, std::any& prepared) {
  engine_.world().DestroySceneObjects();
  active_ = scene.name;
  engine_.navigation().SetAgentLimit(scene.navigationAgents);
  {
    World::BuildScope build(engine_.world());
    if (scene.build) scene.build(engine_, prepared);
  }
  // Iterating a copy lets a listener add or remove listeners; one removed during this loop is
  // still called.
  auto listeners = listeners_;
  for (auto& [id, fn] : listeners) fn(active_);
}

bool SceneManager::LoadSceneNow(std::string_view name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) return false;
  std::any prepared;
  if (it->second.prepare) prepared = it->second.prepare([](float) {});
  Switch(it->second, prepared);
  return true;
}

bool SceneManager::LoadScene(std::string_view name) {
  if (!Has(name)) return false;
  // Blocks until an earlier preparation ends; the new request then replaces that load, whose
  // isDone stays false.
  JoinWorker();
  pending_ = std::make_shared<SceneLoad>(std::string(name));
  pendingAsync_ = false;
  return true;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) return nullptr;
  JoinWorker();
  auto load = std::make_shared<SceneLoad>(std::string(name));
  pending_ = load;
  pendingAsync_ = true;
  const SceneDefinition& scene = it->second;
  if (!scene.prepare) {
    load->progress_ = 0.9f;
    load->prepared_ = true;
    return load;
  }
  // The worker holds its own copies of the function and the shared load, so registering the scene
  // again cannot pull them away.
  auto prepare = scene.prepare;
  requestFrame_ = engine_.time().frameCount;
  worker_ = std::thread([load, prepare] {
    load->data_ = prepare([&](float p) { load->progress_ = 0.9f * std::clamp(p, 0.0f, 1.0f); });
    load->progress_ = 0.9f;
    // Set after data_, so whoever sees true finds the result complete.
    load->prepared_ = true;
  });
  return load;
}

void SceneManager::EndOfFrame() {
  if (!pending_) return;
  auto load = pending_;
  auto it = scenes_.find(load->scene());
  if (it == scenes_.end()) {
    pending_ = nullptr;
    return;
  }
  if (pendingAsync_) {
    // Never in the frame that asked: whether a quick preparation (a kept city) beats the
    // end of that frame is thread timing, and a run must switch on the same frame every time.
    if (!load->prepared_ || (worker_.joinable() && engine_.time().frameCount == requestFrame_)) return;
    JoinWorker();
  } else if (it->second.prepare) {
    load->data_ = it->second.prepare([](float) {});
  }
  // Cleared before the switch, so a load requested by build or a listener stays pending.
  pending_ = nullptr;
  Switch(it->second, load->data_);
  load->data_.reset();
  load->progress_ = 1.0f;
  load->done_ = true;
}

int SceneManager::AddLoadedListener(std::function<void(const std::string&)> fn) {
  listeners_.emplace_back(nextListener_, std::move(fn));
  return nextListener_++;
}

void SceneManager::RemoveLoadedListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

}  // namespace engine

// Scenes by name. Loading destroys every object that does not survive scene
// changes, then builds the new scene. The asynchronous form prepares heavy
// data on a worker thread and reports progress; objects are only ever made
// on the main thread.
#pragma once

#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

class Engine;

struct SceneDefinition {
  std::string name;
  // Heavy work that makes no scene objects (city layout, navigation mesh);
  // runs on a worker thread for asynchronous loads and reports 0..1. Optional.
  std::function<std::any(const std::function<void(float)>& progress)> prepare;
  // Makes the scene's objects from what prepare returned, on the main thread.
  std::function<void(Engine& engine, std::any& prepared)> build;
  // Agents one navigation mesh carries while this scene is loaded; asking for more logs a warning.
  int navigationAgents = 64;
};

// The state of one scene load, shared with whoever asked for it.
class SceneLoad {
 public:
  explicit SceneLoad(std::string scene) : scene_(std::move(scene)) {}
  const std::string& scene() const { return scene_; }
  // 0 to 0.9 while preparing, 1 once the scene is built.
  float progress() const { return progress_.load(); }
  bool isDone() const { return done_.load(); }
  // True once the preparation has finished; the switch follows at the end of the next frame.
  bool isPrepared() const { return prepared_.load(); }

 private:
  friend class SceneManager;
  std::string scene_;
  std::atomic<float> progress_{0.0f};
  std::atomic<bool> prepared_{false};
  std::atomic<bool> done_{false};
  std::any data_;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}
  ~SceneManager();

  // Makes a scene loadable by its name.
  void Register(SceneDefinition scene);
  bool Has(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }
  // Loads at once (start-up and tests; not from inside frame hooks). False for an unknown name.
  bool LoadSceneNow(std::string_view name);
  // Loads at the end of the current frame. False for an unknown name.
  bool LoadScene(std::string_view name);
  // Starts an asynchronous load; null for an unknown name. The switch happens
  // at the end of the first frame after preparation has finished, never in the frame that
  // asked (so it does not hang on how fast the worker was).
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
  // Name of the scene built last ("" before the first).
  const std::string& activeScene() const { return active_; }
  // True while a requested load has not finished.
  bool loading() const { return pending_ != nullptr; }
  // True while an asynchronous load waits for its preparation on the worker thread.
  bool preparing() const { return pending_ && pendingAsync_ && !pending_->isPrepared(); }
  // The scene being loaded, or "" when none is.
  std::string pendingScene() const { return pending_ ? pending_->scene() : std::string(); }
  // Called with the scene's name after each scene is built.
  int AddLoadedListener(std::function<void(const std::string&)> fn);
  void RemoveLoadedListener(int id);

  // The engine calls this at the end of every frame to carry out pending loads.
  void EndOfFrame();

 private:
  void Switch(const SceneDefinition& scene, std::any& prepared);
  void JoinWorker();

  Engine& engine_;
  std::map<std::string, SceneDefinition, std::less<>> scenes_;
  std::string active_;
  std::shared_ptr<SceneLoad> pending_;
  bool pendingAsync_ = false;
  std::int64_t requestFrame_ = -1;  // frame that started the worker
  std::thread worker_;
  std::vector<std::pair<int, std::function<void(const std::string&)>>> listeners_;
  int nextListener_ = 1;
};

}  // namespace engine

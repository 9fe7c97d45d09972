// The components a renderer draws from: mesh and line renderers, particles,
// cameras, colour filters and raw images. Each joins when it is enabled on an
// active object and leaves when disabled, deactivated or destroyed, so a
// frame reads these lists instead of walking every object of the world.
#pragma once

#include <cstddef>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace engine {

class MeshRenderer;
class LineRenderer;
class ParticleEffect;
class Camera;
class ColorFilterVolume;
class RawImage;

class RenderRegistry {
 public:
  template <class T>
  void Add(T* component) {
    List<T>& list = ListOf<T>();
    if (list.index.try_emplace(component, list.items.size()).second) list.items.push_back(component);
  }
  template <class T>
  void Remove(T* component) {
    List<T>& list = ListOf<T>();
    auto it = list.index.find(component);
    if (it == list.index.end()) return;
    // The last one takes its place: the order is stable between changes, not creation order.
    const size_t at = it->second;
    list.index.erase(it);
    if (at + 1 != list.items.size()) {
      list.items[at] = list.items.back();
      list.index[list.items[at]] = at;
    }
    list.items.pop_back();
  }
  // The live components of a type.
  template <class T>
  const std::vector<T*>& All() const {
    return std::get<List<T>>(lists_).items;
  }

 private:
  template <class T>
  struct List {
    std::vector<T*> items;
    std::unordered_map<const T*, size_t> index;
  };
  template <class T>
  List<T>& ListOf() {
    return std::get<List<T>>(lists_);
  }

  std::tuple<List<MeshRenderer>, List<LineRenderer>, List<ParticleEffect>, List<Camera>, List<ColorFilterVolume>,
             List<RawImage>>
      lists_;
};

}  // namespace engine

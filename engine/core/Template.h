// A template: a named builder plus its catalog data, from which fresh copies
// of an object are made (a bus of the catalog, a traffic car of the pool).
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Engine;
class SceneObject;

class Template {
 public:
  using Builder = std::function<void(SceneObject& root, Engine& engine)>;

  Template(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}
  // Same, with catalog data of any type shared by every copy.
  template <class T>
  Template(std::string name, Builder build, std::shared_ptr<T> catalog)
      : name_(std::move(name)), build_(std::move(build)), catalog_(std::move(catalog)) {}

  const std::string& name() const { return name_; }
  // Fills a fresh root object with this template's children and components.
  void Build(SceneObject& root, Engine& engine) const {
    if (build_) build_(root, engine);
  }
  // The catalog data if it is of type T, else null.
  template <class T>
  T* Catalog() const {
    auto* p = std::any_cast<std::shared_ptr<T>>(&catalog_);
    return p ? p->get() : nullptr;
  }

 private:
  std::string name_;
  Builder build_;
  std::any catalog_;
};

}  // namespace engine

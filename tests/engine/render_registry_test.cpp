// The renderables the engine keeps for the renderer: a component is listed while it is
// enabled on an active object, through every way it can stop being so and come back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"

namespace {

template <class T>
bool Listed(engine::Engine& engine, const T* c) {
  const auto& all = engine.renderables().All<T>();
  return std::count(all.begin(), all.end(), c) == 1;
}

TEST(RenderRegistry, ListsWhatIsEnabledOnAnActiveObjectAndNothingElse) {
  engine::Engine engine;
  engine::SceneObject& parent = engine.CreateObject("parent");
  engine::SceneObject& bus = engine.CreateObject("bus", &parent);
  auto& body = bus.AddComponent<engine::MeshRenderer>();
  auto& mirror = bus.AddComponent<engine::RawImage>();
  auto& camera = engine.CreateObject("camera").AddComponent<engine::Camera>();
  EXPECT_TRUE(Listed(engine, &body));
  EXPECT_TRUE(Listed(engine, &mirror));
  EXPECT_TRUE(Listed(engine, &camera));

  const struct {
    const char* what;
    std::function<void()> off, on;
  } ways[] = {
      {"disabled", [&] { body.SetEnabled(false); }, [&] { body.SetEnabled(true); }},
      {"its object hidden", [&] { bus.SetActive(false); }, [&] { bus.SetActive(true); }},
      {"a parent hidden", [&] { parent.SetActive(false); }, [&] { parent.SetActive(true); }},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.what);
    w.off();
    EXPECT_FALSE(Listed(engine, &body));
    EXPECT_TRUE(Listed(engine, &camera)) << "the others stay";
    w.on();
    EXPECT_TRUE(Listed(engine, &body)) << "listed once again, not twice";
  }

  // Made on a hidden object: listed only once it shows.
  engine::SceneObject& later = engine.CreateObject("later", nullptr, false);
  auto& lamp = later.AddComponent<engine::MeshRenderer>();
  EXPECT_FALSE(Listed(engine, &lamp));
  later.SetActive(true);
  EXPECT_TRUE(Listed(engine, &lamp));

  engine.Destroy(bus);
  engine.Step(1.0 / 60);  // freed at the frame's end
  EXPECT_EQ(engine.renderables().All<engine::MeshRenderer>(), std::vector<engine::MeshRenderer*>{&lamp});
  EXPECT_TRUE(engine.renderables().All<engine::RawImage>().empty());
  EXPECT_TRUE(Listed(engine, &camera));
}

}  // namespace

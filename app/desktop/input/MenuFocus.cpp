// Moves the key and pad highlight across the on-screen controls.
#include "app/desktop/input/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/MotorBike.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UISystem.h"

namespace app {
namespace {

// The accelerator pedal: while a tap reaches it, the bus is being driven.
constexpr const char* kAccelerator = "m_Acceration";

bool Focusable(const engine::SceneObject& o) {
  // A control with a see-through face is a hidden gesture, not something to offer.
  if (const auto* face = o.GetComponent<engine::Image>(); face && face->color.a <= 0.0f) return false;
  if (const auto* b = o.GetComponent<engine::Button>()) return b->interactable;
  if (const auto* t = o.GetComponent<engine::Toggle>()) return t->interactable;
  if (const auto* f = o.GetComponent<engine::TextInput>()) return f->interactable;
  return false;
}

engine::Rect RectOf(const engine::SceneObject& o) { return o.GetComponent<engine::UIElement>()->ScreenRect(); }

glm::vec2 Unit(FocusDirection d) {
  switch (d) {
    case FocusDirection::Up: return {0, -1};
    case FocusDirection::Right: return {1, 0};
    case FocusDirection::Down: return {0, 1};
    case FocusDirection::Left: return {-1, 0};
  }
  return {0, 0};
}

}  // namespace

// True when a tap at the centre of the row's window lands on the row (not on a panel over it).
bool MenuFocus::RowReachable(engine::ScrollView& view) const {
  const auto* window = view.GetComponent<engine::UIElement>();
  if (!window) return false;
  for (engine::SceneObject* hit = engine_.ui().PressTargetAt(window->ScreenRect().center()); hit;
       hit = hit->transform().parent() ? &hit->transform().parent()->object() : nullptr)
    if (hit == &view.object()) return true;
  return false;
}

bool MenuFocus::IsReachable(engine::SceneObject& o) const {
  if (!o.activeInHierarchy() || !o.GetComponent<engine::UIElement>() || !Focusable(o)) return false;
  const engine::Rect r = RectOf(o);
  // An item slid out of its row's window counts: choosing it slides it into view.
  if (engine::ScrollView* view = engine::ScrollView::Enclosing(o))
    if (const auto clip = o.GetComponent<engine::UIElement>()->ScreenClip(); clip && !clip->Contains(r.center()))
      return r.w > 0 && r.h > 0 && RowReachable(*view);
  const glm::vec2 c = r.center(), screen = engine_.input().screenSize();
  if (r.w <= 0 || r.h <= 0 || c.x < 0 || c.y < 0 || c.x > screen.x || c.y > screen.y) return false;
  return engine_.ui().PressTargetAt(c) == &o;
}

std::vector<engine::SceneObject*> MenuFocus::Reachable() const {
  std::vector<engine::SceneObject*> out;
  for (engine::SceneObject* o : engine_.world().Objects())
    if (IsReachable(*o)) out.push_back(o);
  // Reading order: rows top to bottom (centres within a few pixels share a row), then left to right.
  std::stable_sort(out.begin(), out.end(), [](engine::SceneObject* a, engine::SceneObject* b) {
    const glm::vec2 ca = RectOf(*a).center(), cb = RectOf(*b).center();
    if (std::fabs(ca.y - cb.y) > 8.0f) return ca.y < cb.y;
    return ca.x < cb.x;
  });
  return out;
}

engine::SceneObject* MenuFocus::Current() {
  if (engine::SceneObject* c = current_.get(); c && IsReachable(*c)) return c;
  const auto all = Reachable();
  const auto first = std::find_if(all.begin(), all.end(), [](engine::SceneObject* o) {
    const auto* b = o->GetComponent<engine::Button>();
    return b && b->focusFirst;
  });
  current_ = first != all.end() ? *first : all.empty() ? nullptr : all.front();
  return current_.get();
}

void MenuFocus::Choose(engine::SceneObject* object) {
  shown_ = true;
  if (!object) return;
  current_ = object;
  if (engine::ScrollView* view = engine::ScrollView::Enclosing(*object))
    view->ScrollIntoView(*object->GetComponent<engine::UIElement>());
}

void MenuFocus::Step(int step) {
  const auto all = Reachable();
  if (all.empty()) return;
  engine::SceneObject* now = Current();
  const auto at = std::find(all.begin(), all.end(), now);
  // The first Tab on a screen only shows where the highlight is.
  if (!shown_ || at == all.end()) return Choose(now ? now : all.front());
  const long n = static_cast<long>(all.size());
  const long i = ((at - all.begin() + step) % n + n) % n;
  Choose(all[static_cast<size_t>(i)]);
}

void MenuFocus::Move(FocusDirection direction) {
  engine::SceneObject* now = Current();
  if (!now) return;
  if (!shown_) return Choose(now);
  const glm::vec2 from = RectOf(*now).center(), d = Unit(direction);
  engine::SceneObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (engine::SceneObject* o : Reachable()) {
    if (o == now) continue;
    const glm::vec2 to = RectOf(*o).center() - from;
    const float along = to.x * d.x + to.y * d.y;
    const float across = std::fabs(to.x * d.y - to.y * d.x);
    if (along <= 1.0f || across > along) continue;  // within 45 degrees of the way asked
    // Straight ahead beats a shorter hop off to the side.
    const float score = along + 2.5f * across;
    if (score < bestScore) {
      bestScore = score;
      best = o;
    }
  }
  Choose(best);
}

void MenuFocus::Press(bool down) {
  if (down == pressing_) return;
  if (down) {
    engine::SceneObject* now = Current();
    if (!now) return;
    shown_ = true;
    if (engine::ScrollView* view = engine::ScrollView::Enclosing(*now))
      view->ScrollIntoView(*now->GetComponent<engine::UIElement>());
    pressedAt_ = RectOf(*now).center();
    pressing_ = true;
    engine_.input().QueuePointer({engine::PointerPhase::Down, kFocusPointerId, pressedAt_});
    return;
  }
  pressing_ = false;
  engine_.input().QueuePointer({engine::PointerPhase::Up, kFocusPointerId, pressedAt_});
}

bool MenuFocus::DrivingControlsReachable() const {
  // The motorbike rides on the keys themselves, with no pedals on screen.
  if (engine_.world().FindActive(content::kMotorBikeName)) return true;
  // Asked every frame: the pedal is looked up by name only when the last one is gone or hidden.
  engine::SceneObject* pedal = pedal_.get();
  if (!pedal || !pedal->activeInHierarchy()) {
    pedal = engine_.world().FindActive(kAccelerator);
    pedal_ = pedal;
  }
  if (!pedal || !pedal->GetComponent<engine::UIElement>()) return false;
  return engine_.ui().PressTargetAt(RectOf(*pedal).center()) == pedal;
}

std::optional<engine::Rect> MenuFocus::ShownRect() {
  if (!shown_) return std::nullopt;
  engine::SceneObject* now = Current();
  if (!now) return std::nullopt;
  return RectOf(*now);
}

}  // namespace app

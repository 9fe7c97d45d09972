/*
 * Routes pointer, wheel and key input to UI objects. HandlePointer finds the object under the
 * point through PressTargetAt and HitTest, which search in reverse drawing order so that the
 * topmost element wins, and then calls the handlers on the hovered or pressed object. Each pointer
 * id has its own state: what it pressed, what it hovers and whether the press has become a slide.
 * Keys and typed text go to the one focused text field instead, wherever the pointer is.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UIElement.h"

namespace engine {
namespace {

// An inactive object cuts off its whole subtree, while a disabled element leaves out only itself:
// its children are still collected. Later siblings come later, so they lie on top.
void CollectDrawOrder(const SceneObject& object, std::vector<UIElement*>& out) {
  if (!object.activeInHierarchy()) return;
  if (auto* e = object.GetComponent<UIElement>(); e && e->isActiveAndEnabled()) out.push_back(e);
  for (Transform* child : object.transform().children()) CollectDrawOrder(child->object(), out);
}

std::vector<PointerHandler*> HandlersOf(SceneObject& object) {
  std::vector<PointerHandler*> out;
  for (const auto& c : object.components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled()) out.push_back(h);
  return out;
}

}  // namespace

void Canvas::OnEnable() { engine().ui().AddCanvas(this); }
void Canvas::OnDisable() { engine().ui().RemoveCanvas(this); }

void UISystem::AddCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UISystem::RemoveCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

std::vector<Canvas*> UISystem::Canvases() const {
  std::vector<Canvas*> out = canvases_;
  // The stable sort keeps canvases of equal sortOrder in the order they were added, so drawing and
  // hit testing don't change between calls.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  return out;
}

std::vector<UIElement*> UISystem::DrawOrder(const Canvas& canvas) {
  std::vector<UIElement*> out;
  CollectDrawOrder(canvas.object(), out);
  return out;
}

UIElement* UISystem::HitTest(glm::vec2 screen) const {
  auto canvases = Canvases();
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    auto order = DrawOrder(**c);
    for (auto e = order.rbegin(); e != order.rend(); ++e)
      if ((*e)->raycastTarget && (*e)->ScreenRect().Contains(screen)) {
        // A point outside the clip passes through to the elements below, so the search goes on.
        if (const auto clip = (*e)->ScreenClip(); clip && !clip->Contains(screen)) continue;
        return *e;
      }
  }
  return nullptr;
}

// Climbs from the hit element to the nearest object with an active handler, so a hit on a child
// can press its parent. A hit with no handler above it gives null, and whatever lies behind stays
// covered.
SceneObject* UISystem::PressTargetAt(glm::vec2 screen) const {
  UIElement* hit = HitTest(screen);
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (!HandlersOf(t->object()).empty()) return &t->object();
  return nullptr;
}

void UISystem::Send(SceneObject* target, const PointerEventData& data,
                    void (*call)(PointerHandler&, const PointerEventData&)) {
  // An earlier handler in the same event may have destroyed the target, so this is checked on each
  // send.
  if (!target || target->IsDestroyed()) return;
  for (PointerHandler* h : HandlersOf(*target)) call(*h, data);
}

void UISystem::HandlePointer(const PointerEvent& e) {
  PointerState& s = pointers_[e.pointerId];
  PointerEventData data;
  data.pointerId = e.pointerId;
  data.position = e.position;
  data.delta = e.position - s.last;
  s.last = e.position;
  SceneObject* under = PressTargetAt(e.position);

  // Hover is settled before the phase is handled, so an object gets its enter before its press.
  // The old object hears its exit first.
  if (under != s.hover.get()) {
    data.pressed = s.pressed.get();
    Send(s.hover.get(), data, [](PointerHandler& h, const PointerEventData& d) { h.OnPointerExit(d); });
    s.hover = under;
    Send(under, data, [](PointerHandler& h, const PointerEventData& d) { h.OnPointerEnter(d); });
  }
  switch (e.phase) {
    case PointerPhase::Down: {
      // A tap anywhere else ends typing in a text field.
      if (TextInput* f = focus(); f && &f->object() != under) f->EndEdit();
      s.pressed = under;
      s.pressPosition = e.position;
      s.dragging = false;
      data.pressPosition = e.position;
      data.pressed = under;
      Send(under, data, [](PointerHandler& h, const PointerEventData& d) { h.OnPointerDown(d); });
      break;
    }
    case PointerPhase::Move:
      data.pressPosition = s.pressPosition;
      data.pressed = s.pressed.get();
      // Drags go to the object that was pressed, even once the pointer has left it.
      Send(s.pressed.get(), data, [](PointerHandler& h, const PointerEventData& d) { h.OnDrag(d); });
      DragScrollView(s, data);
      break;
    case PointerPhase::Up: {
      SceneObject* pressed = s.pressed.get();
      data.pressPosition = s.pressPosition;
      data.pressed = pressed;
      s.pressed = Ref<SceneObject>();
      Send(pressed, data, [](PointerHandler& h, const PointerEventData& d) { h.OnPointerUp(d); });
      // A click needs the release over the pressed object and no slide in between; released
      // elsewhere, the object gets only OnPointerUp.
      if (pressed && pressed == under && !s.dragging)
        Send(pressed, data, [](PointerHandler& h, const PointerEventData& d) { h.OnPointerClick(d); });
      if (e.pointerId != 0) {  // a lifted finger hovers nowhere
        Send(s.hover.get(), data, [](PointerHandler& h, const PointerEventData& d) { h.OnPointerExit(d); });
        // s refers into this map entry, so it must not be used after the erase.
        pointers_.erase(e.pointerId);
      }
      break;
    }
  }
}

// A press on an item of a scrolling row that moves far enough slides the row instead of tapping the item.
void UISystem::DragScrollView(PointerState& s, const PointerEventData& data) {
  SceneObject* pressed = s.pressed.get();
  // Only presses on items inside a row are passed on here, not those on an object that has the
  // ScrollView itself.
  if (!pressed || pressed->GetComponent<ScrollView>()) return;
  ScrollView* view = ScrollView::Enclosing(*pressed);
  if (!view) return;
  // The threshold counts only until the slide starts; moving back towards the press point doesn't
  // stop it. With a threshold of 10, a move of 9 is still a tap and a move of 10 slides.
  if (!s.dragging && glm::length(data.position - s.pressPosition) < view->dragThreshold) return;
  s.dragging = true;
  view->OnDrag(data);
}

void UISystem::HandleWheel(glm::vec2 screen, float notches) {
  UIElement* hit = HitTest(screen);
  if (!hit) return;
  // An active view on the hit element itself takes the wheel before an enclosing one.
  if (ScrollView* view = hit->GetComponent<ScrollView>(); view && view->isActiveAndEnabled()) return view->OnWheel(notches);
  if (ScrollView* view = ScrollView::Enclosing(hit->object())) view->OnWheel(notches);
}

void UISystem::HandleKey(Key key, bool down) {
  TextInput* f = focus();
  if (!f || !down) return;
  if (key == Key::Backspace) f->Backspace();
  if (key == Key::Return) f->EndEdit();
}

void UISystem::InsertText(const std::string& utf8) {
  if (TextInput* f = focus()) f->Insert(utf8);
}

void UISystem::SetFocus(TextInput* input) { focus_ = input; }
TextInput* UISystem::focus() const { return focus_.get(); }

}  // namespace engine

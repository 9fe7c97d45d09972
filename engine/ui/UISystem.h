// The UI's runtime: the canvases on screen, hit testing, pointer events to
// the elements under the pointer, keyboard focus for text fields, tweens.
// It holds state only; drawing is the front end's.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Tween.h"

namespace engine {

class Canvas;
class UIElement;
class SceneObject;
class TextInput;

class UISystem {
 public:
  UISystem() = default;

  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  // Active canvases, lowest sort order first (the drawing order).
  std::vector<Canvas*> Canvases() const;
  // The topmost element that takes hits at a screen point, or null.
  UIElement* HitTest(glm::vec2 screen) const;
  // The object that would take a press at a screen point, or null.
  SceneObject* PressTargetAt(glm::vec2 screen) const;
  // Elements of a canvas in drawing order (parents before children).
  static std::vector<UIElement*> DrawOrder(const Canvas& canvas);

  // Applies one pointer event (the input system calls this).
  void HandlePointer(const PointerEvent& event);
  // A mouse wheel turn at a screen point: slides the scrolling row under it, if any.
  void HandleWheel(glm::vec2 screen, float notches);
  // Keys for the focused text field (Backspace, Return).
  void HandleKey(Key key, bool down);
  // Text typed on a keyboard, for the focused text field.
  void InsertText(const std::string& utf8);
  void SetFocus(TextInput* input);
  TextInput* focus() const;

  // A label drawn over everything for this frame only, in screen pixels (frame-rate readouts,
  // developer text). Components add them each frame, in their late hook.
  struct ImmediateLabel {
    Rect rect;
    std::string text;
    float fontSize;
  };
  void DrawImmediateLabel(Rect screenRect, std::string text, float fontSize) {
    immediate_.push_back({screenRect, std::move(text), fontSize});
  }
  const std::vector<ImmediateLabel>& immediateLabels() const { return immediate_; }
  void ClearImmediate() { immediate_.clear(); }

  // Advances tweens (the frame loop calls this).
  void Update(double deltaTime, double realDeltaTime) { tweens.Update(deltaTime, realDeltaTime); }

  Tweens tweens;
  TextMeasure textMeasure = EstimateTextWidth;
  // The developer overlay (frame rate, inspector) is showing; the desktop's F1 toggles it.
  bool developerOverlay = false;

 private:
  struct PointerState {
    Ref<SceneObject> pressed;
    Ref<SceneObject> hover;
    glm::vec2 last{0.0f};
    glm::vec2 pressPosition{0.0f};
    bool dragging = false;  // the press slides a scrolling row and taps nothing
  };
  void DragScrollView(PointerState& s, const PointerEventData& data);
  void Send(SceneObject* target, const PointerEventData& data, void (*call)(PointerHandler&, const PointerEventData&));

  std::vector<Canvas*> canvases_;
  std::map<int, PointerState> pointers_;
  Ref<TextInput> focus_;
  std::vector<ImmediateLabel> immediate_;
};

}  // namespace engine

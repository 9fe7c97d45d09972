// A one-line text field: tapped to focus, typed into through the UI system,
// limited to characterLimit code points (0: no limit).
#pragma once

#include <string>

#include "engine/render/Color.h"
#include "engine/ui/Button.h"

namespace engine {

class TextInput : public Component, public PointerHandler {
 public:
  int characterLimit = 0;
  bool interactable = true;
  bool masked = false;  // shown as stars (passwords); never read back through properties
  std::string placeholder;
  float fontSize = 36.0f;
  Color textColor = Color::Black();
  Color backColor{1, 1, 1, 0.92f};
  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // What the field shows: the text, or one star per code point when masked.
  std::string shownText() const;
  // Sets the text (cut to the limit); handlers run if it changed.
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  bool focused() const { return focused_; }
  // Takes or drops the keyboard focus (dropping it ends the edit).
  void Focus();
  void EndEdit();
  // Typing while focused.
  void Insert(const std::string& utf8);
  void Backspace();

  void OnPointerClick(const PointerEventData&) override;
  void OnDisable() override;
  bool ReadProperty(std::string_view name, PropertyValue& out) const override;

 private:
  std::string Limit(const std::string& s) const;
  std::string text_;
  bool focused_ = false;
};

}  // namespace engine

/*
 * Holds the text of a field and its focus state, which it passes on to the UI system. Typing and
 * deleting build a new string and go through SetText, so the limit and the change handlers apply
 * to both.
 */
#include "engine/ui/TextInput.h"

#include "engine/core/Engine.h"
#include "engine/ui/UISystem.h"

namespace engine {

std::string TextInput::Limit(const std::string& s) const {
  if (characterLimit <= 0) return s;
  int count = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a code point and are not counted. The cut falls before
    // the first code point too many, so none is split: "aéb" with limit 2 keeps three bytes, "aé".
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && ++count > characterLimit) return s.substr(0, i);
  }
  return s;
}

void TextInput::SetText(const std::string& text) {
  const std::string next = Limit(text);
  if (next == text_) return;
  text_ = next;
  onValueChanged.Invoke(text_);
}

void TextInput::SetTextWithoutNotify(const std::string& text) { text_ = Limit(text); }

void TextInput::Focus() {
  if (!interactable || focused_) return;
  focused_ = true;
  engine().ui().SetFocus(this);
}

void TextInput::EndEdit() {
  if (!focused_) return;
  // Cleared before the calls below, so a handler that ends the edit again returns at once.
  focused_ = false;
  engine().ui().SetFocus(nullptr);
  onEndEdit.Invoke(text_);
}

void TextInput::Insert(const std::string& utf8) {
  // One control character rejects the whole insertion, not just itself.
  for (unsigned char ch : utf8)
    if (ch < 0x20 || ch == 0x7F) return;  // no control characters in a one-line field
  SetText(text_ + utf8);
}

void TextInput::Backspace() {
  if (text_.empty()) return;
  size_t cut = text_.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
  SetText(text_.substr(0, cut));
}

void TextInput::OnPointerClick(const PointerEventData&) { Focus(); }

// Gives up the focus without running the end-edit handlers, unlike EndEdit.
void TextInput::OnDisable() {
  if (focused_) {
    focused_ = false;
    engine().ui().SetFocus(nullptr);
  }
}

std::string TextInput::shownText() const {
  if (!masked) return text_;
  std::string dots;
  for (unsigned char c : text_)
    if ((c & 0xC0) != 0x80) dots += '*';
  return dots;
}

bool TextInput::ReadProperty(std::string_view name, PropertyValue& out) const {
  if (name == "text") out = shownText();
  else if (name == "interactable") out = interactable;
  else if (name == "focused") out = focused_;
  else return false;
  return true;
}

}  // namespace engine

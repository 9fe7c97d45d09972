// The player-name page opened from the dashboard: save stores a non-blank
// name exactly as typed; cancel puts the saved one back.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/core/Channel.h"

namespace engine {
class TextInput;
}

namespace game {

// The name field's character limit the scene builder gives it.
inline constexpr int kPlayerNameLimit = 20;

class LoginNamePage : public engine::Component {
 public:
  // Raised after a new name was stored and saved; the dashboard listens.
  static inline Channel<void()> PlayerNameUpdate;

  engine::TextInput* playerInput = nullptr;

  // The save button: a blank entry changes nothing; the page closes either way.
  void SaveName();
  // The cancel button: the saved name back in the field, and the page closes.
  void Cancel();

  void OnEnable() override;

 private:
  void ShowSavedName();
};

// True when the text is empty or only white space (Unicode spaces included).
bool IsBlankName(const std::string& text);

}  // namespace game

// The ride's one warning line: shows the newest fine or time warning and hides the line
// 2 s (game time) after the last one.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Label;
}

namespace game {

class WarningManager : public engine::Component {
 public:
  static inline WarningManager* instance = nullptr;

  engine::Label* warningStatement = nullptr;  // the warning line; hidden when no warning is shown

  // Shows a finished message, replacing the one shown, and hides it 2 s later.
  void SendWarningUI(const std::string& statement);
  // Hides the line (the delayed call "HideText").
  void HideText();

  void OnCreate() override;
  void OnDestroy() override;

 private:
  bool claimed_ = false;
};

}  // namespace game

// The manual sign-in dialog for cloud saves: a server address (or a folder),
// a user and an app password. OK signs in with them; Cancel answers cancelled.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/services/GamesServices.h"

namespace engine {
class Label;
class TextInput;
}  // namespace engine

namespace game {

class CloudSignInView : public engine::Component {
 public:
  engine::TextInput* serverField = nullptr;
  engine::TextInput* userField = nullptr;
  engine::TextInput* passwordField = nullptr;
  engine::Label* messageText = nullptr;

  // Shows the dialog; `done` gets the sign-in's status, or Canceled.
  void Ask(std::function<void(engine::SignInStatus)> done);
  // OK: signs in with what was typed.
  void Submit();
  // Cancel: answers Canceled.
  void Cancel();
  // Hides the dialog without answering.
  void Close();
  // Waiting for the player (not for the service).
  bool asking() const { return asking_ && !signingIn_; }

  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;

 private:
  void Finish(engine::SignInStatus status);

  std::function<void(engine::SignInStatus)> done_;
  bool asking_ = false;
  bool signingIn_ = false;
  int request_ = 0;  // answers to an earlier Submit are dropped
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game

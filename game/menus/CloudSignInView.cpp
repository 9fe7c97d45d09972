/*
 * Runs a sign-in dialog and reports its end through the callback given to Ask. Submit sends the
 * fields to the games service, whose reply, like Cancel, ends in Finish; Close alone hides the
 * dialog without calling back. The request_ counter rises on each Ask and Close, so a reply to an
 * earlier attempt is ignored.
 */
#include "game/menus/CloudSignInView.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"

namespace game {
namespace {

std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  // For a space, a tab, "cloud" and a space, the first kept position is 2 and the last 6, so 5
  // characters remain.
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

void CloudSignInView::Ask(std::function<void(engine::SignInStatus)> done) {
  done_ = std::move(done);
  asking_ = true;
  signingIn_ = false;
  ++request_;
  if (messageText) messageText->text = "Keep your progress on your own cloud: a WebDAV address, or a synced folder.";
  object().SetActive(true);
}

void CloudSignInView::Submit() {
  if (!asking_ || signingIn_) return;
  engine::CloudCredentials c;
  c.address = serverField ? Trimmed(serverField->text()) : std::string();
  c.user = userField ? Trimmed(userField->text()) : std::string();
  // Not trimmed, since spaces may be part of a password.
  c.password = passwordField ? passwordField->text() : std::string();
  if (c.address.empty()) {
    if (messageText) messageText->text = "Enter a server address or a folder.";
    return;
  }
  engine::GamesServices* games = engine().games();
  if (!games) {
    Finish(engine::SignInStatus::InternalError);
    return;
  }
  signingIn_ = true;
  if (messageText) messageText->text = "Signing in...";
  games->SignInManually(std::move(c), [this, alive = std::weak_ptr<bool>(alive_), request = request_](
                                          engine::SignInStatus status) {
    // The alive test must come first: the other two read members, which are gone once the view is
    // destroyed.
    if (alive.expired() || request != request_ || !signingIn_) return;
    Finish(status);
  });
}

void CloudSignInView::Cancel() {
  if (asking_) Finish(engine::SignInStatus::Canceled);
}

void CloudSignInView::Close() {
  asking_ = false;
  signingIn_ = false;
  done_ = nullptr;
  ++request_;
  if (passwordField) passwordField->SetTextWithoutNotify({});
  object().SetActive(false);
}

void CloudSignInView::Finish(engine::SignInStatus status) {
  // Moved out first because Close clears done_, and called last so the callback may call Ask again
  // without Close undoing it.
  auto done = std::move(done_);
  Close();
  if (done) done(status);
}

bool CloudSignInView::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name == "asking") out = asking_;
  else if (name == "signingIn") out = signingIn_;
  else return false;
  return true;
}

}  // namespace game

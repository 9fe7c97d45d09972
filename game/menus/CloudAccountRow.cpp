/*
 * Redraws the sign-in row from GPGSManager's current state on every frame, so a sign-in or
 * sign-out that ends later shows up without a callback. The one button serves both directions,
 * chosen by isSignedIn.
 */
#include "game/menus/CloudAccountRow.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/services/GamesServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/GPGSManager.h"

namespace game {

void CloudAccountRow::OnEnable() { Refresh(); }
void CloudAccountRow::OnFrame() { Refresh(); }

void CloudAccountRow::Refresh() {
  GPGSManager* sync = GPGSManager::instance;
  engine::GamesServices* games = engine().games();
  if (!accountText) return;
  // Both are needed: the manager holds the sign-in state and the service gives its name.
  if (!sync || !games) {
    accountText->text = "CLOUD SAVES: not set up";
    if (accountButton) accountButton->interactable = false;
    return;
  }
  if (accountButton) accountButton->interactable = !sync->holding();
  if (sync->isSignedIn) {
    accountText->text = "CLOUD SAVES: " + sync->playerName + " (" + games->ServiceName() + ")";
    if (buttonText) buttonText->text = "SIGN OUT";
  } else {
    accountText->text = "CLOUD SAVES: not signed in";
    if (buttonText) buttonText->text = "SIGN IN";
  }
}

void CloudAccountRow::OnClick() {
  GPGSManager* sync = GPGSManager::instance;
  if (!sync) return;
  if (sync->isSignedIn) sync->SignOut();
  else sync->SignInFromSettings();
  // Updates the row at once, without waiting for the next frame.
  Refresh();
}

}  // namespace game

/*
 * Turns typed calls into a method name with an argument list and passes them through one posting
 * function, which logs a failure instead of letting it reach the caller. The toast goes straight
 * to the host with a guard of its own. The shared instance is claimed on creation and released on
 * destruction, so callers have to test it for null.
 */
#include "game/host/AndroidCallManager.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/core/SingleInstance.h"

namespace game {

void AndroidCallManager::OnCreate() { ClaimSingleInstance(instance, this); }
void AndroidCallManager::OnDestroy() { ReleaseSingleInstance(instance, this); }

void AndroidCallManager::Call(std::string method, std::vector<engine::HostArg> args) {
  // Posting is all that happens here; what the host does with it runs on its own thread.
  try {
    engine::HostApplication* host = engine().host();
    // Throwing sends a missing host down the same path as a failed post: one warning, and the
    // caller carries on.
    if (!host) throw engine::HostUnavailable("no host activity to post " + method + " to");
    // Both values are moved into the message, so neither may be read after this.
    host->Post({std::move(method), std::move(args)});
  } catch (const std::exception& e) {
    engine().log().Warning(e.what());
  }
}

void AndroidCallManager::SendAnalytics(const std::string& pageID) { Call("SendAnalytics", {pageID}); }
void AndroidCallManager::StageSplashOver() { Call("StageSplashOver"); }
void AndroidCallManager::DataLoaded() { Call("DataLoaded"); }
void AndroidCallManager::NavigationAds(const std::string& pageID, bool isForceAd) {
  Call("NavigationAds", {pageID, isForceAd});
}
void AndroidCallManager::ShowBannerAds(bool pass) { Call("ShowBannerAds", {pass}); }
void AndroidCallManager::ShowFullAds(const std::string& pageID) { Call("ShowBannerAds", {pageID}); }
void AndroidCallManager::MoreGames() { Call("MoreGames"); }
void AndroidCallManager::ShareApp() { Call("ShareApp"); }
void AndroidCallManager::SendCoinBalance(std::int32_t coins) { Call("SendCoinBalance", {coins}); }
void AndroidCallManager::ServerValue() { Call("ServerValue"); }
void AndroidCallManager::GetFreeCoins() { Call("GetFreeCoins"); }

void AndroidCallManager::showToast(const std::string& message) {
  engine::HostApplication* host = engine().host();
  // Unlike Call, a missing host is passed over here without a warning.
  if (!host) return;
  // Guarded like every other host call, so a failing toast cannot take the game down.
  try {
    host->ShowToast(message);
  } catch (const std::exception& e) {
    engine().log().Warning(e.what());
  }
}

}  // namespace game

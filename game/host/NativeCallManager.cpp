/*
 * Relays calls both ways between the game and the host. Outgoing calls fetch the host bridge
 * afresh and are dropped with a warning when there is none, while RateGame and NavigationFullAds
 * only write a log line. Incoming callbacks are registered by name on creation and removed on
 * destruction, and a coin amount has to pass a strict parser before it reaches the data store.
 */
#include "game/host/NativeCallManager.h"

#include <charconv>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/services/HostApplication.h"
#include "engine/services/Log.h"
#include "game/core/SingleInstance.h"
#include "game/data/MainDataManager.h"
#include "game/host/AndroidCallManager.h"

namespace game {
namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

// Checks the characters by hand and leaves only the range to from_chars: "-25" gives -25, while
// "+5", " 5" and "1.5" give nothing, and "2147483648" is refused because it does not fit.
std::optional<std::int32_t> ParseHostCoins(std::string_view text) {
  if (text.empty()) return std::nullopt;
  size_t digitsFrom = text.front() == '-' ? 1 : 0;
  // A lone minus has no digits to read.
  if (digitsFrom == text.size()) return std::nullopt;
  for (size_t i = digitsFrom; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  std::int32_t value = 0;
  const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (err != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void NativeCallManager::OnCreate() {
  claimed_ = ClaimSingleInstance(instance, this);
  // A duplicate stops here, or its callbacks would take the place of those bound to the first
  // instance.
  if (!claimed_) return;
  // The callbacks below capture this object, so it has to outlive the scene it was created in.
  object().SurviveSceneChanges();
  if (engine::HostApplication* host = engine().host()) {
    host->SetCallback("AddCoins", [this](const std::string& arg) { AddCoins(arg); });
    host->SetCallback("FullAdsOver", [this](const std::string& arg) { FullAdsOver(arg); });
  }
}

void NativeCallManager::OnFirstFrame() { StageSplashOver(); }

void NativeCallManager::OnDestroy() {
  // A duplicate registered nothing, and removing by name would take away the callbacks of the
  // instance that holds the claim.
  if (!claimed_) return;
  if (engine::HostApplication* host = engine().host()) {
    host->RemoveCallback("AddCoins");
    host->RemoveCallback("FullAdsOver");
  }
  ReleaseSingleInstance(instance, this);
}

// Returns null after logging, so each caller tests the result before using it.
AndroidCallManager* NativeCallManager::Android() {
  if (!AndroidCallManager::instance) engine().log().Warning("Drovan IOS no host bridge in the scene; call dropped");
  return AndroidCallManager::instance;
}

void NativeCallManager::StageSplashOver() {
  engine().log().Info("Drovan IOS Stagesplash");
  if (auto* a = Android()) a->StageSplashOver();
}

void NativeCallManager::ShowBannerAds(bool pass, const std::string& pageID) {
  engine().log().Info(fmt::format("Drovan IOS ShowBannerAds {} {}", TrueFalse(pass), pageID));
  if (auto* a = Android()) a->ShowBannerAds(pass);
}

void NativeCallManager::ShowFullAd(const std::string& pageID) {
  engine().log().Info("Drovan IOS ShowFullAds " + pageID);
  if (auto* a = Android()) a->ShowFullAds(pageID);
}

void NativeCallManager::NavigationAds(const std::string& pageID, bool isForceAd) {
  if (auto* a = Android()) a->NavigationAds(pageID, isForceAd);
}

void NativeCallManager::NavigationFullAds(const std::string& pageID, const std::string&) {
  engine().log().Info("Drovan IOS NavigationFullAds " + pageID);
}

void NativeCallManager::SendAnalytics(const std::string& pageID) {
  engine().log().Info("Drovan SendAnalytics " + pageID);
  if (auto* a = Android()) a->SendAnalytics(pageID);
}

void NativeCallManager::SendCoinbalance(std::int32_t coins) {
  if (auto* a = Android()) a->SendCoinBalance(coins);
}

void NativeCallManager::DataLoaded() {
  if (auto* a = Android()) a->DataLoaded();
}

void NativeCallManager::GetFreeCoins() {
  if (auto* a = Android()) a->GetFreeCoins();
  engine().log().Info("Drovan Called Free Coins");
}

void NativeCallManager::MoreGames() {
  engine().log().Info("Drovan IOS MoreGames");
  if (auto* a = Android()) a->MoreGames();
}

void NativeCallManager::ServerValue() {
  if (auto* a = Android()) a->ServerValue();
}

void NativeCallManager::RateGame() { engine().log().Info("Drovan IOS RateGames"); }

void NativeCallManager::AddCoins(const std::string& pass) {
  const std::optional<std::int32_t> coins = ParseHostCoins(pass);
  if (!coins) return;
  // The amount is not kept for later: without a store it is lost, and the warning is its only
  // trace.
  if (!MainDataManager::instance) {
    engine().log().Warning("Drovan IOS coins arrived before the data store started; dropped " + pass);
    return;
  }
  MainDataManager::instance->AddCoins(*coins);
  engine().log().Info(fmt::format("Drovan IOS added {} by string {}", *coins, pass));
}

void NativeCallManager::FullAdsOver(const std::string& pass) { engine().log().Info("Drovan IOS " + pass + " FullAdsOver"); }

}  // namespace game

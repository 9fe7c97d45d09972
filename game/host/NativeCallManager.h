// The facade every screen calls to reach the host application: a log line
// for most operations, then the host call. It also takes the host's
// callbacks by method name ("AddCoins", "FullAdsOver").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/host/AnalyticsData.h"

namespace game {

class AndroidCallManager;

class NativeCallManager : public engine::Component {
 public:
  static inline NativeCallManager* instance = nullptr;
  AnalyticsData analyticsData;

  void StageSplashOver();
  void ShowBannerAds(bool pass, const std::string& pageID);
  void ShowFullAd(const std::string& pageID);
  void NavigationAds(const std::string& pageID, bool isForceAd);
  void NavigationFullAds(const std::string& pageID, const std::string& buttonID = "");
  void SendAnalytics(const std::string& pageID);
  void SendCoinbalance(std::int32_t coins);
  void DataLoaded();
  void GetFreeCoins();
  void MoreGames();
  void ServerValue();
  void RateGame();

  // Host callbacks.
  // Credits a plain decimal 32-bit amount; anything else adds nothing and writes nothing.
  void AddCoins(const std::string& pass);
  void FullAdsOver(const std::string& pass);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  AndroidCallManager* Android();
  bool claimed_ = false;
};

// A host's coin amount: an optional minus and decimal digits that fit 32 bits, nothing else.
std::optional<std::int32_t> ParseHostCoins(std::string_view text);

}  // namespace game

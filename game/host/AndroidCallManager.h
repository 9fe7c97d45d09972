// Performs each host call as a named method on the host's current activity,
// posted to the host's UI thread. A failure to post is caught and logged;
// the game never waits for the host and never sees its errors.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/services/HostApplication.h"

namespace game {

class AndroidCallManager : public engine::Component {
 public:
  static inline AndroidCallManager* instance = nullptr;

  void SendAnalytics(const std::string& pageID);
  void StageSplashOver();
  void DataLoaded();
  void NavigationAds(const std::string& pageID, bool isForceAd);
  void ShowBannerAds(bool pass);
  void ShowFullAds(const std::string& pageID);
  void MoreGames();
  void ShareApp();
  void SendCoinBalance(std::int32_t coins);
  void ServerValue();
  void GetFreeCoins();
  // A short toast on the host's screen.
  void showToast(const std::string& message);

  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Call(std::string method, std::vector<engine::HostArg> args = {});
};

}  // namespace game

// What the data store needs from a cloud copy of the save. The games-services
// sync plugs in here; with nothing plugged in the player counts as not signed in.
#pragma once

#include <string>

#include "game/data/MainDataModel.h"

namespace game {

class CloudSync {
 public:
  virtual ~CloudSync() = default;
  // A non-empty cloud copy was read at start-up.
  virtual bool HasCloudData() const = 0;
  // The cloud copy as records (valid when HasCloudData).
  virtual const MainDataModel& CloudData() const = 0;
  // The signed-in player's display name, or empty when not signed in.
  virtual std::string signedInName() const = 0;
  // The data store has started; may replace the records and ask for the gift.
  virtual void LocalDataReady() = 0;
  // Uploads a saved text when signed in; does nothing otherwise.
  virtual void SaveGameToCloud(const std::string& json) = 0;
};

}  // namespace game

// The TEST DRIVE choice on the dashboard: a small page offering the bus or the
// motorbike on the test track. The back action closes it.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class TestDriveChoice : public engine::Component {
 public:
  std::string busScene = "TestTrack";
  std::string motorBikeScene = "TestTrackBike";

  // The dashboard's TEST DRIVE button.
  void Open();
  // The page's close button.
  void Close();
  void ChooseBus();
  void ChooseMotorBike();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Feedback();
  void Load(const std::string& scene);
  int backHandler_ = -1;
};

}  // namespace game

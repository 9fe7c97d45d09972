// The settings store beside the running data store: saving from the settings screen keeps
// the mirror, the model, the store and the file in step; creating it reads the file only.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/data/SaveFormat.h"
#include "game/data/SetteingsModel.h"
#include "game/menus/SettingsView.h"

namespace game_test {
namespace {

using game::Controls;
using game::Graphics;
using game::SettingsFormat;

class SettingsStoreTest : public GameFixture {
 protected:
  game::SetteingsModel& AddSettingsModel() {
    // Made inactive so the mirror is linked before creation, as the editor would have it.
    engine::SceneObject& o = run().engine().CreateObject("SetteingsModel", nullptr, false);
    auto& model = o.AddComponent<game::SetteingsModel>();
    model.settingsScritables = &run().assets().settings;
    o.SetActive(true);
    run().Frames(1);
    return model;
  }
  SettingsFormat FileSettings() const {
    const auto parsed = game::ParseSaveText(SaveText());
    return parsed.model ? parsed.model->settingsData : SettingsFormat{-999, -999};
  }
};

void ExpectSame(const SettingsFormat& a, const SettingsFormat& b) {
  EXPECT_EQ(a.musicPercent, b.musicPercent);
  EXPECT_EQ(a.soundPercent, b.soundPercent);
  EXPECT_EQ(a.controls, b.controls);
  EXPECT_EQ(a.graphics, b.graphics);
}

void ExpectMirror(const game::SettingsScritables& m, const SettingsFormat& s) {
  EXPECT_EQ(m.music, s.musicPercent);
  EXPECT_EQ(m.sound, s.soundPercent);
  EXPECT_EQ(m.controls, s.controls);
  EXPECT_EQ(m.graphics, s.graphics);
}

TEST_F(SettingsStoreTest, ASaveFromTheSettingsScreenReachesMirrorStoreAndFile) {
  StartGame();
  store().AddCoins(55);
  game::SetteingsModel& model = AddSettingsModel();
  const SettingsFormat chosen{-12.5f, -80.0f, Controls::Gyro, Graphics::High};

  game::SettingsView::SaveSettings.Raise(chosen);

  ExpectSame(model.settingData, chosen);
  ExpectMirror(run().assets().settings, chosen);
  ExpectSame(store().mainDataModel.settingsData, chosen);
  ExpectSame(FileSettings(), chosen);
  EXPECT_EQ(game::ParseSaveText(SaveText()).model->playerDataModel.coins, 55) << "the rest of the save is kept";

  // Once disabled it no longer listens.
  model.object().SetActive(false);
  EXPECT_FALSE(game::SettingsView::SaveSettings.HasListeners());
}

TEST_F(SettingsStoreTest, CreatingTheModelReadsTheFileWithoutReplacingTheStoresRecords) {
  StartGame();
  const std::string onDisk = SaveText();
  // Changed in memory by a screen, not saved yet.
  store().mainDataModel.settingsData = {-30.0f, -5.0f, Controls::Buttons, Graphics::Low};
  store().mainDataModel.playerDataModel.coins = 777;

  game::SetteingsModel& model = AddSettingsModel();

  const SettingsFormat fresh{0, 0, Controls::steeringWheels, Graphics::Medium};
  ExpectSame(model.settingData, fresh);
  ExpectMirror(run().assets().settings, fresh);
  EXPECT_EQ(store().mainDataModel.settingsData.musicPercent, -30.0f);
  EXPECT_EQ(store().mainDataModel.playerDataModel.coins, 777);
  EXPECT_EQ(SaveText(), onDisk);
}

// The graphics level reaches the renderer: a first start takes the level the front end
// recommends for its GPU, and the player's saved choice stands on every later start.
TEST_F(SettingsStoreTest, TheGraphicsLevelReachesTheRendererAndThePlayersChoiceStands) {
  Launch().engine().graphics().SetRecommended(0);  // a CPU rasteriser was found
  run().Start();
  EXPECT_EQ(store().mainDataModel.settingsData.graphics, Graphics::Low);
  EXPECT_EQ(FileSettings().graphics, Graphics::Low);
  EXPECT_EQ(run().engine().graphics().level(), 0);

  AddSettingsModel();
  game::SettingsView::SaveSettings.Raise({0, 0, Controls::Buttons, Graphics::High});
  EXPECT_EQ(run().engine().graphics().level(), 2) << "applied at once, not at the next start";

  Launch().engine().graphics().SetRecommended(0);
  run().Start();
  EXPECT_EQ(run().engine().graphics().level(), 2) << "the saved choice wins over the recommendation";
  EXPECT_EQ(FileSettings().graphics, Graphics::High);
}

}  // namespace
}  // namespace game_test

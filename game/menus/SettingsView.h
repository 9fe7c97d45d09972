// The settings screen: music and effects sliders heard at once, control-mode
// and graphics buttons with the chosen one highlighted and enlarged. Nothing
// is stored until save, which raises SaveSettings; cancel restores the
// mixer. The game is paused while the screen is open.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/Channel.h"
#include "game/data/SettingsFormat.h"
#include "game/data/SettingsScritables.h"
#include "game/menus/UIBaseStates.h"

namespace engine {
class AudioMixer;
class Button;
class Slider;
struct Texture;
}  // namespace engine

namespace game {

class SettingsView : public UIBaseStates {
 public:
  // Raised by the save button with the pending settings; the settings store and the hub listen.
  static inline Channel<void(const SettingsFormat&)> SaveSettings;

  UIStates stateName = UIStates::Settings;
  SettingsScritables* settingsData = nullptr;  // the mirror, read when the screen opens
  engine::Slider* musicSlider = nullptr;       // decibels, 0 = full level
  engine::Slider* soundSlider = nullptr;
  std::vector<engine::Button*> ControlButtons;  // 0 tilt, 1 steering wheel, 2 on-screen buttons
  std::vector<engine::Button*> graphicButtons;  // 0 Low, 1 Medium, 2 High
  const engine::Texture* selectedBG = nullptr;
  const engine::Texture* unselectedBG = nullptr;
  std::string pageID = "SETTINGS_PAGE";
  engine::AudioMixer* audioMainMixer = nullptr;  // the engine's mixer unless set
  float animTime = 0.2f;
  float animScale = 1.2f;
  int controlIndex = 0;
  int graphicsIndex = 0;
  SettingsFormat settingChanges;
  // Goes back one screen after save or cancel (the menu manager's back); empty in the ride.
  std::function<void()> onBack;

  UIStates GetStateName() override { return stateName; }
  void EnterState() override;
  void ExitState() override;
  void UpdateState() override {}

  // Fills the screen from the mirror and starts the pending settings from it.
  void SetValues();
  // Slider handlers: store the level and set the mixer at once.
  void SetMusicSlider();
  void SetSoundSlider();
  // Arrows: the next or previous button of a row, wrapping at both ends.
  void switchControl(bool isNext);
  void switchGraphics(bool isNext);
  // A direct click on a row's button.
  void ControlOnClick(int pass);
  void GraphicsOnClick(int pass);
  // Every button of a row unhighlighted and back to scale 1.
  void SetAllFalse(const std::vector<engine::Button*>& buttons);
  // Save: raises SaveSettings, closes, goes back.
  void SaveData();
  // Cancel: restores the mixer levels, closes, goes back.
  void Cancel();

 private:
  engine::AudioMixer& Mixer();
  void Highlight(engine::Button* button, bool selected);
  // Moves a row's choice from index to next; false when next is not a button of the row.
  bool Choose(const std::vector<engine::Button*>& row, int& index, int next);
  void Close();
};

// The control mode a control-row button stands for, and back.
std::optional<Controls> ControlForButton(int index);
int ButtonForControl(Controls controls);
// The graphics level a graphics-row button stands for, and back.
std::optional<Graphics> GraphicsForButton(int index);
int ButtonForGraphics(Graphics graphics);

}  // namespace game

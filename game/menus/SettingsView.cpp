/*
 * Edits a pending copy of the settings while game time stands still. SetValues fills the controls
 * and settingChanges from the mirror; after that the handlers change settingChanges, and the
 * sliders also set the mixer. SaveData raises the pending copy and Cancel puts the mirror's levels
 * back on the mixer, and both end in Close, which leaves the screen before calling onBack.
 */
#include "game/menus/SettingsView.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UISystem.h"

namespace game {
namespace {

// The position in each table is the button's index in its row, so the order here has to follow the
// order of the scene's buttons. The bounds 2 and 3 in the functions below depend on the tables'
// length.
constexpr Controls kControlRow[] = {Controls::Gyro, Controls::steeringWheels, Controls::Buttons};
constexpr Graphics kGraphicsRow[] = {Graphics::Low, Graphics::Medium, Graphics::High};

// The image on a button's first child: where the highlight picture goes.
engine::Image* FirstChildImage(engine::Button& button) {
  const auto& children = button.transform().children();
  if (children.empty()) return nullptr;
  return children.front()->object().GetComponent<engine::Image>();
}

}  // namespace

std::optional<Controls> ControlForButton(int index) {
  if (index < 0 || index > 2) return std::nullopt;
  return kControlRow[index];
}

int ButtonForControl(Controls controls) {
  for (int i = 0; i < 3; ++i)
    if (kControlRow[i] == controls) return i;
  // A mode missing from the table falls back to the first button, so callers always get a usable
  // index.
  return 0;
}

std::optional<Graphics> GraphicsForButton(int index) {
  if (index < 0 || index > 2) return std::nullopt;
  return kGraphicsRow[index];
}

int ButtonForGraphics(Graphics graphics) {
  for (int i = 0; i < 3; ++i)
    if (kGraphicsRow[i] == graphics) return i;
  return 0;
}

engine::AudioMixer& SettingsView::Mixer() { return audioMainMixer ? *audioMainMixer : engine().audio().mixer(); }

void SettingsView::EnterState() {
  object().SetActive(true);
  engine().time().timeScale = 0;
  SetValues();
}

void SettingsView::ExitState() {
  engine().time().timeScale = 1;
  object().SetActive(false);
}

void SettingsView::Highlight(engine::Button* button, bool selected) {
  if (!button) return;
  if (engine::Image* image = FirstChildImage(*button)) image->sprite = selected ? selectedBG : unselectedBG;
  // Tweens run on real time, so they finish while the game stands paused behind the screen.
  const float scale = selected ? animScale : 1.0f;
  engine().ui().tweens.Scale(button->object(), glm::vec3(scale), animTime);
}

void SettingsView::SetAllFalse(const std::vector<engine::Button*>& buttons) {
  for (engine::Button* b : buttons) Highlight(b, false);
}

void SettingsView::SetValues() {
  // Without a mirror the screen opens on the default-constructed settings.
  const SettingsScritables mirror = settingsData ? *settingsData : SettingsScritables{};
  // Set without notifying, so filling the screen does not run the slider handlers.
  if (musicSlider) musicSlider->SetValueWithoutNotify(mirror.music);
  if (soundSlider) soundSlider->SetValueWithoutNotify(mirror.sound);
  SetAllFalse(ControlButtons);
  SetAllFalse(graphicButtons);
  controlIndex = ButtonForControl(mirror.controls);
  // The row may hold fewer buttons than the table; then none is highlighted.
  if (controlIndex < static_cast<int>(ControlButtons.size())) Highlight(ControlButtons[controlIndex], true);
  graphicsIndex = ButtonForGraphics(mirror.graphics);
  if (graphicsIndex < static_cast<int>(graphicButtons.size())) Highlight(graphicButtons[graphicsIndex], true);
  // Starting from the mirror means that saving an untouched screen raises the same values again.
  settingChanges = SettingsFormat{mirror.music, mirror.sound, mirror.controls, mirror.graphics};
}

void SettingsView::SetMusicSlider() {
  if (!musicSlider) return;
  settingChanges.musicPercent = musicSlider->value();
  Mixer().SetFloat("MusicVol", settingChanges.musicPercent);
}

void SettingsView::SetSoundSlider() {
  if (!soundSlider) return;
  settingChanges.soundPercent = soundSlider->value();
  Mixer().SetFloat("SFXVol", settingChanges.soundPercent);
}

bool SettingsView::Choose(const std::vector<engine::Button*>& row, int& index, int next) {
  const int count = static_cast<int>(row.size());
  if (next < 0 || next >= count) return false;
  // The old index may lie outside the row, so it is checked before its highlight is removed.
  if (index >= 0 && index < count) Highlight(row[index], false);
  index = next;
  Highlight(row[index], true);
  return true;
}

void SettingsView::switchControl(bool isNext) {
  const int count = static_cast<int>(ControlButtons.size());
  if (count == 0) return;
  // Adding count keeps the left side of % from going negative. With three buttons, back from 0
  // gives (0 + 3 - 1) % 3 = 2, and forward from 2 gives (2 + 3 + 1) % 3 = 0.
  ControlOnClick((controlIndex + count + (isNext ? 1 : -1)) % count);
}

void SettingsView::switchGraphics(bool isNext) {
  const int count = static_cast<int>(graphicButtons.size());
  if (count == 0) return;
  GraphicsOnClick((graphicsIndex + count + (isNext ? 1 : -1)) % count);
}

void SettingsView::ControlOnClick(int pass) {
  if (!Choose(ControlButtons, controlIndex, pass)) return;
  // An index beyond the table leaves the pending control mode as it was.
  if (auto c = ControlForButton(controlIndex)) settingChanges.controls = *c;
}

void SettingsView::GraphicsOnClick(int pass) {
  if (!Choose(graphicButtons, graphicsIndex, pass)) return;
  if (auto g = GraphicsForButton(graphicsIndex)) settingChanges.graphics = *g;
}

void SettingsView::Close() {
  ExitState();
  if (onBack) onBack();
}

void SettingsView::SaveData() {
  if (SaveSettings.HasListeners()) SaveSettings.Raise(settingChanges);
  Close();
}

void SettingsView::Cancel() {
  const SettingsScritables mirror = settingsData ? *settingsData : SettingsScritables{};
  // The sliders have already changed the mixer, so closing alone would leave unsaved levels
  // playing. The pending copy needs no reset, since SetValues rebuilds it at the next EnterState.
  Mixer().SetFloat("MusicVol", mirror.music);
  Mixer().SetFloat("SFXVol", mirror.sound);
  Close();
}

}  // namespace game

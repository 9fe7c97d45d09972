/*
 * Builds the settings screen once, hidden, and connects its controls to a single SettingsView.
 * Helpers make the sliders and the two rows of choices and return pointers, which are stored in
 * the view before the listeners that call it are added. From then on a slider move or a click goes
 * straight to a view method, and the view works on the settings held in the assets. The background
 * pictures are shared by the buttons and the view, which swaps them to mark the chosen one.
 */
#include "content/SettingsScreen.h"

#include <string>
#include <vector>

#include "content/CloudSignInDialog.h"
#include "content/GameAssets.h"
#include "content/Icons.h"
#include "content/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIElement.h"
#include "game/menus/SettingsView.h"
#include "game/menus/SliderValueText.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::TextAlign;
using engine::UIElement;

constexpr Color kDark{0.08f, 0.10f, 0.13f, 0.92f};

// The two button backgrounds, made once for the run.
struct Backgrounds {
  engine::Texture selected = engine::Texture::Filled("SettingsSelected", 4, 4, 0xF9B81AFF);
  engine::Texture unselected = engine::Texture::Filled("SettingsUnselected", 4, 4, 0x2173D9FF);
};
const Backgrounds& Pictures() {
  // Images and the view keep raw pointers to these textures, so they must stay at one address. A
  // function-local static is made on first use and outlives any single scene.
  static const Backgrounds pictures;
  return pictures;
}

// A row button whose first child carries the background picture the view swaps.
engine::Button& ChoiceButton(SceneObject& parent, const std::string& name, const std::string& caption, float x) {
  UIElement& rect = ui::Rect(parent, name, {0.5f, 0.5f}, {x, 0}, {300, 96});
  rect.raycastTarget = true;
  auto& button = rect.object().AddComponent<engine::Button>();
  // Made before the caption for two reasons: it has to be the first child, and it must be drawn
  // beneath the text.
  UIElement& bgRect = ui::Stretched(rect.object(), name + "BG");
  // White adds no tint, so the button shows the picture's own colour.
  engine::Image& bg = ui::Panel(bgRect, Color::White(), 28);
  bg.sprite = &Pictures().unselected;
  bgRect.raycastTarget = false;  // taps belong to the button
  ui::Text(ui::Stretched(rect.object(), name + "Text", {0, 0}, {1, 1}, 8), caption, 40).bold = true;
  return button;
}

engine::Slider& LevelSlider(SceneObject& parent, const std::string& name, const std::string& caption, float y) {
  ui::Text(ui::Rect(parent, name + "Caption", {0.5f, 0}, {-520, y}, {300, 60}), caption, 44, TextAlign::Left);
  UIElement& rect = ui::Rect(parent, name, {0.5f, 0}, {60, y}, {760, 44});
  rect.raycastTarget = true;
  auto& slider = rect.object().AddComponent<engine::Slider>();
  slider.minValue = -80;  // silent
  slider.maxValue = 0;    // full level
  slider.fillColor = ui::kAccent;
  // The component that writes the number beside the slider sits on the slider's object and is
  // given both ends: the slider to read and the label to fill.
  auto& shown = rect.object().AddComponent<game::SliderValueText>();
  shown.slider = &slider;
  shown.label = &ui::Text(ui::Rect(parent, name + "Value", {0.5f, 0}, {600, y}, {180, 60}), "", 40, TextAlign::Right);
  return slider;
}

// A titled row of three choices between a previous and a next arrow.
std::vector<engine::Button*> ChoiceRow(SceneObject& panel, const std::string& field, const std::string& title,
                                       const char* const (&captions)[3], float y, engine::Button*& prev,
                                       engine::Button*& next) {
  // `captions` is a reference to an array of exactly three, so a list of another length does not
  // compile. The loop below and the caller's loop both rely on that count.
  UIElement& row = ui::Rect(panel, field + "Row", {0.5f, 0}, {0, y}, {1500, 170});
  // The title sits clear above the row, where a grown highlighted choice cannot cover it.
  ui::Text(ui::Rect(row.object(), field + "Title", {0.5f, 0}, {0, -14}, {1200, 50}), title, 40, TextAlign::Center,
           ui::kAccent);
  std::vector<engine::Button*> buttons;
  // (i - 1) * 340 puts the buttons at -340, 0 and 340. At 300 wide they stand 40 apart, and the
  // outer edge at 490 stays clear of the arrows, which begin at 565.
  for (int i = 0; i < 3; ++i)
    buttons.push_back(&ChoiceButton(row.object(), field + std::to_string(i), captions[i], (i - 1) * 340.0f));
  // The arrows go back through the reference parameters, because the returned list must hold only
  // the choices: its index is the choice number.
  prev = &ui::TextButton(row.object(), field + "Prev", "<", {0.5f, 0.5f}, {-620, 0}, {110, 96});
  next = &ui::TextButton(row.object(), field + "Next", ">", {0.5f, 0.5f}, {620, 0}, {110, 96});
  PutIcon(prev->object(), ButtonIcons().arrowLeft, 56);
  PutIcon(next->object(), ButtonIcons().arrowRight, 56);
  return buttons;
}

}  // namespace

SettingsScreen BuildSettingsScreen(engine::Engine& e, GameAssets& assets, int sortOrder) {
  SceneObject& canvas = ui::Canvas(e, "SettingsCanvas", sortOrder);
  UIElement& screen = ui::Stretched(canvas, "SettingsView");
  ui::Panel(screen, {0.0f, 0.0f, 0.0f, 0.55f}, 0);  // dims and blocks what lies behind
  UIElement& panel = ui::Rect(screen.object(), "settingsPanel", {0.5f, 0.5f}, {0, 0}, {1640, 940});
  ui::Panel(panel, kDark, 36);
  ui::Text(ui::Rect(panel.object(), "settingsTitle", {0.5f, 0}, {0, 70}, {1200, 100}), "SETTINGS", 76).bold = true;

  // The view sits on the full-screen element, so switching that one object off hides the dimming,
  // the panel and the controls together.
  auto& view = screen.object().AddComponent<game::SettingsView>();
  view.settingsData = &assets.settings;
  view.selectedBG = &Pictures().selected;
  view.unselectedBG = &Pictures().unselected;
  view.musicSlider = &LevelSlider(panel.object(), "musicSlider", "MUSIC", 190);
  view.soundSlider = &LevelSlider(panel.object(), "soundSlider", "EFFECTS", 280);
  // The listener must accept the new value but drops it, since SetMusicSlider takes no argument.
  // The slider pointer is already in the view by now, so a change cannot arrive before it is set.
  view.musicSlider->onValueChanged.AddListener([&view](float) { view.SetMusicSlider(); });
  view.soundSlider->onValueChanged.AddListener([&view](float) { view.SetSoundSlider(); });

  static const char* const kControls[3] = {"TILT", "STEERING", "BUTTONS"};
  static const char* const kGraphics[3] = {"LOW", "MEDIUM", "HIGH"};
  // These have no value until the ChoiceRow calls fill them in, so they must not be used earlier.
  engine::Button *controlPrev, *controlNext, *graphicsPrev, *graphicsNext;
  view.ControlButtons = ChoiceRow(panel.object(), "ControlButtons", "CONTROLS", kControls, 400, controlPrev, controlNext);
  view.graphicButtons = ChoiceRow(panel.object(), "graphicButtons", "GRAPHICS", kGraphics, 600, graphicsPrev, graphicsNext);
  // `i` is captured by value so that each button keeps its own number, 0 to 2. By reference, the
  // listeners would refer to a loop variable that no longer exists when a click comes.
  for (int i = 0; i < 3; ++i) {
    view.ControlButtons[static_cast<size_t>(i)]->onClick.AddListener([&view, i] { view.ControlOnClick(i); });
    view.graphicButtons[static_cast<size_t>(i)]->onClick.AddListener([&view, i] { view.GraphicsOnClick(i); });
  }
  // The flag gives the direction: false steps to the previous choice, true to the next.
  controlPrev->onClick.AddListener([&view] { view.switchControl(false); });
  controlNext->onClick.AddListener([&view] { view.switchControl(true); });
  graphicsPrev->onClick.AddListener([&view] { view.switchGraphics(false); });
  graphicsNext->onClick.AddListener([&view] { view.switchGraphics(true); });

  auto& save = ui::TextButton(panel.object(), "saveButton", "SAVE", {0.5f, 1}, {230, -90}, {380, 110}, ui::kAccent);
  auto& cancel = ui::TextButton(panel.object(), "cancelButton", "CANCEL", {0.5f, 1}, {-230, -90}, {380, 110});
  save.onClick.AddListener([&view] { view.SaveData(); });
  cancel.onClick.AddListener([&view] { view.Cancel(); });

  AddCloudSettingsRow(panel.object());
  // Comes last, once the screen is complete. The canvas itself stays active, so activating this
  // one object is enough to show the settings.
  screen.object().SetActive(false);
  return {&canvas, &view};
}

}  // namespace content

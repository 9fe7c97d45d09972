/*
 * Builds the sign-in dialog and the account row of the settings panel out of UiKit parts. Each
 * builder lays out its rects, adds one game component to the root it made, gives that component
 * pointers to the widgets it works with and forwards clicks to it. The signing in itself is left
 * to those components; this code does layout and wiring.
 */
#include "content/CloudSignInDialog.h"

#include "content/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UIElement.h"
#include "game/menus/CloudAccountRow.h"
#include "game/menus/CloudSignInView.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::TextAlign;

constexpr engine::Color kDark{0.05f, 0.08f, 0.13f, 0.97f};
constexpr engine::Color kBack{0.30f, 0.33f, 0.38f, 1.0f};

// Adds one labelled input line and returns the input for the view to keep. Title and input share
// y, measured down from the top of the box; callers step it by 120, which leaves 24 between fields
// 96 high.
engine::TextInput& Field(SceneObject& box, const std::string& name, const std::string& title,
                         const std::string& placeholder, float y) {
  ui::Text(ui::Rect(box, name + "Title", {0, 0}, {250, y}, {360, 90}), title, 40, TextAlign::Left, ui::kAccent);
  auto& input = ui::Rect(box, name, {0.5f, 0}, {120, y}, {900, 96}).object().AddComponent<engine::TextInput>();
  input.fontSize = 40;
  input.characterLimit = 300;
  input.placeholder = placeholder;
  return input;
}

}  // namespace

game::CloudSignInView& BuildCloudSignInDialog(engine::Engine& e) {
  SceneObject& canvas = ui::Canvas(e, "CloudSignInCanvas", 120);  // above the loading overlay
  // The returned view sits under this canvas, so it stays usable after a scene change.
  canvas.SurviveSceneChanges();
  engine::UIElement& screen = ui::Stretched(canvas, "CloudSignInView");
  ui::Panel(screen, {0, 0, 0, 0.6f}, 0);
  engine::UIElement& box = ui::Rect(screen.object(), "cloudSignInBox", {0.5f, 0.5f}, {0, 0}, {1500, 860});
  ui::Panel(box, kDark, 36);
  SceneObject& b = box.object();
  ui::Text(ui::Rect(b, "cloudSignInTitle", {0.5f, 0}, {0, 70}, {1200, 90}), "CLOUD SAVES", 68).bold = true;
  auto& message = ui::Text(ui::Rect(b, "cloudSignInMessage", {0.5f, 0}, {0, 170}, {1340, 80}), "", 34);
  auto& view = screen.object().AddComponent<game::CloudSignInView>();
  view.messageText = &message;
  view.serverField = &Field(b, "cloudServerField", "SERVER", "https://cloud.example.org/remote.php/dav/files/you/busride", 290);
  view.userField = &Field(b, "cloudUserField", "USER", "user (empty for a folder)", 410);
  view.passwordField = &Field(b, "cloudPasswordField", "APP PASSWORD", "app password", 530);
  view.passwordField->masked = true;
  ui::Text(ui::Rect(b, "cloudSignInHint", {0.5f, 0}, {0, 630}, {1340, 60}),
           "Or a folder your sync tool keeps in step, e.g. /home/you/Sync/busride", 30, TextAlign::Center,
           {0.8f, 0.84f, 0.9f, 1});
  auto& ok = ui::TextButton(b, "signInOkButton", "SIGN IN", {0.5f, 1}, {230, -90}, {380, 110}, ui::kAccent);
  auto& cancel = ui::TextButton(b, "signInCancelButton", "CANCEL", {0.5f, 1}, {-230, -90}, {380, 110}, kBack);
  // The listeners hold the view by reference, which works because the buttons are its descendants
  // and sit under the same canvas.
  ok.onClick.AddListener([&view] { view.Submit(); });
  cancel.onClick.AddListener([&view] { view.Cancel(); });
  // Only the screen is switched off and the canvas stays active, so activating this one object
  // shows the dialog.
  screen.object().SetActive(false);
  return view;
}

void AddCloudSettingsRow(SceneObject& panel) {
  // Between the graphics row and the save and cancel buttons.
  engine::UIElement& row = ui::Rect(panel, "cloudRow", {0.5f, 0}, {0, 728}, {1500, 80});
  auto& text = ui::Text(ui::Rect(row.object(), "cloudAccountText", {0, 0.5f}, {555, 0}, {960, 70}), "", 36,
                        TextAlign::Left);
  auto& button = ui::TextButton(row.object(), "cloudAccountButton", "SIGN IN", {1, 0.5f}, {-235, 0}, {320, 76});
  auto& account = row.object().AddComponent<game::CloudAccountRow>();
  account.accountText = &text;
  account.accountButton = &button;
  // The caption is looked up by name, the button's name plus "Text"; if there is no such child,
  // buttonText keeps its default.
  if (auto* caption = button.object().Find("cloudAccountButtonText")) account.buttonText = caption->GetComponent<engine::Label>();
  button.onClick.AddListener([&account] { account.OnClick(); });
}

}  // namespace content

/*
 * Builds the ride's four screens on one canvas and hands back pointers to them. The state manager
 * is created first, because the in-ride, pause and result builders bind their buttons to it
 * through the shared `out` struct. Each builder stores its view in `out`, and only when all four
 * have run are the views given to the manager, which then switches between them. Button clicks go
 * to the manager, except on the route screen, whose buttons call their own view. The order of
 * building is also the order of drawing.
 */
#include "content/RideScreens.h"

#include <string>

#include "content/CoinBalance.h"
#include "content/GameAssets.h"
#include "content/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIElement.h"
#include "game/menus/CoinCountUp.h"
#include "game/ride/GamePlayUIStateManager.h"
#include "game/ride/GameplayUIView.h"
#include "game/ride/PauseView.h"
#include "game/ride/RideCompletedView.h"
#include "game/ride/RouteSelectionView.h"
#include "game/ride/Timer.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::TextAlign;
using engine::UIElement;

constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color kBack{0.40f, 0.42f, 0.46f, 1.0f};
constexpr Color kGo{0.18f, 0.62f, 0.28f, 1.0f};

// A full-screen shade with a centred card; returns the card.
SceneObject& Screen(SceneObject& canvas, const std::string& name, const std::string& title, glm::vec2 cardSize) {
  // The card is a child of the shade, so switching the shade off hides the whole screen. Callers
  // get the card to fill, and climb to its parent when they need the screen itself for a view
  // component.
  UIElement& shade = ui::Stretched(canvas, name);
  ui::Panel(shade, kShade, 0);
  UIElement& card = ui::Rect(shade.object(), name + "Card", {0.5f, 0.5f}, {0, 0}, cardSize);
  ui::Panel(card, ui::kPanel, 30);
  ui::Text(ui::Rect(card.object(), name + "Title", {0.5f, 0}, {0, 70}, {cardSize.x - 80, 90}), title, 64,
           TextAlign::Center, ui::kAccent)
      .bold = true;
  return card.object();
}

// One "caption ... value" row of a card; the value label is named after its field.
engine::Label& Row(SceneObject& card, const std::string& field, const std::string& caption, float y, float width) {
  // Positions are centres, worked out so that caption and value meet without overlapping. At width
  // 1200 the caption covers 60 to 660 and the value 660 to 1140, which leaves a margin of 60 on
  // both sides. `width` must therefore be the card's own width.
  ui::Text(ui::Rect(card, field + "Caption", {0, 0}, {60 + width * 0.25f, y}, {width * 0.5f, 60}), caption, 40,
           TextAlign::Left);
  // The value starts empty; the returned label is stored in the view, which has the text to fill
  // in.
  return ui::Text(ui::Rect(card, field, {1, 0}, {-60 - width * 0.2f, y}, {width * 0.4f, 60}), "", 44,
                  TextAlign::Right);
}

// The screen is left active at the end, unlike pause and result.
void BuildRoute(SceneObject& canvas, GameAssets& assets, RideScreens& out) {
  SceneObject& card = Screen(canvas, "RouteSelectionView", "ROUTE", {1200, 860});
  auto& view = card.transform().parent()->object().AddComponent<game::RouteSelectionView>();
  // The view points at the selection inside the assets rather than holding a copy, so the assets
  // must outlive the screen.
  view.playerSelection = &assets.selectedBus;
  view.cityName = &ui::Text(ui::Rect(card, "cityName", {0.5f, 0}, {0, 150}, {1000, 60}), "", 48);
  const float w = 1200;
  view.source = &Row(card, "source", "FROM", 240, w);
  view.destination = &Row(card, "destination", "TO", 320, w);
  view.distanceText = &Row(card, "distanceText", "DISTANCE", 400, w);
  view.timeLimit = &Row(card, "timeLimit", "TIME LIMIT", 480, w);
  view.fuel = &Row(card, "fuel", "FUEL", 560, w);
  view.earnings = &Row(card, "earnings", "EARNING", 640, w);
  // Capturing `view` by reference binds to the component in the scene and not to the local name,
  // so the listener still works after this function returns.
  ui::TextButton(card, "backButton", "BACK", {0.5f, 1}, {-230, -90}, {380, 110}, kBack)
      .onClick.AddListener([&view] { view.BackToCityPage(); });
  engine::Button& accept = ui::TextButton(card, "acceptButton", "ACCEPT", {0.5f, 1}, {230, -90}, {380, 110}, kGo);
  accept.onClick.AddListener([&view] { view.AcceptRoute(); });
  accept.focusFirst = true;
  out.routeSelection = &view;
}

// Needs `out.manager` to be set already: both the pause button and the waiting label use it.
void BuildInRide(SceneObject& canvas, GameAssets& assets, RideScreens& out) {
  // Only the small timer and pause button take room: the driving display shows through.
  SceneObject& root = ui::Stretched(canvas, "GameplayUIView").object();
  out.gameplayUI = &root.AddComponent<game::GameplayUIView>();

  UIElement& clock = ui::Rect(root, "timerPanel", {0, 0}, {330, 215}, {260, 80});
  ui::Panel(clock, {0.08f, 0.10f, 0.13f, 0.78f}, 22);
  auto& timer = clock.object().AddComponent<game::Timer>();
  // The timer and the result screen point at the same fine data, so they work from one set of
  // values.
  timer.GetFineData = &assets.fineData;
  timer.timerText = &ui::Text(ui::Stretched(clock.object(), "timerText"), "0:00:00", 46);
  timer.timerText->bold = true;
  out.timer = &timer;

  // The manager pointer is copied into the listener. Capturing `out` by reference would leave it
  // dangling, since that struct is a local of BuildRideScreens.
  ui::TextButton(root, "pauseButton", "II", {0, 0}, {90, 215}, {110, 90}, {0.08f, 0.10f, 0.13f, 0.78f})
      .onClick.AddListener([m = out.manager] { m->PauseGame(); });

  UIElement& waiting = ui::Rect(root, "m_WaitingTimeUI", {0.5f, 0.3f}, {0, 0}, {800, 90});
  ui::Panel(waiting, {0.0f, 0.0f, 0.0f, 0.65f}, 20);
  waiting.raycastTarget = false;
  // The text sits on the same object as its dark panel, so switching that object on or off shows
  // or hides both. It starts off, with the manager holding the label.
  out.manager->m_WaitingTimeUI = &ui::Text(waiting, "", 50);
  waiting.object().SetActive(false);
}

void BuildPause(SceneObject& canvas, RideScreens& out) {
  SceneObject& card = Screen(canvas, "PauseView", "PAUSED", {1000, 820});
  SceneObject& root = card.transform().parent()->object();
  auto& view = root.AddComponent<game::PauseView>();
  view.totalTime = &Row(card, "totalTime", "TIME", 200, 1000);
  view.totalDistance = &Row(card, "totalDistance", "DISTANCE LEFT", 280, 1000);
  view.earnCoins = &Row(card, "earnCoins", "COINS", 360, 1000);
  AddCoin(*view.earnCoins);
  // The reference is bound to the manager itself, so the listeners below do not depend on the
  // short-lived `out` struct.
  game::GamePlayUIStateManager& m = *out.manager;
  engine::Button& resume = ui::TextButton(card, "resumeButton", "RESUME", {0.5f, 0}, {0, 480}, {600, 100}, kGo);
  resume.onClick.AddListener([&m] { m.Resume(); });
  resume.focusFirst = true;
  ui::TextButton(card, "pauseRestartButton", "RESTART", {0.5f, 0}, {-160, 600}, {280, 95})
      .onClick.AddListener([&m] { m.Restart(); });
  ui::TextButton(card, "pauseHomeButton", "HOME", {0.5f, 0}, {160, 600}, {280, 95})
      .onClick.AddListener([&m] { m.Home(); });
  ui::TextButton(card, "pauseSettingsButton", "SETTINGS", {0.5f, 0}, {0, 715}, {600, 90}, kBack)
      .onClick.AddListener([&m] { m.Settings(); });
  out.pause = &view;
  // Hidden once its rows and buttons are in place; the state manager gets the view to show it
  // later.
  root.SetActive(false);
}

void BuildResult(SceneObject& canvas, GameAssets& assets, RideScreens& out) {
  const float w = 1200;
  SceneObject& card = Screen(canvas, "RideCompletedView", "RIDE COMPLETE", {w, 1000});
  SceneObject& root = card.transform().parent()->object();
  auto& view = root.AddComponent<game::RideCompletedView>();
  view.GetFineData = &assets.fineData;
  // The ride first, then the money line by line, the total and what the player has now.
  auto row = [&](int i) { return 140.0f + 56.0f * static_cast<float>(i); };
  // Rows start at 140 and step by 56, so the ninth, row(8), sits at 588. Its lower edge at 618
  // just clears the total line, which starts at 620; another row would need the total and the
  // balance moved down.
  view.rideDistance = &Row(card, "rideDistance", "DISTANCE", row(0), w);
  view.rideTimeLeft = &Row(card, "rideTimeLeft", "TIME", row(1), w);
  view.rideIncome = &Row(card, "rideIncome", "RIDE INCOME", row(2), w);
  view.trafficAbides = &Row(card, "trafficAbides", "SIGNALS OBEYED", row(3), w);
  view.onTimeBonus = &Row(card, "onTimeBonus", "ON-TIME BONUS", row(4), w);
  view.trafficFine = &Row(card, "trafficFine", "RED LIGHT FINES", row(5), w);
  view.towFine = &Row(card, "towFine", "TOW FINES", row(6), w);
  view.crashFine = &Row(card, "crashFine", "CRASH FINES", row(7), w);
  view.delayFine = &Row(card, "delayFine", "LATE FINE", row(8), w);
  view.newBalance = &Row(card, "newBalance", "COINS NOW", 750, w);
  AddCoin(*view.newBalance);
  // The count-up component lives on the label's own object and is pointed back at that label, so
  // it goes with it.
  view.newBalance->object().AddComponent<game::CoinCountUp>().label = view.newBalance;
  // The total is laid out by hand because it is taller and set in larger type than a Row, but it
  // repeats Row's formulas for X so that its columns line up with the lines above.
  view.profitLossText = &ui::Text(ui::Rect(card, "profitLossText", {0, 0}, {60 + w * 0.25f, 660}, {w * 0.5f, 80}),
                                  "TOTAL PROFIT:", 52, TextAlign::Left);
  view.profitLossText->bold = true;
  view.totalIncome = &ui::Text(ui::Rect(card, "totalIncome", {1, 0}, {-60 - w * 0.2f, 660}, {w * 0.4f, 80}), "0", 60,
                               TextAlign::Right);
  view.totalIncome->bold = true;
  game::GamePlayUIStateManager& m = *out.manager;
  ui::TextButton(card, "dashboardButton", "MENU", {0.5f, 1}, {-230, -100}, {380, 110}, kBack)
      .onClick.AddListener([&m] { m.BackToDashboard(); });
  engine::Button& again = ui::TextButton(card, "resultRestartButton", "RIDE AGAIN", {0.5f, 1}, {230, -100}, {380, 110}, kGo);
  again.onClick.AddListener([&m] { m.Restart(); });
  again.focusFirst = true;
  out.result = &view;
  root.SetActive(false);
}

}  // namespace

// The result holds plain pointers to objects that the scene owns, so it can be copied freely but
// must not be used after the scene is gone.
RideScreens BuildRideScreens(engine::Engine& e, GameAssets& assets, const RideScreenLinks& links) {
  RideScreens out;
  out.canvas = &ui::Canvas(e, "RideCanvas", 20);
  // Must come before the builders: they dereference `out.manager`, which is null until this line.
  out.manager = &e.CreateObject("GamePlayUIStateManager", out.canvas).AddComponent<game::GamePlayUIStateManager>();
  // Links that were left out arrive as null and are passed on unchanged.
  out.manager->m_ControlerPanel = links.controlPanel;
  out.manager->settingsView = links.settingsView;

  // Drawn in order: the in-ride view lies beneath the screens that cover it.
  BuildInRide(*out.canvas, assets, out);
  BuildRoute(*out.canvas, assets, out);
  out.routeSelection->m_RouteCamera = links.routeCamera;
  BuildPause(*out.canvas, out);
  BuildResult(*out.canvas, assets, out);

  // These assignments must follow the builders, because the fields of `out` are null until each
  // builder has filled its own.
  game::GamePlayUIStateManager& m = *out.manager;
  m.routeSelectionView = out.routeSelection;
  m.gameplayUIView = out.gameplayUI;
  m.pauseView = out.pause;
  m.rideCompletedView = out.result;
  return out;
}

}  // namespace content

/*
 * Shows the figures of the generated route and passes the player's decision on. UpdateUI receives
 * them as text from RouteGenerator, and the time limit is parsed back into totalTime, which
 * AcceptRoute later sends out. Accepting raises UpdateTime and RouteAccepted and closes the
 * screen, while going back loads the menu scene.
 */
#include "game/ride/RouteSelectionView.h"

#include <cctype>
#include <charconv>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"
#include "engine/ui/Label.h"
#include "game/data/SelectedBus.h"
#include "game/host/NativeCallManager.h"
#include "game/ride/DistanceText.h"
#include "game/ride/RouteGenerator.h"

namespace game {
namespace {

std::string Upper(std::string text) {
  // The cast to unsigned char is required: std::toupper has undefined behaviour for negative
  // values other than EOF, which a plain char can hold for non-ASCII bytes.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void SetText(engine::Label* label, std::string text) {
  if (label) label->text = std::move(text);
}

}  // namespace

void RouteSelectionView::OnEnable() {
  RouteGenerator::UpdateUI.Add(this, [this](const RouteData& data) { UpdateUI(data); });
}

void RouteSelectionView::OnDisable() { RouteGenerator::UpdateUI.Remove(this); }

void RouteSelectionView::UpdateUI(const RouteData& routeData) {
  SetText(source, Upper(routeData.source));
  SetText(destination, Upper(routeData.destination));
  SetText(earnings, routeData.earning + " Coins");
  SetText(fuel, routeData.fuelConsumption + " Lts");
  int figure = 0;
  // Text that is not a number leaves the figure at 0.
  std::from_chars(routeData.distance.data(), routeData.distance.data() + routeData.distance.size(), figure);
  SetText(distanceText, DistanceText(figure));
  const std::string& limit = routeData.timeLimit;
  int parsed = 0;
  const auto [end, error] = std::from_chars(limit.data(), limit.data() + limit.size(), parsed);
  // Checking the end as well rejects trailing text: "240s" parses as 240 but stops before the "s".
  if (error != std::errc() || end != limit.data() + limit.size()) {
    // The generator writes whole seconds; anything else is its bug, so keep the old limit and say so.
    engine().log().Warning(fmt::format("Drovan route time limit \"{}\" is not a number", limit));
  } else {
    totalTime = parsed;
  }
  // Uses totalTime rather than the text, so a rejected limit shows the earlier one; 240 gives
  // "0:04:00 Mins".
  SetText(timeLimit, fmt::format("0:{:02}:{:02} Mins", totalTime / 60, totalTime % 60));
}

void RouteSelectionView::EnterState() {
  object().SetActive(true);
  if (playerSelection) SetText(cityName, playerSelection->cityName);
}

void RouteSelectionView::ExitState() { object().SetActive(false); }

void RouteSelectionView::AcceptRoute() {
  if (m_RouteCamera) m_RouteCamera->SetActive(false);
  if (NativeCallManager::instance) NativeCallManager::instance->NavigationFullAds("CityRide");
  // Raised before RouteAccepted, so the time limit is known by the time listeners start the ride.
  if (UpdateTime.HasListeners()) UpdateTime.Raise(totalTime);
  if (RouteAccepted.HasListeners()) RouteAccepted.Raise();
  ExitState();
}

void RouteSelectionView::BackToCityPage() {
  // Set before the load, so the menu scene can find the flag when it starts.
  if (playerSelection) playerSelection->isCityPage = true;
  LoadMenuScene();
}

// One place for the scene load, so it can move to the scene loader.
void RouteSelectionView::LoadMenuScene() { engine().scenes().LoadScene("UI_Scene"); }

}  // namespace game

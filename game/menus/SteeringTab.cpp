#include "game/menus/SteeringTab.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/MainDataManager.h"
#include "game/data/Store.h"
#include "game/menus/PurchasePromptView.h"
#include "game/menus/ShopControls.h"
#include "game/menus/SteeringButtonUI.h"
#include "game/menus/TabsManager.h"

namespace game {
namespace {

const engine::Texture* WheelPicture(int i) {
  const MainDataManager* store = MainDataManager::instance;
  if (!store || !store->steeringConsoleData || i < 0) return nullptr;
  const auto& wheels = store->steeringConsoleData->GetSteeringData;
  return static_cast<size_t>(i) < wheels.size() ? &wheels[static_cast<size_t>(i)].steeringimg : nullptr;
}

}  // namespace

void SteeringTab::OnEnable() { SteeringButtonUI::GetSelectedIndex.Add(this, [this](int i) { GetSelectedIndex(i); }); }
void SteeringTab::OnDisable() { SteeringButtonUI::GetSelectedIndex.Remove(this); }

void SteeringTab::EnterState() {
  Show(steeringPanel, true);
  Show(cameraRotation, false);
  if (buttonBG) buttonBG->sprite = selected;
  SetUI(false);
  Show(lockImg, false);
  Show(busBuyBtn, false);
  GenerateSteering();
}

void SteeringTab::ExitState() {
  Show(steeringPanel, false);
  Show(cameraRotation, true);
  if (buttonBG) buttonBG->sprite = unselected;
  SetUI(true);
  if (tabsManager)
    if (const BusCustomizationData* bus = SavedBus(tabsManager->busIndex); bus && !bus->isPurchased) {
      Show(lockImg, true);
      Show(busBuyBtn, true);
    }
}

void SteeringTab::ChangeTab() {
  if (tabsManager) tabsManager->ChangeTab(this);
}

void SteeringTab::SetUI(bool status) {
  for (engine::SceneObject* o : otherButtons) Show(o, status);
}

void SteeringTab::GenerateSteering() {
  ClearUI();
  const MainDataManager* store = MainDataManager::instance;
  if (store && steeringUI && steeringparent) {
    const auto& saved = store->mainDataModel.steeringData;
    const int applied = store->mainDataModel.playerDataModel.steeringIndex;
    for (size_t i = 0; i < saved.size(); ++i) {
      engine::SceneObject& o = engine().Instantiate(*steeringUI, steeringparent);
      o.SetName(steeringUI->name() + std::to_string(i));  // one name per item, for scripts
      o.transform().localScale = glm::vec3(1.0f);
      o.SetActive(true);
      if (auto* b = o.GetComponent<SteeringButtonUI>()) {
        b->index = static_cast<int>(i);
        b->isPurchased = saved[i].isPurchased;
        Show(b->isLocked, !b->isPurchased);
        Show(b->isSelected, b->index == applied);
        Show(b->isApplied, b->index == applied);
      }
      if (engine::SceneObject* f = o.Find("face"))
        if (auto* face = f->GetComponent<engine::Image>()) face->sprite = WheelPicture(static_cast<int>(i));
      steeringList.push_back(&o);
    }
    ArrangeItems(steeringparent);
    if (cockpitWheel) cockpitWheel->sprite = WheelPicture(applied);
  }
  if (cockpitCluster && store && store->steeringConsoleData) {
    const auto& pictures = store->steeringConsoleData->GetInstrumentalClusters;
    const int used = store->mainDataModel.playerDataModel.instrumentalCluster;
    cockpitCluster->sprite =
        used >= 0 && static_cast<size_t>(used) < pictures.size() ? &pictures[static_cast<size_t>(used)].consoleImg : nullptr;
  }
  Show(doneBtn, true);
  Show(applybtn, false);
}

void SteeringTab::ClearUI() {
  for (engine::SceneObject* o : steeringList) engine().Destroy(*o);
  steeringList.clear();
}

void SteeringTab::GetSelectedIndex(int index) {
  const MainDataManager* store = MainDataManager::instance;
  if (!store || index < 0 || static_cast<size_t>(index) >= store->mainDataModel.steeringData.size()) return;
  selecetedSteeringIndex = index;
  const SteeringDataModel& entry = store->mainDataModel.steeringData[static_cast<size_t>(index)];
  if (steeringPrice) steeringPrice->text = std::to_string(entry.price);
  Show(applybtn, entry.isPurchased);
  Show(buyBtn, !entry.isPurchased);
  Show(doneBtn, false);
  if (index == store->mainDataModel.playerDataModel.steeringIndex) {
    Show(applybtn, false);
    Show(buyBtn, false);
    Show(doneBtn, true);
  }
  if (cockpitWheel) cockpitWheel->sprite = WheelPicture(index);
}

void SteeringTab::ApplySteering() {
  if (MainDataManager* store = MainDataManager::instance; store && ChooseSteering(*store, selecetedSteeringIndex))
    for (engine::SceneObject* o : steeringList)
      if (auto* b = o->GetComponent<SteeringButtonUI>()) Show(b->isApplied, b->index == selecetedSteeringIndex);
  Show(doneBtn, true);
}

void SteeringTab::PurchaseSteering() {
  const MainDataManager* store = MainDataManager::instance;
  if (!store || !PurchasePromptView::instance || selecetedSteeringIndex < 0 ||
      static_cast<size_t>(selecetedSteeringIndex) >= store->mainDataModel.steeringData.size())
    return;
  PurchasePromptView::instance->OpenPrompt(
      PurchaseLogo::AssuranceLogo,
      fmt::format("DO YOU WANNA UNLOCK THIS STEERING FOR {}?",
                  store->mainDataModel.steeringData[static_cast<size_t>(selecetedSteeringIndex)].price),
      [this] { BuySteering(); });
}

void SteeringTab::BuySteering() {
  MainDataManager* store = MainDataManager::instance;
  PurchasePromptView* prompt = PurchasePromptView::instance;
  if (!store) return;
  const PurchaseResult r = Purchase(*store, SteeringItem(store->mainDataModel, selecetedSteeringIndex));
  if (r.outcome == PurchaseOutcome::NotEnoughCoins) {
    if (prompt)
      prompt->OpenPrompt(PurchaseLogo::NotEnoughCoins,
                         fmt::format("YOU NEED {} MORE COINS TO BUY THIS STEERING", r.shortfall), nullptr);
    return;
  }
  Show(buyBtn, false);
  Show(applybtn, true);
  Show(doneBtn, false);
  if (prompt) prompt->OpenPrompt(PurchaseLogo::SuccessLogo, "YOU HAVE PURCHASED THIS STEERING SUCCESSFULLY",
                                 [prompt] { prompt->ClosePrompt(); });
  if (selecetedSteeringIndex >= 0 && static_cast<size_t>(selecetedSteeringIndex) < steeringList.size())
    if (auto* b = steeringList[static_cast<size_t>(selecetedSteeringIndex)]->GetComponent<SteeringButtonUI>()) {
      Show(b->isLocked, false);
      b->isPurchased = true;
    }
}

}  // namespace game

#include "game/menus/InstrumentalClusterTab.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/MainDataManager.h"
#include "game/data/Store.h"
#include "game/menus/PurchasePromptView.h"
#include "game/menus/ShopControls.h"
#include "game/menus/ConsoleButtonUI.h"
#include "game/menus/TabsManager.h"
#include "game/presentation/AudioManager.h"

namespace game {
namespace {

const engine::Texture* ClusterPicture(int i) {
  const MainDataManager* store = MainDataManager::instance;
  if (!store || !store->steeringConsoleData || i < 0) return nullptr;
  const auto& wheels = store->steeringConsoleData->GetInstrumentalClusters;
  return static_cast<size_t>(i) < wheels.size() ? &wheels[static_cast<size_t>(i)].consoleImg : nullptr;
}

}  // namespace

void InstrumentalClusterTab::OnEnable() { ConsoleButtonUI::GetSelectedIndex.Add(this, [this](int i) { ConsoleSelected(i); }); }
void InstrumentalClusterTab::OnDisable() { ConsoleButtonUI::GetSelectedIndex.Remove(this); }

void InstrumentalClusterTab::EnterState() {
  Show(instrumentalPanel, true);
  Show(cameraRotation, false);
  if (buttonBG) buttonBG->sprite = selected;
  SetUI(false);
  Show(lockImg, false);
  Show(busBuyBtn, false);
  GenerateConsoles();
}

void InstrumentalClusterTab::ExitState() {
  Show(instrumentalPanel, false);
  Show(cameraRotation, true);
  if (buttonBG) buttonBG->sprite = unselected;
  SetUI(true);
  if (tabsManager)
    if (const BusCustomizationData* bus = SavedBus(tabsManager->busIndex); bus && !bus->isPurchased) {
      Show(lockImg, true);
      Show(busBuyBtn, true);
    }
}

void InstrumentalClusterTab::ChangeState() {
  if (tabsManager) tabsManager->ChangeTab(this);
}

void InstrumentalClusterTab::SetUI(bool status) {
  for (engine::SceneObject* o : otherButtons) {
    Show(o, status);
    if (o) engine().log().Info("Drovan obj name " + o->name());
  }
}

void InstrumentalClusterTab::GenerateConsoles() {
  ClearUI();
  const MainDataManager* store = MainDataManager::instance;
  if (store && ClusterUI && consoleParent) {
    const auto& saved = store->mainDataModel.instrumentalClusterModels;
    const int applied = store->mainDataModel.playerDataModel.instrumentalCluster;
    for (size_t i = 0; i < saved.size(); ++i) {
      engine::SceneObject& o = engine().Instantiate(*ClusterUI, consoleParent);
      o.SetName(ClusterUI->name() + std::to_string(i));  // one name per item, for scripts
      o.transform().localScale = glm::vec3(1.0f);
      o.SetActive(true);
      if (auto* b = o.GetComponent<ConsoleButtonUI>()) {
        b->index = static_cast<int>(i);
        b->isPurchased = saved[i].isPurchased;
        Show(b->isLocked, !b->isPurchased);
        Show(b->isSelected, b->index == applied);
        Show(b->isApplied, b->index == applied);
      }
      if (engine::SceneObject* f = o.Find("face"))
        if (auto* face = f->GetComponent<engine::Image>()) face->sprite = ClusterPicture(static_cast<int>(i));
      consoleList.push_back(&o);
    }
    ArrangeItems(consoleParent);
    if (cockpitCluster) cockpitCluster->sprite = ClusterPicture(applied);
  }
  if (cockpitWheel && store && store->steeringConsoleData) {
    const auto& pictures = store->steeringConsoleData->GetSteeringData;
    const int used = store->mainDataModel.playerDataModel.steeringIndex;
    cockpitWheel->sprite =
        used >= 0 && static_cast<size_t>(used) < pictures.size() ? &pictures[static_cast<size_t>(used)].steeringimg : nullptr;
  }
  Show(doneBtn, true);
  Show(applyBtn, false);
}

void InstrumentalClusterTab::ClearUI() {
  for (engine::SceneObject* o : consoleList) engine().Destroy(*o);
  consoleList.clear();
}

void InstrumentalClusterTab::ConsoleSelected(int index) {
  const MainDataManager* store = MainDataManager::instance;
  if (!store || index < 0 || static_cast<size_t>(index) >= store->mainDataModel.instrumentalClusterModels.size()) return;
  selectedConsoleIndex = index;
  const InstrumentalClusterModel& entry = store->mainDataModel.instrumentalClusterModels[static_cast<size_t>(index)];
  if (consolePrice) consolePrice->text = std::to_string(entry.price);
  Show(applyBtn, entry.isPurchased);
  Show(buyBtn, !entry.isPurchased);
  Show(doneBtn, false);
  if (index == store->mainDataModel.playerDataModel.instrumentalCluster) {
    Show(applyBtn, false);
    Show(buyBtn, false);
    Show(doneBtn, true);
  }
  if (cockpitCluster) cockpitCluster->sprite = ClusterPicture(index);
  if (AudioManager::Instance) AudioManager::Instance->Play2Dsound("ButtonClick");
}

void InstrumentalClusterTab::ApplySteering() {
  if (MainDataManager* store = MainDataManager::instance; store && ChooseCluster(*store, selectedConsoleIndex))
    for (engine::SceneObject* o : consoleList)
      if (auto* b = o->GetComponent<ConsoleButtonUI>()) Show(b->isApplied, b->index == selectedConsoleIndex);
  Show(doneBtn, true);
  ClickFeedback(engine());
}

void InstrumentalClusterTab::PurchaseSteering() {
  const MainDataManager* store = MainDataManager::instance;
  if (!store || !PurchasePromptView::instance || selectedConsoleIndex < 0 ||
      static_cast<size_t>(selectedConsoleIndex) >= store->mainDataModel.instrumentalClusterModels.size())
    return;
  PurchasePromptView::instance->OpenPrompt(
      PurchaseLogo::AssuranceLogo,
      fmt::format("DO YOU WANNA UNLOCK THIS INSTRUMENTAL CLUSTER FOR {}",
                  store->mainDataModel.instrumentalClusterModels[static_cast<size_t>(selectedConsoleIndex)].price),
      [this] { BuySteering(); });
}

void InstrumentalClusterTab::BuySteering() {
  MainDataManager* store = MainDataManager::instance;
  PurchasePromptView* prompt = PurchasePromptView::instance;
  if (!store) return;
  const PurchaseResult r = Purchase(*store, ClusterItem(store->mainDataModel, selectedConsoleIndex));
  if (r.outcome == PurchaseOutcome::NotEnoughCoins) {
    if (prompt)
      prompt->OpenPrompt(PurchaseLogo::NotEnoughCoins,
                         fmt::format("YOU NEED {} MORE COINS TO BUY THIS INSTRUMENTAL CLUSTER", r.shortfall), nullptr);
    return;
  }
  Show(buyBtn, false);
  Show(applyBtn, true);
  Show(doneBtn, false);
  if (prompt) prompt->OpenPrompt(PurchaseLogo::SuccessLogo, "YOU HAVE PURCHASED THIS INSTRUMENTAL CLUSTER SUCCESSFULLY",
                                 [prompt] { prompt->ClosePrompt(); });
  if (selectedConsoleIndex >= 0 && static_cast<size_t>(selectedConsoleIndex) < consoleList.size())
    if (auto* b = consoleList[static_cast<size_t>(selectedConsoleIndex)]->GetComponent<ConsoleButtonUI>()) {
      Show(b->isLocked, false);
      b->isPurchased = true;
    }
}

}  // namespace game

// The bus selection screen.
#include "game/menus/BusSelectionView.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/services/Haptics.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/data/BusDataContainer.h"
#include "game/data/FreshSave.h"
#include "game/data/MainDataManager.h"
#include "game/data/SelectedBus.h"
#include "game/data/Store.h"
#include "game/host/NativeCallManager.h"
#include "game/menus/CoinCountUp.h"
#include "game/menus/PurchasePromptView.h"
#include "game/menus/UIViewModel.h"
#include "game/menus/busSelectionUI.h"
#include "game/menus/customSliderScript.h"
#include "game/presentation/AudioManager.h"

namespace game {
namespace {

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

void Show(engine::SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}

// Scales a quality to a bar of 0 to 100: 30 out of 40 gives 75. A maximum of 0 gives an empty bar
// instead of a division by zero.
void Percent(engine::Slider* bar, float value, float max) {
  if (bar) bar->SetValue(max != 0 ? value / max * 100.0f : 0.0f);
}

void DestroyChildren(engine::Engine& e, engine::SceneObject* parent) {
  if (!parent) return;
  // The child list is copied first, because destroying a child may change the list being walked.
  for (engine::Transform* child : std::vector<engine::Transform*>(parent->transform().children()))
    e.Destroy(child->object());
}

}  // namespace

// Both handlers capture this view and are keyed by it, so OnDisable has to remove the same two.
void BusSelectionView::OnEnable() {
  busSelectionUI::SelectedBusIndex.Add(this, [this](int pass) { setIndex(pass); });
  MainDataManager::UpdateCoinBalance.Add(this, [this](int coins) { GetCoinBalance(coins); });
}

void BusSelectionView::OnDisable() {
  busSelectionUI::SelectedBusIndex.Remove(this);
  MainDataManager::UpdateCoinBalance.Remove(this);
}

void BusSelectionView::EnterState() {
  object().SetActive(true);
  Show(busSpawnpoint, true);
  DestroyChildren(engine(), busSpawnpoint);  // the model of an earlier visit
  // The order matters: the cards are made from the templates, and the arrows at the end depend on
  // how many cards there are.
  LoadTemplates();
  CreateUIList();
  if (MainDataManager::instance) ShowCoins(coinsValue, MainDataManager::instance->mainDataModel.playerDataModel.coins, false);
  VisibilityNextBusBtn();
}

void BusSelectionView::ExitState() {
  // The cards go away with the screen, and the next EnterState builds them again.
  ClearUIList();
  Close();
}

void BusSelectionView::Close() { object().SetActive(false); }

// Sorted with the fresh save's own sort, so position i matches saved record i.
void BusSelectionView::LoadTemplates() {
  const std::vector<const engine::Template*> all = engine().resources().LoadAll("Buses");
  std::vector<const BusDataContainer*> entries;
  for (const engine::Template* t : all) {
    if (const auto* data = t->Catalog<BusDataContainer>())
      entries.push_back(data);
    else
      engine().log().Warning("Drovan bus template " + t->name() + " has no catalog entry; left out");
  }
  SortByBusIndex(entries);
  // The list is emptied first, so a second visit does not add the same buses again.
  busprefabs.clear();
  // The sort ran on the catalog entries alone, so each entry is matched back to its template by
  // address.
  for (const BusDataContainer* data : entries)
    for (const engine::Template* t : all)
      if (t->Catalog<BusDataContainer>() == data) busprefabs.push_back(t);
}

void BusSelectionView::CreateUIList() {
  if (!uiPrefab || !contentHolder) return;
  for (size_t i = 0; i < busprefabs.size(); ++i) {
    engine::SceneObject& card = engine().Instantiate(*uiPrefab, contentHolder);
    card.transform().localScale = glm::vec3(1.0f);
    card.SetActive(true);
    auto* ui = card.GetComponent<busSelectionUI>();
    if (!ui) {
      engine().log().Warning("Drovan bus card template has no busSelectionUI");
      // A card without the component still takes its place, so position i in uiBuses keeps
      // matching busprefabs and the saved records.
      uiBuses.push_back(&card);
      continue;
    }
    const BusDataContainer* data = busprefabs[i]->Catalog<BusDataContainer>();
    // The sprite points into the catalog entry and is not a copy, so the entry has to outlive the
    // card.
    if (ui->m_TargetImage) ui->m_TargetImage->sprite = &data->uIImage;
    ui->busData = data;
    ui->m_BusPrefab = busprefabs[i];
    ui->index = static_cast<int>(i);
    // The click happens before this card is added to uiBuses. Whatever counts cards at this moment
    // sees too few: for the third of five, only two. EnterState sets the arrows again once the
    // list is complete.
    if (selectedBus && static_cast<int>(i) == selectedBus->selectedIndex) ui->UIOnClick();
    uiBuses.push_back(&card);
  }
}

void BusSelectionView::ClearUIList() {
  // The pointers are dropped before the cards are destroyed, so uiBuses does not hold dead
  // objects.
  uiBuses.clear();
  DestroyChildren(engine(), contentHolder);
}

void BusSelectionView::NextBus() {
  // The size becomes an int before 1 is taken off, so an empty list gives -1 and the step is
  // refused; in unsigned arithmetic it would wrap to a huge number.
  if (currentbus < static_cast<int>(uiBuses.size()) - 1) {
    ++currentbus;
    // The card is clicked as if the player had tapped it, so the arrows and a tap share one
    // selection path.
    if (auto* ui = uiBuses[static_cast<size_t>(currentbus)]->GetComponent<busSelectionUI>()) ui->UIOnClick();
  }
  VisibilityNextBusBtn();
  CheckBusLock(currentbus);
  Feedback();
}

void BusSelectionView::PreviousBus() {
  // The step stops at 0 and does not wrap round to the last bus; the refresh and the feedback
  // below run even when nothing moved.
  if (currentbus > 0) {
    --currentbus;
    if (auto* ui = uiBuses[static_cast<size_t>(currentbus)]->GetComponent<busSelectionUI>()) ui->UIOnClick();
  }
  VisibilityNextBusBtn();
  CheckBusLock(currentbus);
  Feedback();
}

// With a single bus the next arrow still shows; pressing it does nothing.
void BusSelectionView::VisibilityNextBusBtn() {
  // With three cards, index 0 shows only the next arrow, index 1 shows both and index 2 only the
  // previous one.
  Show(nxtbusBtn, currentbus < static_cast<int>(uiBuses.size()) - 1 || currentbus == 0);
  Show(prebusBtn, currentbus > 0);
}

// Redraws what depends on the saved record: the buttons, lock, price and bars. An index without a
// record returns early and leaves the earlier display standing.
void BusSelectionView::CheckBusLock(int index) {
  const BusCustomizationData* bus = Record(index);
  if (!bus) return;
  // Going on and buying exclude each other: an owned bus shows the next button, any other the
  // purchase button and the lock.
  Show(nextBtn, bus->isPurchased);
  Show(PurchaseBtn, !bus->isPurchased);
  Show(busLock, !bus->isPurchased);
  // An owned bus has no price: nothing of the bus viewed before (or of its own) stays shown.
  if (purchasePrice) {
    purchasePrice->text = bus->isPurchased ? std::string() : std::to_string(bus->price);
    Show(&purchasePrice->object(), !bus->isPurchased);
  }
  Percent(accSlider, bus->acceleration, bus->maxAcceleration);
  Percent(stabilitySlider, bus->stability, bus->maxStability);
  Percent(comfortSlider, bus->comfort, bus->maxComfort);
  Percent(brakeSlider, bus->brake, bus->maxBrake);
  if (healthSlider) {
    // The maximum is set first, so ValueChange already finds this bus's limit and not that of the
    // bus viewed before.
    healthSlider->m_SliderMaxValue = bus->maxBusHealth;
    healthSlider->ValueChange(static_cast<float>(bus->busHealth));
  }
}

void BusSelectionView::setIndex(int pass) {
  // The viewed bus follows the selection whether it is owned or not; only the saved choice below
  // depends on ownership.
  currentbus = pass;
  VisibilityNextBusBtn();
  CheckBusLock(currentbus);
  // Only an owned bus may become the one the dashboard shows.
  if (const BusCustomizationData* bus = Record(pass); bus && bus->isPurchased) {
    // Record returns null without a store, so the instance needs no second check here.
    MainDataManager::instance->mainDataModel.playerDataModel.lastSelcetedBus = pass;
    MainDataManager::instance->SaveData(MainDataManager::instance->mainDataModel);
  }
  engine().log().Info(fmt::format("Drovan BusIndex {}", currentbus));
}

void BusSelectionView::OpenPurchasePrompt() {
  // This only asks. The price shown is read now, while PurchaseBus takes the bus from currentbus
  // when the player confirms.
  if (const BusCustomizationData* bus = Record(currentbus); bus && PurchasePromptView::instance)
    PurchasePromptView::instance->OpenPrompt(PurchaseLogo::AssuranceLogo,
                                             fmt::format("WOULD YOU LIKE TO PURCHASE THIS BUS FOR {} COINS", bus->price),
                                             [this] { PurchaseBus(); });
  Feedback();
}

namespace {
// A player short of coins is told where coins come from.
constexpr const char* kHowToEarn = "EARN COINS BY DRIVING RIDES: PARK IN THE BAY ON TIME AND KEEP TO THE SIGNALS.";
}  // namespace

void BusSelectionView::PurchaseBus() {
  // Record also checks the range of currentbus, so BusItem is given an index that has a saved
  // record.
  if (MainDataManager* store = MainDataManager::instance; store && Record(currentbus)) {
    PurchasePromptView* prompt = PurchasePromptView::instance;
    const PurchaseResult r = Purchase(*store, BusItem(store->mainDataModel, currentbus));
    if (r.outcome == PurchaseOutcome::NotEnoughCoins) {
      // The prompt is optional: without one the purchase still takes place and only the message is
      // left out.
      if (prompt)
        prompt->OpenPrompt(PurchaseLogo::NotEnoughCoins,
                           fmt::format("YOU NEED {} MORE COINS TO BUY THIS BUS. {}", r.shortfall, kHowToEarn),
                           nullptr);
    } else {
      if (prompt) {
        if (r.paid())
          prompt->OpenPrompt(PurchaseLogo::SuccessLogo, "CONGRATS!! YOU HAVE UNLOCKED NEW BUS SUCCESSFULLY",
                             [prompt] { prompt->ClosePrompt(); });
        else
          prompt->ClosePrompt();  // already owned: a second tap on the question
      }
      // The refresh follows the purchase, so the lock and price give way to the next button. After
      // a shortage nothing has changed and it is not needed.
      CheckBusLock(currentbus);
    }
  }
  Feedback();
}

void BusSelectionView::NextPagebutton() {
  if (const BusCustomizationData* bus = Record(currentbus)) {
    // The values are cast before dividing, so 30 out of 120 gives 25 and no fraction is cut off. A
    // maximum of 0 counts as no health at all.
    const float health = bus->maxBusHealth != 0
                             ? static_cast<float>(bus->busHealth) / static_cast<float>(bus->maxBusHealth) * 100.0f
                             : 0.0f;
    // Seven significant digits, so 30 % reads as 30 and not as its float noise.
    engine().log().Info(
        fmt::format("Drovan Bus Health {:.7g} Health {} max {}", health, bus->busHealth, bus->maxBusHealth));
    // A bus exactly at the limit may go on; only one below it leads to the repair question.
    if (health < minHealthNeed) {
      if (PurchasePromptView::instance)
        PurchasePromptView::instance->OpenPrompt(
            PurchaseLogo::AssuranceLogo,
            "SELECTED BUS CONDITION IS TOO BAD SO PLEASE REPAIR THIS BUS OR CHOOSE ANY OTHER BUS",
            [this] { OpenGarage(); }, "REPAIR", "CANCEL");
    } else {
      // The choice is stored before the screen changes, so the city selection already finds the
      // new index.
      if (selectedBus) selectedBus->selectedIndex = currentbus;
      if (UIViewModel::instance) UIViewModel::instance->CitySelection();
    }
  }
  Feedback();
  // These calls go out on every press, also when the bus was turned back for its condition or has
  // no record.
  if (auto* host = NativeCallManager::instance) {
    host->NavigationFullAds(pageID);
    host->NavigationAds(pageID, false);
    host->SendAnalytics("BUS_SELECTION_NEXT_CLICK");
  }
}

void BusSelectionView::OpenGarage() {
  engine().log().Info("Drovan Repair");
  // The repair request and the bus are written before Garage is called, so they are in place when
  // that screen opens.
  if (selectedBus) {
    selectedBus->isRepair = true;
    selectedBus->selectedIndex = currentbus;
    engine().log().Info(
        fmt::format("Drovan Repair page {} {}", TrueFalse(selectedBus->isRepair), selectedBus->selectedIndex));
  }
  if (UIViewModel::instance) UIViewModel::instance->Garage();
  // The repair button of the prompt leads here, and the prompt is closed by this call once the
  // garage has been requested.
  if (PurchasePromptView::instance) PurchasePromptView::instance->ClosePrompt();
  if (auto* host = NativeCallManager::instance) {
    host->NavigationAds(pageID, false);
    host->SendAnalytics("BUS_SELECTION_HEALTH_CLICK");
  }
}

// Straight into the ride scene at the end of this frame, without the loading overlay.
void BusSelectionView::SceneSwitch() { engine().scenes().LoadScene("GamePlay"); }

void BusSelectionView::GetCoinBalance(int coins) {
  ShowCoins(coinsValue, coins);
}

void BusSelectionView::TestHealth() {
  if (BusCustomizationData* bus = Record(currentbus)) {
    // The record is the store's own and not a copy, so the zero lands in the real save and is
    // written out at once.
    bus->busHealth = 0;
    MainDataManager::instance->SaveData(MainDataManager::instance->mainDataModel);
  }
}

// Saved record index, or null (with a warning) when there is no store or no such record.
BusCustomizationData* BusSelectionView::Record(int index) {
  if (!MainDataManager::instance) return nullptr;
  auto& records = MainDataManager::instance->mainDataModel.busCustomizationData;
  if (index < 0 || static_cast<size_t>(index) >= records.size()) {
    engine().log().Warning(fmt::format("Drovan bus {} has no saved record", index));
    return nullptr;
  }
  // The pointer reaches into the store's vector: writing through it changes the save model, and it
  // must not be kept across anything that resizes or replaces the list.
  return &records[static_cast<size_t>(index)];
}

void BusSelectionView::Feedback() {
  // Without an audio manager the click stays silent, but the haptic pulse is still given.
  if (AudioManager::Instance) AudioManager::Instance->Play2Dsound("ButtonClick");
  engine().haptics().Pulse(engine::HapticStrength::Medium);
}

}  // namespace game

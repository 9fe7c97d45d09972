// The steps the two cockpit shops (steering wheels and clusters) take alike. Each tab hands
// in its own fields, named as that shop names them; opening and closing the tab, building
// its row, the buttons for a clicked item and the end of a purchase are the same for both.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Image;
class Label;
class SceneObject;
class Template;
struct Texture;
}  // namespace engine

namespace game {

class TabsManager;
struct PurchaseResult;

struct CockpitShopParts {
  engine::SceneObject* panel = nullptr;
  engine::SceneObject* cameraRotation = nullptr;
  engine::SceneObject* lockImg = nullptr;    // the garage's bus lock badge
  engine::SceneObject* busBuyBtn = nullptr;  // the garage's bus buy button
  engine::SceneObject* apply = nullptr;
  engine::SceneObject* buy = nullptr;
  engine::SceneObject* done = nullptr;
  engine::Label* price = nullptr;
  engine::Image* buttonBG = nullptr;
  const engine::Texture* selected = nullptr;
  const engine::Texture* unselected = nullptr;
  TabsManager* tabsManager = nullptr;
};

// The tab opens over the stage: the garage's other controls (setUI), the bus's lock badge and
// buy button and the stage rotation give way.
void OpenCockpitShop(const CockpitShopParts& parts, const std::function<void(bool)>& setUI);
// And gives the stage back; the badge and buy button only for a bus not owned.
void CloseCockpitShop(const CockpitShopParts& parts, const std::function<void(bool)>& setUI);
// One button per saved item under the parent: named "<template>i", locked unless bought,
// highlighted and marked in use for the applied one, with its catalog picture on "face".
std::vector<engine::SceneObject*> BuildCockpitRow(engine::Engine& engine, const engine::Template& item,
                                                  engine::SceneObject* parent, const std::vector<bool>& bought,
                                                  int applied, const std::function<const engine::Texture*(int)>& picture);
// The buttons for a clicked item: apply when bought, buy when not, only done for the one in use.
void ShowCockpitItem(const CockpitShopParts& parts, int price, bool bought, bool applied);
// The end of a purchase of `item` ("STEERING"): the shortfall, or the notice, apply offered
// and the lock taken off the item's button.
void FinishCockpitPurchase(const CockpitShopParts& parts, const PurchaseResult& result, const std::string& item,
                           const std::vector<engine::SceneObject*>& row, int index);

// The catalog pictures of a steering wheel and of a cluster, or null.
const engine::Texture* CockpitWheelPicture(int index);
const engine::Texture* CockpitClusterPicture(int index);

}  // namespace game

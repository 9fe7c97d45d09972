// The player-name page.
#include "game/menus/LoginNamePage.h"

#include <cstdint>

#include "engine/core/SceneObject.h"
#include "engine/ui/TextInput.h"
#include "game/data/MainDataManager.h"

namespace game {
namespace {

// Unicode White_Space code points.
bool IsSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The code point starting at text[i]; i moves past it. A broken sequence counts as one non-space byte.
char32_t NextCodePoint(const std::string& text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  // The lead byte's top bits give the sequence length: 0xC2 >> 5 is 0x6, so two bytes. Length 0
  // marks a byte that cannot start a sequence.
  const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > text.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the lead's payload bits, 0x1F for two bytes and 0x0F for three. The bytes C2 A0
  // give 0x02, then (0x02 << 6) | 0x20 = 0xA0, a no-break space.
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) {
      // Moves one byte only, so the byte that broke the sequence is read again as a possible lead.
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (next & 0x3F);
  }
  i += length;
  return c;
}

}  // namespace

bool IsBlankName(const std::string& text) {
  // The loop has no step of its own: NextCodePoint moves i by at least one byte, which also
  // guarantees the end.
  for (std::size_t i = 0; i < text.size();)
    if (!IsSpace(NextCodePoint(text, i))) return false;
  return true;
}

// Refilling on enable drops text left unsaved from an earlier visit.
void LoginNamePage::OnEnable() { ShowSavedName(); }

void LoginNamePage::SaveName() {
  if (playerInput && !IsBlankName(playerInput->text()) && MainDataManager::instance) {
    MainDataManager& store = *MainDataManager::instance;
    // Kept as typed: the player may want the spaces.
    store.mainDataModel.playerDataModel.playerName = playerInput->text();
    store.SaveData(store.mainDataModel);
    // Raised after the record holds the new name, so a listener reading it there gets the new one.
    PlayerNameUpdate.Raise();
  }
  object().SetActive(false);
}

void LoginNamePage::Cancel() {
  ShowSavedName();
  object().SetActive(false);
}

void LoginNamePage::ShowSavedName() {
  if (playerInput && MainDataManager::instance)
    playerInput->SetText(MainDataManager::instance->mainDataModel.playerDataModel.playerName);
}

}  // namespace game

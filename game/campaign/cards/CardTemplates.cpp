/*
 * Gathers the template registration of twelve card, chest and store classes into one call, with
 * each class keeping its own paths and builders.
 */
#include "game/campaign/cards/CardTemplates.h"

#include "game/campaign/cards/CardUI.h"
#include "game/campaign/cards/CardsMixAnimation.h"
#include "game/campaign/cards/ChestController.h"
#include "game/campaign/cards/ChestUI.h"
#include "game/campaign/cards/UIInventoryMenu.h"
#include "game/campaign/cards/UIStoreChests.h"
#include "game/campaign/cards/UIStoreHeroes.h"
#include "game/campaign/cards/UIStoreMenu.h"
#include "game/campaign/cards/UIStoreMercenaries.h"
#include "game/campaign/cards/UIWindowStoreChest.h"
#include "game/campaign/cards/UIWindowStoreHero.h"
#include "game/campaign/cards/UIWindowStoreMercenary.h"

namespace game {

// A new class with templates has to be added here or registered elsewhere before its paths are
// instantiated. CardMiniUI is not in this list, so its RegisterTemplates needs a caller of its
// own.
void RegisterCardTemplates() {
    CardUI::RegisterTemplates();
    UIInventoryMenu::RegisterTemplates();
    CardsMixAnimation::RegisterTemplates();
    ChestController::RegisterTemplates();
    ChestUI::RegisterTemplates();
    UIStoreMenu::RegisterTemplates();
    UIStoreChests::RegisterTemplates();
    UIStoreHeroes::RegisterTemplates();
    UIStoreMercenaries::RegisterTemplates();
    UIWindowStoreChest::RegisterTemplates();
    UIWindowStoreHero::RegisterTemplates();
    UIWindowStoreMercenary::RegisterTemplates();
}

}  // namespace game

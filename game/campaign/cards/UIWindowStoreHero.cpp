/*
 * Shows a hero's price, portrait, first-level statistics and description, and on OK either buys
 * the hero through the store or turns to the gem panel. Initialize draws on the price table, the
 * store's heroes data and a description table, which each have their own length, so each block
 * checks the index against its own source and a missing entry in one does not stop the others.
 * ButtonOk closes the window before it compares gems with the price, and a purchase ends with a
 * request to autosave.
 */
#include "game/campaign/cards/UIWindowStoreHero.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/text/Format.h"
#include "engine/text/Translations.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/CardArt.h"
#include "game/campaign/cards/UIStoreHeroes.h"
#include "game/campaign/cards/UIStoreMenu.h"
#include "game/data/ConfigHeroesData.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/SfxUI.h"
#include "game/services/ZandoltEngine.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

// Indexed by hero. Initialize also compares these terms with the hero's own description key, so
// they must match that key exactly; a hero past the fourth keeps the text the template made.
constexpr std::array<const char*, 4> kDescriptions{
    "HEROES/hero_description_romancommander", "HEROES/hero_description_gladiator",
    "HEROES/hero_description_arcani", "HEROES/hero_description_barbariancommander"};
constexpr const char* kNumberFormat = "###,###,##0";

// Makes one row and returns only the value, as the label does not change afterwards. The label
// starts at 290 and is 150 wide, so it ends at 440, where the value begins. Callers step y by 40
// for rows 36 high, which leaves 4 between them.
engine::Text& Stat(engine::GameObject& panel, const std::string& name, const std::string& term, float y) {
    engine::Text& label = UIWindowKit::Body(panel, name + "Label", {0, 0}, {0, 0}, term);
    label.rectTransform().Place({0, 1}, {290, y}, {150, 36});
    label.SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::Text& value = UIWindowKit::Body(panel, name, {0, 0}, {0, 0});
    value.rectTransform().Place({0, 1}, {440, y}, {140, 36});
    value.SetAlignment(engine::TextAnchor::MiddleRight);
    value.SetBold(true);
    return value;
}

void BuildBuyHero(engine::GameObject& root) {
    auto* window = root.AddComponent<UIWindowStoreHero>();
    engine::RectTransform& panel = UIWindowStoreBase::BuildFrame(root, *window, {640, 500});
    // The loop follows the price table, so a newly priced hero gets a colour without a change
    // here.
    for (int h = 0; h < static_cast<int>(ConfigPrefsController::storePriceHero.size()); ++h)
        window->spriteHero.push_back(UIStoreHeroes::HeroLook(h));
    window->textStatsHp = &Stat(panel.gameObject(), "TextStatsHp", "STORE/stat_hp", -110);
    window->textStatsAttack = &Stat(panel.gameObject(), "TextStatsAttack", "STORE/stat_attack", -150);
    window->textStatsDefence = &Stat(panel.gameObject(), "TextStatsDefence", "STORE/stat_defence", -190);
    engine::Text& description =
        UIWindowKit::Body(panel.gameObject(), "TextHeroDescription", {30, 100}, {30, 310});
    description.SetFontSize(20);
    window->textHeroDescription = &description;
}

}  // namespace

void UIWindowStoreHero::RegisterTemplates() {
    engine::Resources::RegisterTemplate(PATH, BuildBuyHero);
}

engine::Ref<UIWindowStoreHero> UIWindowStoreHero::Create(engine::Ref<UIStoreMenu> store,
                                                         engine::Ref<SfxUIController> sfx, int index) {
    engine::Ref<UIWindowStoreHero> window = InstantiateWindow<UIWindowStoreHero>(PATH, "UIWindowStoreHero");
    if (window) window->Initialize(store, sfx, index);
    return window;
}

void UIWindowStoreHero::Initialize(engine::Ref<UIStoreMenu> store, engine::Ref<SfxUIController> sfx,
                                   int index) {
    heroIndex = index;
    const auto& prices = ConfigPrefsController::storePriceHero;
    if (index >= 0 && index < static_cast<int>(prices.size())) {
        const auto h = static_cast<size_t>(index);
        // A price of 0 or less reads as the translated "BANK/free"; a price such as 1500 is
        // written with grouped thousands, "1,500".
        if (textPrice)
            textPrice->SetText(prices[h] <= 0 ? engine::Translations::Get("BANK/free")
                                              : engine::FormatNumber(prices[h], kNumberFormat));
        if (image) {
            // HeroeType runs one ahead of the index used here: index 0 becomes value 1.
            image->SetSprite(art::HeroPortrait(static_cast<HeroeType>(index + 1)));
            image->SetColor(engine::Color::white());
            image->SetPreserveAspect(true);
        }
    }
    // The term is built from the number, so no table limits it: index 2 asks for
    // "MAP/invasion_unit_hero2".
    if (textTitle)
        textTitle->SetText(engine::Translations::Get("MAP/invasion_unit_hero" + std::to_string(index)));
    // Reads the parameter because the uiStoreMenu member is not set until Open runs at the end.
    const UIStoreMenu* menu = store.get();
    if (menu && menu->configHeroesData && index >= 0 &&
        index < static_cast<int>(menu->configHeroesData->heroes.size())) {
        // An entry in the list can itself be null, in which case the statistics keep their text.
        if (const HeroUnitData* hero = menu->configHeroesData->heroes[static_cast<size_t>(index)].get()) {
            if (textStatsHp)
                textStatsHp->SetText(engine::FormatNumber(hero->GetHeroHealth(1), kNumberFormat));
            // An archer hero fights with his bow: his sword arm would undersell him.
            const float attack = hero->rangedHero ? hero->GetHeroRangedAttack(1) : hero->GetHeroAttack(1);
            if (textStatsAttack) textStatsAttack->SetText(engine::FormatNumber(attack, kNumberFormat));
            if (textStatsDefence)
                textStatsDefence->SetText(engine::FormatNumber(hero->GetHeroDefence(1), kNumberFormat));
        }
    }
    if (textHeroDescription && index >= 0 && index < static_cast<int>(kDescriptions.size())) {
        // The hero's own description inserts its power values into the same text.
        HeroUnitData* hero =
            menu && menu->configHeroesData && index < static_cast<int>(menu->configHeroesData->heroes.size())
                ? menu->configHeroesData->heroes[static_cast<size_t>(index)].get()
                : nullptr;
        const std::string term = kDescriptions[static_cast<size_t>(index)];
        // The hero's own text is taken only when its key equals the table's term. If hero 1
        // carries another key, the window shows the translation of
        // "HEROES/hero_description_gladiator" instead.
        textHeroDescription->SetText(hero && hero->keyHeroPowerDescription == term
                                         ? hero->powerDescription()
                                         : engine::Translations::Get(term));
    }
    Open(store, sfx);
}

void UIWindowStoreHero::ButtonOk() {
    if (closed()) return;
    auto host = ZandoltInjector::the().InjectInstance<ZandoltEngine>();
    // Cleared ahead of the gem check, so OK on the tutorial hero ends the unlocking state even
    // when the gems fall short.
    if (heroIndex == UIStoreHeroes::kTutorialHero) UIStoreHeroes::IsUnlockingTutorial = false;
    CloseOwnLayer(true);
    const auto& prices = ConfigPrefsController::storePriceHero;
    // A hero without an entry in the price table counts as costing 0.
    const int price = heroIndex >= 0 && heroIndex < static_cast<int>(prices.size())
                          ? prices[static_cast<size_t>(heroIndex)]
                          : 0;
    UIStoreMenu* store = uiStoreMenu.get();
    // Gems equal to the price are enough: at 300, a player with 299 is sent to the gem panel and
    // one with 300 buys. The buying sound comes after this check, so it is not heard on the way to
    // the gem panel.
    if (PlayerPrefsController::playerGems() < price) {
        if (store) store->ButtonPanel(static_cast<int>(UIStoreMenu::WindowPanel::Crystals));
        return;
    }
    PlaySound(static_cast<int>(SfxUI::ClickBuy));
    if (store) store->BuyHero(heroIndex);
    // Comes after BuyHero so that the save can take in the purchase; without a host the step is
    // skipped.
    if (host) host->AutoSave();
}

}  // namespace game

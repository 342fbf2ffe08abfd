/*
 * Builds the store's mercenaries tab in code and keeps each slot in one of three states: owned, on
 * offer or locked. The builder files the parts of each slot in arrays that share one index, and
 * the same index reads the price, the requirement and the owned flag from the config and player
 * data. Initialize hands over the store and the sound player, then runs UpdatePanel, which works
 * out every slot's look afresh from the player data. A click goes to ButtonBuyMercenary, which
 * checks the state again and opens either the gem panel or the purchase window, so the tab itself
 * spends nothing.
 */
#include "game/campaign/cards/UIStoreMercenaries.h"

#include <string>

#include "engine/resources/Resources.h"
#include "engine/text/Format.h"
#include "engine/text/Translations.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/art/CardArt.h"
#include "game/campaign/cards/UIStoreMenu.h"
#include "game/campaign/cards/UIWindowStoreMercenary.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/services/SfxUI.h"
#include "game/services/SfxUIController.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

using Config = ConfigPrefsController;
using Player = PlayerPrefsController;

constexpr engine::Color kSlot = engine::Color::FromBytes(226, 210, 176);
constexpr engine::Color kOwned = engine::Color::FromBytes(60, 130, 70);

// The component is added before the slots so that each part can be filed in its arrays as soon as
// it is made. Names and the owned label get their text here once; the price and requirement texts
// are left for UpdatePanel to fill.
void BuildMercenaries(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>()->Stretch();
    auto* panel = root.AddComponent<UIStoreMercenaries>();
    for (int m = 0; m < UIStoreMercenaries::kMercenaries; ++m) {
        const auto i = static_cast<size_t>(m);
        // Columns are 174 apart, which leaves a gap of 14 between slots 160 wide. Slot 7 has m % 5
        // = 2, so x = -348 + 348 = 0, and as 7 is not below 5 it goes to the lower row at y =
        // -130. Slots 5 to 8 fill four of the five columns there.
        const float x = -348.0f + 174.0f * static_cast<float>(m % 5);
        const float y = m < 5 ? 120.0f : -130.0f;
        engine::Button& slot = engine::UiFactory::CreateButton(root, "Mercenary" + std::to_string(m));
        engine::RectTransform::Of(slot.gameObject()).Place({0.5f, 0.5f}, {x, y}, {160, 236});
        slot.gameObject().GetComponent<engine::Image>()->SetColor(kSlot);
        engine::Image& card =
            engine::UiFactory::CreateImage(slot.gameObject(), "ImageMercenaryCard", engine::Color::white());
        card.SetSprite(art::MercenaryPortrait(static_cast<ArmyMercenaryType>(m)));
        card.SetPreserveAspect(true);
        card.rectTransform().Place({0.5f, 1}, {0, -14}, {110, 96});
        // The picture lies over the button, so it leaves pointer hits to the slot.
        card.SetRaycastTarget(false);
        panel->imageMercenaryCard[i] = &card;
        engine::Text& title = UIWindowKit::Body(slot.gameObject(), "MercenaryTitle", {6, 86}, {6, 116});
        title.SetFontSize(18);
        title.SetText(Config::GetMercenaryName(
            m, [](const std::string& term) { return engine::Translations::Get(term); }));
        panel->mercenaryTitle[i] = &title.gameObject();
        // An empty rect that holds the price: UpdatePanel switches this object on and off and
        // writes the text through its own reference.
        engine::RectTransform& hide = engine::UiFactory::CreateRect(slot.gameObject(), "UnlockedHide");
        hide.Stretch();
        engine::Text& price = UIWindowKit::Body(hide.gameObject(), "TextPrice", {6, 10}, {6, 176});
        price.SetBold(true);
        panel->textPriceMercenary[i] = &price;
        panel->mercenaryUnlockedHide[i] = &hide.gameObject();
        // The owned label uses the same offsets as the price, so the two must not be shown
        // together; UpdatePanel keeps them apart.
        engine::Text& owned =
            UIWindowKit::Body(slot.gameObject(), "UnlockedShow", {6, 10}, {6, 176}, "STORE/owned");
        owned.SetColor(kOwned);
        owned.SetBold(true);
        panel->mercenaryUnlockedShow[i] = &owned.gameObject();
        engine::Text& requirement =
            UIWindowKit::Body(slot.gameObject(), "TextRequirement", {6, 40}, {6, 118});
        requirement.SetFontSize(18);
        panel->textRequirementMercenary[i] = &requirement;
        // The handler tests its Ref on every click, so it does nothing once the panel is gone. The
        // index is captured by value, which gives each slot its own number.
        slot.onClick.AddListener(engine::Callback<>::Lambda(
            [p = engine::Ref<UIStoreMercenaries>(panel), m] {
                if (UIStoreMercenaries* mercenaries = p.get()) mercenaries->ButtonBuyMercenary(m);
            },
            panel));
    }
}

// Skips a reference that resolves to null, so a slot that lacks one part still has its others
// updated.
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->SetActive(on);
}

}  // namespace

engine::Color UIStoreMercenaries::MercenaryLook(int mercenaryIndex) {
    static constexpr std::array<engine::Color, kMercenaries> kLooks{
        engine::Color::FromBytes(150, 80, 50),  engine::Color::FromBytes(90, 110, 60),
        engine::Color::FromBytes(70, 90, 130),  engine::Color::FromBytes(130, 60, 90),
        engine::Color::FromBytes(160, 120, 50), engine::Color::FromBytes(60, 120, 120),
        engine::Color::FromBytes(110, 70, 140), engine::Color::FromBytes(170, 60, 40),
        engine::Color::FromBytes(200, 160, 60)};
    // White is the neutral answer for an index outside 0 to 8, which must not reach the table.
    if (mercenaryIndex < 0 || mercenaryIndex >= kMercenaries) return engine::Color::white();
    return kLooks[static_cast<size_t>(mercenaryIndex)];
}

void UIStoreMercenaries::RegisterTemplates() {
    engine::Resources::RegisterTemplate(UIStoreMenu::PANEL_MERCENARIES_PATH, BuildMercenaries);
}

bool UIStoreMercenaries::RequirementMet(int mercenaryIndex) {
    // An index out of range counts as not met, so a caller treats it like a locked mercenary.
    if (mercenaryIndex < 0 || mercenaryIndex >= kMercenaries) return false;
    // The comparison is inclusive: with a requirement of 12.5 a completed share of 12.5 unlocks
    // the mercenary and 12.4 does not. Both sides are percentages, as RequirementText prints the
    // requirement with "%".
    return Player::GetEmpireCompleted() >=
           Config::storeRequirementMercenary[static_cast<size_t>(mercenaryIndex)];
}

std::string UIStoreMercenaries::RequirementText(int mercenaryIndex) {
    // A bad index falls back to a requirement of 0, so a text is still returned, although
    // RequirementMet reports false for the same index.
    const float requirement = mercenaryIndex >= 0 && mercenaryIndex < kMercenaries
                                  ? Config::storeRequirementMercenary[static_cast<size_t>(mercenaryIndex)]
                                  : 0.0f;
    return engine::Translations::Get("STORE/character_requirement") + " " +
           engine::FormatNumber(requirement, "###.#") + "%";
}

// Nothing in this class watches the player data, so UpdatePanel has to be called again whenever
// ownership or the empire's share changes.
void UIStoreMercenaries::Initialize(engine::Ref<UIStoreMenu> store, engine::Ref<SfxUIController> sfx) {
    uiStoreMenu = store;
    sfxUIController = sfx;
    UpdatePanel();
}

// Ownership is tested first, so a mercenary already bought shows as owned whatever the empire's
// share is. Each branch sets the title, the requirement, the price holder and the owned label,
// because the slot may come from another state on an earlier call and a part left out would stay
// visible.
void UIStoreMercenaries::UpdatePanel() {
    for (int m = 0; m < kMercenaries; ++m) {
        const auto i = static_cast<size_t>(m);
        engine::Text* requirement = textRequirementMercenary[i].get();
        // A locked mercenary shows greyed; one in reach shows in its own colours.
        if (engine::Image* card = imageMercenaryCard[i].get()) card->SetColor(engine::Color::white());
        if (Player::UnitsTechMercenary[i]) {
            Show(mercenaryTitle[i], false);
            Show(mercenaryUnlockedShow[i], true);
            Show(mercenaryUnlockedHide[i], false);
            if (requirement) requirement->gameObject().SetActive(false);
        } else if (RequirementMet(m)) {
            // This is the one state that shows the title and the price.
            Show(mercenaryTitle[i], true);
            if (engine::Text* price = textPriceMercenary[i].get())
                price->SetText(
                    engine::FormatNumber(Config::storePriceMercenary[i], UIStoreMenu::NUMBER_FORMAT));
            if (requirement) requirement->gameObject().SetActive(false);
            Show(mercenaryUnlockedShow[i], false);
            Show(mercenaryUnlockedHide[i], true);
        } else {
            if (engine::Image* card = imageMercenaryCard[i].get()) card->SetColor(spriteMercenaryLocked);
            Show(mercenaryTitle[i], false);
            if (requirement) {
                requirement->gameObject().SetActive(true);
                requirement->SetText(RequirementText(m));
            }
            Show(mercenaryUnlockedShow[i], false);
            Show(mercenaryUnlockedHide[i], false);
        }
    }
}

// The slot's button stays enabled in every state, so owned and locked mercenaries are turned away
// here, before the click sound.
void UIStoreMercenaries::ButtonBuyMercenary(int mercenaryIndex) {
    if (mercenaryIndex < 0 || mercenaryIndex >= kMercenaries) return;
    const auto i = static_cast<size_t>(mercenaryIndex);
    if (Player::UnitsTechMercenary[i] || !RequirementMet(mercenaryIndex)) return;
    if (SfxUIController* sfx = sfxUIController.get()) sfx->PlaySound(SfxUI::ClickDefault);
    // Holding exactly the price is enough: at a price of 50, 49 gems lead to the gem panel and 50
    // open the window. The window does not compare the gems again, so this check has to come
    // before Create.
    if (Player::playerGems() < Config::storePriceMercenary[i]) {
        if (UIStoreMenu* store = uiStoreMenu.get())
            store->ButtonPanel(static_cast<int>(UIStoreMenu::WindowPanel::Crystals));
        return;
    }
    UIWindowStoreMercenary::Create(uiStoreMenu, sfxUIController, mercenaryIndex);
}

}  // namespace game

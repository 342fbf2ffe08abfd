/*
 * Builds and runs the popup that introduces a new hero or mercenary. Initialize chooses between
 * two forms: a store character gets a button to its store tab, while a tavern hero gets its power
 * text and a plain close button. It also records the introduction in the preferences and saves
 * before the layer opens. The store button closes the popup first, then asks the map, or failing
 * that the camp, to open the store. On that path it sets a static flag in UIStoreHeroes and puts
 * it back if no new store appears.
 */
#include "game/campaign/upgrades/UIUnlockCharacter.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/text/Translations.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UIController.h"
#include "game/campaign/cards/UIStoreHeroes.h"
#include "game/campaign/cards/UIStoreMenu.h"
#include "game/campaign/map/UIMapController.h"
#include "game/campaign/upgrades/AnimationUnlockCharacter.h"
#include "game/campaign/upgrades/CharacterPortraits.h"
#include "game/data/ConfigHeroesData.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/SfxUI.h"
#include "game/services/SfxUIController.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

constexpr engine::Color kPortraitBack = engine::Color::FromBytes(92, 30, 20);
constexpr engine::Color kHeroesButton = engine::Color::FromBytes(155, 45, 32);
constexpr engine::Color kMercenariesButton = engine::Color::FromBytes(60, 110, 170);

void BuildPopup(engine::GameObject& root) {
    UIWindowKit::WindowCanvas(root, UIWindowKit::kDialogSortingOrder);
    engine::RectTransform& panel = UIWindowKit::Panel(root, {620, 470});
    engine::GameObject& p = panel.gameObject();
    auto* popup = root.AddComponent<UIUnlockCharacter>();
    popup->heroesData = engine::Resources::LoadAsset<ConfigHeroesData>(ConfigHeroesData::ASSET_PATH);
    // Both colours are kept on the popup because the character's type, which decides between them,
    // is known only in Initialize.
    popup->spriteButtonHeroes = kHeroesButton;
    popup->spriteButtonMercenaries = kMercenariesButton;
    popup->textTitle = &UIWindowKit::Title(p);

    engine::Image& frame = engine::UiFactory::CreateImage(p, "PortraitFrame", kPortraitBack);
    frame.rectTransform().Place({0, 1}, {40, -84}, {180, 220});
    engine::Image& portrait = engine::UiFactory::CreateImage(frame.gameObject(), "ImageCharacter");
    portrait.rectTransform().Stretch({8, 8}, {8, 8});
    portrait.SetPreserveAspect(true);
    popup->imageCharacter = &portrait;

    engine::Text& name = engine::UiFactory::CreateText(p, "TextName", "", 30, UIWindowKit::kTitleInk);
    name.rectTransform().Place({0, 1}, {244, -84}, {340, 50});
    name.SetBold(true);
    name.SetAlignment(engine::TextAnchor::MiddleLeft);
    // Long translated names shrink from size 30 down to 16 to fit the box.
    name.SetBestFit(true, 16, 30);
    popup->textName = &name;

    // Only a tavern hero shows its power and the line that it has joined the camp.
    engine::GameObject& tavern = engine::UiFactory::CreateRect(p, "TavernHero").gameObject();
    engine::RectTransform::Of(tavern).Place({0, 1}, {244, -140}, {340, 164});
    engine::Text& joined = UIWindowKit::Body(tavern, "TextJoined", {0, 110}, {0, 0}, "UNLOCK/ui_tavern_hero");
    joined.SetFontSize(20);
    joined.SetAlignment(engine::TextAnchor::UpperLeft);
    engine::Text& description = UIWindowKit::Body(tavern, "TextDescription", {0, 0}, {0, 58});
    description.SetFontSize(20);
    description.SetAlignment(engine::TextAnchor::UpperLeft);
    description.SetBestFit(true, 12, 20);
    popup->textDescription = &description;
    // The store form is the default, so this block stays hidden until Initialize finds a tavern
    // hero.
    tavern.SetActive(false);
    popup->tavernHeroObject = &tavern;

    engine::Button& store =
        UIWindowKit::LabelledButton(p, "ButtonChest", "UNLOCK/ui_to_store", {0.5f, 0}, {0, 30}, {260, 64});
    store.onClick.AddListener(engine::Callback<>::Bind(popup, &UIUnlockCharacter::ButtonPressStore));
    popup->buttonChest = &store.gameObject();
    popup->imageButtonStore = store.GetComponent<engine::Image>();

    engine::Button& close = UIWindowKit::LabelledButton(p, "ButtonClose", "NORMAL/close", {0.5f, 0}, {0, 30},
                                                        {220, 64}, UIWindowKit::kButtonQuiet);
    close.onClick.AddListener(engine::Callback<>::Bind(popup, &UIUnlockCharacter::ButtonPressClose));
    // Shares its anchor and offset with the store button, so only one of the two may be active at
    // a time; Initialize swaps them for a tavern hero.
    close.gameObject().SetActive(false);
    popup->buttonClose = &close.gameObject();
}

// Skips an object that is not set, so Initialize can switch parts without testing each reference.
void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

void UIUnlockCharacter::RegisterTemplates() {
    engine::Resources::RegisterTemplate(WINDOW_PATH, BuildPopup);
    AnimationUnlockCharacter::RegisterTemplates();
}

void UIUnlockCharacter::Initialize(ArmyType type, int index) {
    characterType = type;
    characterIndex = index;
    // With kLastStoreHero at 3, hero 3 still leads to the store and hero 4 is a tavern hero. A
    // mercenary is never one, whatever its index.
    isTavernHero = type == ArmyType::Heroe && index > kLastStoreHero;
    std::shared_ptr<HeroUnitData> hero;
    // The index is checked at both ends before it is used. Out of range, hero stays null and only
    // the power description is left out; the popup still opens.
    if (type == ArmyType::Heroe && heroesData && index >= 0 &&
        index < static_cast<int>(heroesData->heroes.size()))
        hero = heroesData->heroes[static_cast<std::size_t>(index)];
    if (isTavernHero) {
        SetActive(buttonChest, false);
        SetActive(buttonClose, true);
        SetActive(tavernHeroObject, true);
        if (textDescription && hero) textDescription->SetText(hero->powerDescription());
    }

    ZandoltInjector& injector = ZandoltInjector::the();
    // The map and the camp's controller may each be missing, depending on where the popup is
    // shown; ButtonPressStore tests them in turn.
    uiMapController = injector.InjectInstance<UIMapController>();
    uiController = injector.InjectInstance<UIController>();
    sfxUiController = injector.InjectInstance<SfxUIController>();
    FindServices();

    const std::string number = std::to_string(index);
    if (type == ArmyType::Mercenary) {
        if (imageCharacter) imageCharacter->SetSprite(MercenaryPortrait(index));
        // The index completes the key: mercenary 2 is stored under "tutorial_mercenary_2". Heroes
        // use their own prefix, so equal indices do not clash.
        engine::PlayerPrefs::SetInt(tutorialMercenaryKeyPrefix + number, 1);
        if (textTitle) textTitle->SetText(engine::Translations::Get("MAP/title_unlock_mercenary"));
        if (textName)
            textName->SetText(ConfigPrefsController::GetMercenaryName(
                index, [](const std::string& term) { return engine::Translations::Get(term); }));
        if (imageButtonStore) imageButtonStore->SetColor(spriteButtonMercenaries);
    } else if (type == ArmyType::Heroe) {
        if (imageCharacter) imageCharacter->SetSprite(HeroPortrait(index));
        engine::PlayerPrefs::SetInt(tutorialHeroKeyPrefix + number, 1);
        if (textTitle) textTitle->SetText(engine::Translations::Get("MAP/title_unlock_hero"));
        // The name comes from a numbered term, such as "MAP/invasion_unit_hero2" for hero 2, so a
        // new hero needs a matching translation.
        if (textName) textName->SetText(engine::Translations::Get("MAP/invasion_unit_hero" + number));
        if (imageButtonStore) imageButtonStore->SetColor(spriteButtonHeroes);
    } else {
        // An unknown type is only logged: the popup still opens, without a portrait or name set
        // here, and its store button leads to the gems tab.
        engine::Log::Warning("UIUnlockCharacter: no character of type " +
                             std::to_string(static_cast<int>(type)) + " to introduce");
    }
    // Comes after the introduction flag is set, so that the flag is already in place when the
    // checkpoint is made.
    PlayerPrefsController::CheckpointSave();
    if (sfxUiController) sfxUiController->PlaySound(SfxUI::CharacterUnlock);
    OpenLayer(false);
}

// The back key also ends here, so for a store character it opens the store just as the button
// does.
void UIUnlockCharacter::ButtonPressStore() {
    if (closed()) return;
    // A tavern hero has no store tab. Its store button is hidden, but the back key still arrives
    // here and must only close the popup.
    if (isTavernHero) {
        ButtonPressClose();
        return;
    }
    // The tab for a type that is neither hero nor mercenary.
    int tab = kStoreTabGems;
    const bool tutorialBefore = UIStoreHeroes::IsUnlockingTutorial;
    if (characterType == ArmyType::Heroe) {
        tab = kStoreTabHeroes;
        // The store reads the flag while it builds its heroes tab.
        UIStoreHeroes::IsUnlockingTutorial = characterIndex == 2;
    } else if (characterType == ArmyType::Mercenary) {
        tab = kStoreTabMercenaries;
    }
    // Noted before the request so that a store opened by it can be told from one registered
    // earlier. If the same window, or none, is found afterwards, the request opened nothing and
    // the flag gets its old value back.
    const engine::Ref<UIStoreMenu> storeBefore = ZandoltInjector::the().InjectInstance<UIStoreMenu>();
    CloseOwnLayer(true);
    // The map goes first; the camp is asked only when there is no map, so one press never sends
    // two requests.
    if (UIMapController* map = uiMapController.get()) {
        map->ButtonPressStore(tab);
    } else if (UIController* display = uiController.get()) {
        if (auto* camp = display->GetComponent<UICampPanel>()) camp->ButtonPressStore(tab);
    }
    // The camp or the map may refuse (a full victories strip holds the screen): the hero tutorial
    // must not then lock the next store visit on the heroes tab.
    const engine::Ref<UIStoreMenu> storeAfter = ZandoltInjector::the().InjectInstance<UIStoreMenu>();
    if (!storeAfter || storeAfter.get() == storeBefore.get())
        UIStoreHeroes::IsUnlockingTutorial = tutorialBefore;
}

void UIUnlockCharacter::ButtonPressClose() {
    if (closed()) return;
    if (sfxUiController) sfxUiController->PlaySound(SfxUI::ClickClose);
    CloseOwnLayer(true);
}

}  // namespace game

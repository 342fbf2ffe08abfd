/*
 * Builds the store's row of hero slots and fills it with the heroes on sale. BuildHeroes makes one
 * slot per hero that StoreOrder returns, and UpdatePanel later runs StoreOrder again to put names,
 * portraits, prices and ownership into those slots. Slot and hero index are different numbers, so
 * UpdatePanel also records in slotHero_ which hero each slot shows. A click goes from its slot
 * through SlotHero to ButtonBuyHero, which opens the purchase window and charges nothing itself.
 * The static IsUnlockingTutorial limits that last step to one hero and turns on the glow.
 */
#include "game/campaign/cards/UIStoreHeroes.h"

#include <algorithm>
#include <string>

#include "engine/resources/Resources.h"
#include "engine/text/Translations.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/art/CardArt.h"
#include "game/campaign/cards/UIStoreMenu.h"
#include "game/campaign/cards/UIWindowStoreHero.h"
#include "game/data/ConfigHeroesData.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltFormatter.h"
#include "game/services/SfxUI.h"
#include "game/services/SfxUIController.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

constexpr engine::Color kSlot = engine::Color::FromBytes(226, 210, 176);
constexpr engine::Color kOwned = engine::Color::FromBytes(60, 130, 70);
constexpr engine::Color kGlow = engine::Color::FromBytes(255, 226, 120);
constexpr float kSlotWidth = 200.0f, kSlotGap = 20.0f;

void BuildHeroes(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>()->Stretch();
    auto* panel = root.AddComponent<UIStoreHeroes>();
    panel->configHeroesData = engine::Resources::LoadAsset<ConfigHeroesData>(ConfigHeroesData::ASSET_PATH);
    // Without the config asset there are no slots, and the loop below does not run.
    const size_t slots =
        panel->configHeroesData ? UIStoreHeroes::StoreOrder(*panel->configHeroesData).size() : 0;
    // Centre of the leftmost slot, so that the row is centred on x = 0. With 5 slots and a step of
    // 200 + 20 this is -(5 - 1) * 220 / 2 = -440, and the slots stand at -440, -220, 0, 220 and
    // 440.
    const float first = -(static_cast<float>(slots) - 1) * (kSlotWidth + kSlotGap) / 2;
    // The tutorial's hero is the cheapest, so its glow sits behind the first slot.
    engine::Image& glow = engine::UiFactory::CreateImage(root, "ImageGlowHero", kGlow);
    // 224 by 444 around a slot of 200 by 420 leaves a rim of 12 on each side.
    glow.rectTransform().Place({0.5f, 0.5f}, {first, 0}, {kSlotWidth + 24, 444});
    glow.SetRaycastTarget(false);
    panel->imageGlowHero = &glow;
    for (size_t k = 0; k < slots; ++k) {
        const float x = first + static_cast<float>(k) * (kSlotWidth + kSlotGap);
        engine::Button& slot = engine::UiFactory::CreateButton(root, "Hero" + std::to_string(k));
        engine::RectTransform::Of(slot.gameObject()).Place({0.5f, 0.5f}, {x, 0}, {kSlotWidth, 420});
        slot.gameObject().GetComponent<engine::Image>()->SetColor(kSlot);
        engine::Image& portrait =
            engine::UiFactory::CreateImage(slot.gameObject(), "ImageHero", engine::Color::white());
        portrait.rectTransform().Place({0.5f, 1}, {0, -95}, {140, 140});
        portrait.SetRaycastTarget(false);
        // This list and the other per-slot lists each get one entry per pass, so index k means the
        // same slot in all of them.
        panel->imageHero.emplace_back(&portrait);
        engine::Text& name = UIWindowKit::Body(slot.gameObject(), "TextName", {8, 330}, {8, 20});
        name.SetBold(true);
        name.SetFontSize(22);
        panel->textHeroName.emplace_back(&name);
        engine::Text& title =
            UIWindowKit::Body(slot.gameObject(), "HeroTitle", {8, 120}, {8, 245}, "STORE/hero_recruit");
        title.SetFontSize(20);
        panel->heroTitle.emplace_back(&title.gameObject());
        // Holds the price, so hiding this object for an owned hero hides the price with it.
        engine::RectTransform& hide = engine::UiFactory::CreateRect(slot.gameObject(), "UnlockedHide");
        hide.Stretch();
        engine::Text& price = UIWindowKit::Body(hide.gameObject(), "TextPrice", {8, 20}, {8, 340});
        price.SetBold(true);
        price.SetFontSize(30);
        panel->textPriceHero.emplace_back(&price);
        panel->heroUnlockedHide.emplace_back(&hide.gameObject());
        // Lies in the same place as the price. UpdatePanel shows one of the two, depending on
        // ownership.
        engine::Text& owned =
            UIWindowKit::Body(slot.gameObject(), "UnlockedShow", {8, 20}, {8, 340}, "STORE/owned");
        owned.SetColor(kOwned);
        owned.SetBold(true);
        panel->heroUnlockedShow.emplace_back(&owned.gameObject());
        // The listener keeps the slot number, not a hero index, because slotHero_ is still empty
        // while the template is built. The hero is looked up at the click, and an empty slot gives
        // -1, which ButtonBuyHero refuses.
        slot.onClick.AddListener(engine::Callback<>::Lambda(
            [p = engine::Ref<UIStoreHeroes>(panel), k] {
                if (UIStoreHeroes* heroes = p.get())
                    heroes->ButtonBuyHero(heroes->SlotHero(static_cast<int>(k)));
            },
            panel));
    }
}

// Skips a slot that the list does not reach or whose object is gone, so the caller needs no checks
// of its own.
void Show(const std::vector<engine::Ref<engine::GameObject>>& objects, size_t k, bool on) {
    if (k < objects.size())
        if (engine::GameObject* o = objects[k].get()) o->SetActive(on);
}

}  // namespace

engine::Color UIStoreHeroes::HeroLook(int heroIndex) {
    static constexpr std::array<engine::Color, 7> kLooks{
        engine::Color::FromBytes(170, 40, 34),  engine::Color::FromBytes(150, 110, 60),
        engine::Color::FromBytes(60, 110, 70),  engine::Color::FromBytes(110, 80, 50),
        engine::Color::FromBytes(160, 70, 110), engine::Color::FromBytes(220, 220, 235),
        engine::Color::FromBytes(60, 60, 70)};
    // An index outside the seven colours, such as -1 for no hero, gives white instead of reading
    // past the array.
    if (heroIndex < 0 || heroIndex >= static_cast<int>(kLooks.size())) return engine::Color::white();
    return kLooks[static_cast<size_t>(heroIndex)];
}

void UIStoreHeroes::RegisterTemplates() {
    engine::Resources::RegisterTemplate(UIStoreMenu::PANEL_HEROES_PATH, BuildHeroes);
}

std::vector<std::shared_ptr<HeroUnitData>> UIStoreHeroes::StoreOrder(const ConfigHeroesData& data) {
    std::vector<std::shared_ptr<HeroUnitData>> heroes;
    // Callers use a hero's index in heroeLvl as well, so heroes beyond the stored levels are left
    // out. With 9 heroes and 7 levels the first 7 are considered.
    const size_t count = std::min(data.heroes.size(), PlayerPrefsController::heroeLvl.size());
    for (size_t i = 0; i < count; ++i)
        if (data.heroes[i] && data.heroes[i]->pucharseable) heroes.push_back(data.heroes[i]);
    // The stable sort keeps heroes of equal price in config order, so building and refreshing
    // agree on the slots. Prices 300, 0, 300 give the config positions 1, 0, 2.
    std::stable_sort(heroes.begin(), heroes.end(),
                     [](const auto& a, const auto& b) { return a->purchasePrice < b->purchasePrice; });
    return heroes;
}

void UIStoreHeroes::Initialize(engine::Ref<UIStoreMenu> store, engine::Ref<SfxUIController> sfx) {
    uiStoreMenu = store;
    sfxUIController = sfx;
    // Must be set before UpdatePanel, which writes this text as the price of a free hero.
    priceHeroFree = engine::Translations::Get("BANK/free");
    UpdatePanel();
}

int UIStoreHeroes::SlotHero(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(slotHero_.size())) return -1;
    return slotHero_[static_cast<size_t>(slot)];
}

void UIStoreHeroes::UpdatePanel() {
    if (engine::Image* glow = imageGlowHero.get()) {
        // The pulse loops without end. Without this, a second refresh would leave two tweens
        // writing the same colour, and a disabled glow would keep its tween.
        engine::Tweens::Kill(engine::Ref<engine::Object>(&glow->gameObject()));
        glow->SetEnabled(IsUnlockingTutorial);
        if (IsUnlockingTutorial)
            UIStoreMenu::PulseImage(*glow, {1, 1, 1, 0.1f}, {1, 1, 1, 0.5f}, 1.0f, engine::Ease::InOutSine);
    }
    // Rebuilt from scratch: each pass of the loop below appends one entry, which keeps the list in
    // step with the slots.
    slotHero_.clear();
    const std::vector<std::shared_ptr<HeroUnitData>> order =
        configHeroesData ? StoreOrder(*configHeroesData) : std::vector<std::shared_ptr<HeroUnitData>>{};
    for (size_t k = 0; k < textPriceHero.size(); ++k) {
        // A slot without a hero still gets an entry, so that later lookups by slot number stay
        // aligned.
        if (k >= order.size()) {
            slotHero_.push_back(-1);
            continue;
        }
        const HeroUnitData& hero = *order[k];
        slotHero_.push_back(hero.heroIndex());
        // Level 0 means not bought yet; a purchase sets the level to 1.
        const bool owned = hero.currentLevel() > 0;
        Show(heroTitle, k, !owned);
        Show(heroUnlockedHide, k, !owned);
        Show(heroUnlockedShow, k, owned);
        // A price of 0 or less shows the translated word for free instead of a number.
        if (engine::Text* price = textPriceHero[k].get())
            price->SetText(hero.purchasePrice <= 0 ? priceHeroFree
                                                   : ZandoltFormatter::FormatNumber(
                                                         static_cast<float>(hero.purchasePrice), "##0"));
        if (k < textHeroName.size())
            if (engine::Text* name = textHeroName[k].get())
                name->SetText(engine::Translations::Get(hero.keyHeroName));
        if (k < imageHero.size())
            if (engine::Image* portrait = imageHero[k].get()) {
                // HeroeType counts from one and hero indices from zero, so index 2 asks for the
                // portrait of type 3.
                portrait->SetSprite(art::HeroPortrait(static_cast<HeroeType>(hero.heroIndex() + 1)));
                portrait->SetPreserveAspect(true);
            }
    }
}

void UIStoreHeroes::ButtonBuyHero(int heroIndex) {
    // Also catches the -1 that SlotHero returns for an empty slot.
    if (heroIndex < 0 || heroIndex >= static_cast<int>(PlayerPrefsController::heroeLvl.size())) return;
    // A hero already owned gives neither a sound nor a window.
    if (PlayerPrefsController::heroeLvl[static_cast<size_t>(heroIndex)] > 0) return;
    if (SfxUIController* sfx = sfxUIController.get()) sfx->PlaySound(SfxUI::ClickDefault);
    // During the tutorial a click on another hero still sounds but opens nothing; hero 2 passes in
    // both cases.
    if (heroIndex == kTutorialHero || !IsUnlockingTutorial)
        UIWindowStoreHero::Create(uiStoreMenu, sfxUIController, heroIndex);
}

}  // namespace game

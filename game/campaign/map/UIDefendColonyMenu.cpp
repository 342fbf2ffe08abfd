/*
 * Builds both variants of the colony defence window in code and runs the one that is opened.
 * RegisterTemplates ties each resource path to BuildWindow, which lays out the widgets, binds the
 * buttons and stores the sprites in the component. Whoever instantiates a window must then call
 * Initialize, which fills in the colony's figures and puts the window on the layer stack. From
 * there it ends one way only, by starting the defence or by closing, and the two private flags
 * shut out the other way as well as a second tap.
 */
#include "game/campaign/map/UIDefendColonyMenu.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Format.h"
#include "engine/text/Translations.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/art/CampaignIcons.h"
#include "game/art/MapPainter.h"
#include "game/art/SceneryPainter.h"
#include "game/battle/MainController.h"
#include "game/campaign/map/CityIcon.h"
#include "game/campaign/map/UIMapController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/VyrelCallSDK.h"
#include "game/services/MusicController.h"
#include "game/services/SfxUI.h"
#include "game/services/SfxUIController.h"
#include "game/ui/UILayersController.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

// Indexed by the stars already won: a colony with none is offered the easy defence, one with two
// the hard one.
constexpr const char* kDifficultyTerms[3] = {"DEFEND/level_easy", "DEFEND/level_medium", "DEFEND/level_hard"};

// The text starts empty; the caller either binds a translation to it or keeps a pointer for
// Initialize to fill.
engine::Text& Line(engine::GameObject& parent, const std::string& name, engine::Vector2 position, int size) {
    engine::Text& text = engine::UiFactory::CreateText(parent, name, "", size, UIWindowKit::kInk);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    engine::RectTransform::Of(text.gameObject()).Place({0.5f, 0.5f}, position, {360, 36});
    return text;
}

engine::Image& Picture(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                       engine::Vector2 size) {
    engine::Image& image = engine::UiFactory::CreateImage(parent, name);
    image.SetPreserveAspect(true);
    // Pictures are decoration and must not catch taps meant for the controls.
    image.SetRaycastTarget(false);
    engine::RectTransform::Of(image.gameObject()).Place({0.5f, 0.5f}, position, size);
    return image;
}

void BuildWindow(engine::GameObject& root, bool conquered) {
    UIWindowKit::WindowCanvas(root, UIWindowKit::kWindowSortingOrder);
    engine::RectTransform& panel = UIWindowKit::Panel(root, {680, conquered ? 300.0f : 420.0f});
    engine::GameObject& p = panel.gameObject();
    auto* window = root.AddComponent<UIDefendColonyMenu>();
    // Set while the window is being built, so Initialize and ButtonDefend can already rely on it.
    window->isConquered = conquered;
    UIWindowKit::Title(p, conquered ? "DEFEND/done_title" : "DEFEND/title");
    // In the panel's corner, clear of the title's end in either language.
    engine::Button& close = UIWindowKit::LabelledButton(p, "ButtonClose", "NORMAL/close", {1, 1}, {-16, -16},
                                                        {108, 40}, UIWindowKit::kButtonQuiet);
    close.onClick.AddListener(engine::Callback<>::Bind(window, &UIDefendColonyMenu::ButtonClose));
    // This variant returns before the offer's widgets exist. Their references stay null, which is
    // why Initialize skips the offer when isConquered is set.
    if (conquered) {
        Picture(p, "ImageStars", {0, 20}, {240, 88}).SetSprite(art::StarsTexture(3));
        UIWindowKit::Body(p, "TextDone", {30, 40}, {30, 180}, "DEFEND/done_body");
        return;
    }
    // The sprites are stored by the same indices Initialize uses: stars 0 to 2 directly, and
    // factions 1 to 4 shifted down to 0 to 3.
    for (int s = 0; s < 3; ++s) window->spriteStar[static_cast<std::size_t>(s)] = art::StarsTexture(s);
    for (int f = 1; f <= 4; ++f)
        window->spriteFaction[static_cast<std::size_t>(f - 1)] = art::BannerTexture(static_cast<Faction>(f));
    window->imageFaction = &Picture(p, "ImageFaction", {-170, 40}, {110, 150});
    window->imageStars = &Picture(p, "ImageStars", {70, 100}, {200, 72});
    engine::Text& rewardCaption = Line(p, "RewardCaption", {30, 40}, 22);
    UIWindowKit::Translate(rewardCaption, "DEFEND/reward");
    Picture(p, "ImageGem", {50, 0}, {36, 36}).SetSprite(art::GemTexture());
    window->textReward = &Line(p, "TextReward", {100, 0}, 28);
    window->textDifficulty = &Line(p, "TextDifficulty", {70, -50}, 24);
    engine::Button& defend =
        UIWindowKit::LabelledButton(p, "ButtonDefend", "DEFEND/defend", {0.5f, 0}, {0, 34}, {240, 62});
    defend.onClick.AddListener(engine::Callback<>::Bind(window, &UIDefendColonyMenu::ButtonDefend));
}

}  // namespace

void UIDefendColonyMenu::RegisterTemplates() {
    engine::Resources::RegisterTemplate(WINDOW_PATH,
                                        [](engine::GameObject& root) { BuildWindow(root, false); });
    engine::Resources::RegisterTemplate(WINDOW_DONE_PATH,
                                        [](engine::GameObject& root) { BuildWindow(root, true); });
}

void UIDefendColonyMenu::Initialize(engine::Ref<CityIcon> city, engine::Ref<UIMapController> map,
                                    engine::Ref<SfxUIController> sfx) {
    // The argument is moved from here, so the lines below must ask the member cityIcon and no
    // longer the parameter.
    cityIcon = std::move(city);
    const int cityIndex = cityIcon ? cityIcon->CityIndex() : 0;
    const Faction faction = cityIcon ? cityIcon->cityFaction : Faction::Italian;
    uiMapController = std::move(map);
    sfxUIController = std::move(sfx);
    musicController = ZandoltInjector::the().InjectInstance<MusicController>();
    uiLayersController = ZandoltInjector::the().InjectInstance<UILayersController>();
    if (!isConquered) {
        // Index 0 does not count as a colony here. It is also the value used without an icon, so a
        // missing city shows zero stars instead of reading some other entry.
        const bool known =
            cityIndex >= 1 && cityIndex < static_cast<int>(PlayerPrefsController::CitiesStars.size());
        // The sprites and terms have three entries each, so the clamp keeps the index in range: a
        // stored 3 would be shown as 2.
        const int stars =
            known ? std::clamp(PlayerPrefsController::CitiesStars[static_cast<std::size_t>(cityIndex)], 0, 2)
                  : 0;
        // Faction value 3 gives sprite 2; a value of 0 or one above 4 is pulled to the nearest
        // valid entry.
        const int people = std::clamp(static_cast<int>(faction) - 1, 0, 3);
        if (imageFaction) imageFaction->SetSprite(spriteFaction[static_cast<std::size_t>(people)]);
        if (imageStars) imageStars->SetSprite(spriteStar[static_cast<std::size_t>(stars)]);
        if (textReward)
            textReward->SetText(engine::FormatNumber(
                static_cast<float>(
                    ConfigPrefsController::colonyCrystalsReward[static_cast<std::size_t>(stars)]),
                "###,###,##0"));
        if (textDifficulty) textDifficulty->SetText(engine::Translations::Get(kDifficultyTerms[stars]));
    }
    // The returned layer is kept because ButtonClose has to hand the same one back to the stack.
    if (uiLayersController) layer = uiLayersController->AddLayer(&gameObject(), false);
}

void UIDefendColonyMenu::ButtonDefend() {
    // A second tap while the loading screen comes up would start a second load.
    if (defenceStarted_ || closed_ || isConquered) return;
    defenceStarted_ = true;
    if (engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance()) {
        sdk->isAmutWin = false;
        sdk->modeId = 2;
    }
    if (sfxUIController) sfxUIController->PlaySound(SfxUI::ClickDefault);
    // This must be set before the main scene loads: UIIncomeColonies, for one, reads it in Awake
    // to decide which of its tickers stays.
    MainController::worldScreen = WorldScreen::Defend;
    if (musicController) musicController->ChangeTrack(kDefenceMusicTrack, -1.0f);
    if (!engine::InstantiatePath(LOADING_PATH)) {
        // Without the loading screen the defence still starts; only its curtain is missing.
        engine::Log::Warning("UIDefendColonyMenu: no loading screen, loading MainScene directly");
        engine::SceneManager::LoadScene("MainScene");
    }
}

void UIDefendColonyMenu::ButtonClose() {
    // Once the defence has started the window can no longer be closed, by its button or by the
    // back key, which lands here too.
    if (closed_ || defenceStarted_) return;
    closed_ = true;
    if (sfxUIController) sfxUIController->PlaySound(SfxUI::ClickClose);
    if (UIMapController* map = uiMapController.get(); map && map->mainMenu) map->mainMenu->SetActive(true);
    // The layer is taken off the stack before the object behind it is destroyed.
    if (uiLayersController) uiLayersController->CloseLayer(layer, false);
    engine::Destroy(&gameObject());
}

}  // namespace game

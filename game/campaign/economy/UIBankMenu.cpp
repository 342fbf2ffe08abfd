/*
 * Builds the bank window, fills its table from the static bank level and handles its three
 * buttons. The level counts from 0 and is negative while no bank is built; UpdateWindow turns it
 * into texts and is called again after each change. Initialize must follow the creation of the
 * window, since it hands over the controllers, opens the layer and registers the window with the
 * injector. An upgrade runs in two parts: ButtonUpgrade only asks for the video, and
 * GrantBankLevel raises the level when the answer comes, finding the window through the injector
 * if it is still open.
 */
#include "game/campaign/economy/UIBankMenu.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/text/Format.h"
#include "engine/text/Translations.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/app/ServiceLinks.h"
#include "game/art/SceneryPainter.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UIController.h"
#include "game/battle/UpgradesController.h"
#include "game/campaign/economy/BankController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltFormatter.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/VyrelCallSDK.h"
#include "game/services/SfxUI.h"
#include "game/services/SfxUIController.h"
#include "game/ui/UIAdapter.h"
#include "game/ui/UILayersController.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

// Fixed texts of the upgrade button in this edition: not translated.
constexpr const char* kUpgradeText = "升级";
constexpr const char* kMaximumText = "满级";
constexpr engine::Color kVideoColor = engine::Color::FromBytes(60, 110, 170);

// A centred text of 200 by 34, placed from the middle of its parent. It is created empty, and the
// caller either translates it or keeps it for UpdateWindow to fill.
engine::Text& Cell(engine::GameObject& parent, const std::string& name, engine::Vector2 position, int size,
                   engine::Color color = UIWindowKit::kInk) {
    engine::Text& text = engine::UiFactory::CreateText(parent, name, "", size, color);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    engine::RectTransform::Of(text.gameObject()).Place({0.5f, 0.5f}, position, {200, 34});
    return text;
}

// An unset text is skipped, so UpdateWindow can run with parts of the window missing.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// The table holds fractions, so 0.25 is shown as 25%. The level is used directly as an index and
// must not be negative; UpdateWindow writes a dash for an unbuilt bank instead of calling this.
std::string Share(int level) {
    return ZandoltFormatter::FormatNumber(
               ConfigPrefsController::bankMultiplier[static_cast<std::size_t>(level)] * 100.0f, "###") +
           "%";
}

// The bank reckons by the minute and the window shows hours: 2.5 coins a minute are shown as 150.
std::string PerHour(int level) {
    return ZandoltFormatter::FormatNumber(BankController::GetRewardPerMinute(level) * 60.0f, "##0");
}

std::string Capacity(int level) {
    return ZandoltFormatter::FormatNumber(static_cast<float>(BankController::GetMaxReward(level)), "##0");
}

}  // namespace

void UIBankMenu::RegisterTemplates() {
    engine::Resources::RegisterTemplate(WINDOW_PATH, [](engine::GameObject& root) {
        UIWindowKit::WindowCanvas(root, UIWindowKit::kWindowSortingOrder);
        engine::RectTransform& panel = UIWindowKit::Panel(root, {760, 470});
        engine::GameObject& p = panel.gameObject();
        auto* window = root.AddComponent<UIBankMenu>();
        window->mainTransform = &panel;
        UIWindowKit::Title(p, "CAMP/bank");
        engine::Image& building =
            engine::UiFactory::CreateImage(p, "ImageBank", engine::Color::white(), art::BankTexture(0));
        building.SetPreserveAspect(true);
        building.SetRaycastTarget(false);
        engine::RectTransform::Of(building.gameObject()).Place({0.5f, 0.5f}, {-290, 40}, {140, 140});
        const char* rowTerms[] = {"BANK/level", "BANK/share", "BANK/per_hour", "BANK/capacity"};
        // The captions stand 48 apart, at 110, 62, 14 and -34. The value cells below repeat these
        // heights by hand in the columns at 60 and 250, so a change of spacing has to be made in
        // both places.
        for (int row = 0; row < 4; ++row) {
            engine::Text& caption =
                Cell(p, std::string("Caption") + std::to_string(row), {-110, 110 - 48.0f * row}, 22);
            UIWindowKit::Translate(caption, rowTerms[row]);
        }
        UIWindowKit::Translate(Cell(p, "HeaderActual", {60, 156}, 22, UIWindowKit::kTitleInk), "BANK/now");
        UIWindowKit::Translate(Cell(p, "HeaderNext", {250, 156}, 22, UIWindowKit::kTitleInk), "BANK/next");
        window->textLevelActual = &Cell(p, "TextLevelActual", {60, 110}, 26);
        window->textLevelNext = &Cell(p, "TextLevelNext", {250, 110}, 26);
        window->textPercentageActual = &Cell(p, "TextPercentageActual", {60, 62}, 26);
        window->textPercentageNext = &Cell(p, "TextPercentageNext", {250, 62}, 26);
        window->textIncomeActual = &Cell(p, "TextIncomeActual", {60, 14}, 26);
        window->textIncomeNext = &Cell(p, "TextIncomeNext", {250, 14}, 26);
        window->textIncomeMaxActual = &Cell(p, "TextIncomeMaxActual", {60, -34}, 26);
        window->textIncomeMaxNext = &Cell(p, "TextIncomeMaxNext", {250, -34}, 26);

        // The label stays empty here because UpdateWindow writes it through textPrice, depending
        // on whether a level is left to gain.
        engine::Button& upgrade =
            UIWindowKit::LabelledButton(p, "ButtonUpgrade", "", {0.5f, 0}, {200, 40}, {240, 64}, kVideoColor);
        upgrade.onClick.AddListener(engine::Callback<>::Bind(window, &UIBankMenu::ButtonUpgrade));
        window->buttonUpgrade = &upgrade;
        window->textPrice = engine::Ref<engine::Text>(UIWindowKit::LabelOf(upgrade));
        engine::Image& play =
            engine::UiFactory::CreateImage(p, "ImagePrice", engine::Color::FromBytes(252, 244, 224));
        play.SetRaycastTarget(false);
        engine::RectTransform::Of(play.gameObject()).Place({0.5f, 0}, {200, 96}, {150, 30});
        window->imagePrice = &play;
        window->textFree = &Cell(play.gameObject(), "TextFree", {0, 0}, 20, kVideoColor);
        engine::Image& glow =
            engine::UiFactory::CreateImage(p, "GlowPrice", engine::Color::FromBytes(255, 236, 150, 120));
        glow.SetRaycastTarget(false);
        engine::RectTransform::Of(glow.gameObject()).Place({0.5f, 0}, {200, 40}, {256, 80});
        // Taking the button's place among the siblings moves the glow in front of it in the order,
        // so it is drawn behind the button and only its rim shows.
        glow.transform().SetSiblingIndex(upgrade.transform().GetSiblingIndex());
        window->imageGlowPrice = &glow;

        // The whole row is one button. The box and the tick take no raycasts, so a press on either
        // of them also flips the switch.
        engine::Button& reminder =
            UIWindowKit::LabelledButton(p, "AreaNotification", "BANK/notification_switch", {0.5f, 0},
                                        {-150, 40}, {300, 56}, UIWindowKit::kButtonQuiet);
        reminder.onClick.AddListener(engine::Callback<>::Bind(window, &UIBankMenu::ButtonNotification));
        window->areaNotification = &reminder.gameObject();
        engine::Image& box =
            engine::UiFactory::CreateImage(reminder.gameObject(), "Box", UIWindowKit::kParchment);
        box.SetRaycastTarget(false);
        engine::RectTransform::Of(box.gameObject()).Place({0, 0.5f}, {26, 0}, {30, 30});
        engine::Image& tick =
            engine::UiFactory::CreateImage(box.gameObject(), "Tick", UIWindowKit::kTitleInk);
        tick.SetRaycastTarget(false);
        engine::RectTransform::Of(tick.gameObject()).Stretch({6, 6}, {6, 6});
        // The tick's object is switched on and off by UpdateWindow; the box around it stays.
        window->objectTickNotification = &tick.gameObject();

        engine::Button& close = UIWindowKit::LabelledButton(p, "ButtonClose", "NORMAL/close", {1, 1},
                                                            {-60, -28}, {100, 40}, UIWindowKit::kButtonQuiet);
        close.onClick.AddListener(engine::Callback<>::Bind(window, &UIBankMenu::ButtonClose));
    });
}

void UIBankMenu::Initialize(engine::Ref<BankController> bank, engine::Ref<UIController> ui,
                            engine::Ref<SfxUIController> sfx, engine::Ref<UpgradesController> upgrades) {
    bankController = std::move(bank);
    uiController = std::move(ui);
    sfxUIController = std::move(sfx);
    upgradesController = std::move(upgrades);
    uiLayersController = ZandoltInjector::the().InjectInstance<UILayersController>();
    // The reminder is on by default, but only the first opening writes that. Later openings find
    // the key and keep the player's choice.
    if (!engine::PlayerPrefs::HasKey(keyBankNotification)) {
        engine::PlayerPrefs::SetInt(keyBankNotification, 1);
        PlayerPrefsController::CheckpointSave();
    }
    UpdateWindow();
    if (engine::RectTransform* panel = mainTransform.get())
        UIAdapter::AdaptWindow(panel, -40.0f, panel->anchoredPosition().y);
    // The layer is kept because ButtonClose has to hand back this same one.
    if (uiLayersController) layer = uiLayersController->AddLayer(&gameObject(), true);
    // From here on GrantBankLevel can find the window without the video's callback holding a
    // pointer to it.
    ZandoltInjector::the().SetObject<UIBankMenu>(engine::Ref<UIBankMenu>(this));
}

void UIBankMenu::OnDestroy() {
    // The entry is removed only if it still points to this window. Otherwise the late end of an
    // old window would unregister a newer one, which would then miss its refresh.
    if (ZandoltInjector::the().InjectInstance<UIBankMenu>().get() == this)
        ZandoltInjector::the().RemoveObject<UIBankMenu>(false);
}

void UIBankMenu::UpdateWindow() {
    const int level = BankController::bankLevel();
    // No bank is built yet, so the current column has no values to look up.
    if (level < 0) {
        for (const auto* text :
             {&textLevelActual, &textPercentageActual, &textIncomeActual, &textIncomeMaxActual})
            SetText(*text, "-");
    } else {
        // Levels are shown counting from 1: level 0 reads 1 now and 2 next. For an unbuilt bank at
        // -1 the next column shows level 1, with the values of index 0.
        SetText(textLevelActual, std::to_string(level + 1));
        SetText(textPercentageActual, Share(level));
        SetText(textIncomeActual, PerHour(level));
        SetText(textIncomeMaxActual, Capacity(level));
    }
    // At level 19 the next column still reads index 20, the last one. At 20 this test fails, which
    // keeps the lookups inside the table.
    if (level < kMaxBankLevel) {
        const int next = level + 1;
        SetText(textLevelNext, std::to_string(level + 2));
        SetText(textPercentageNext, Share(next));
        SetText(textIncomeNext, PerHour(next));
        SetText(textIncomeMaxNext, Capacity(next));
        SetText(textPrice, kUpgradeText);
        SetText(textFree, kUpgradeText);
        if (imagePrice) {
            imagePrice->gameObject().SetActive(true);
            imagePrice->SetEnabled(true);
        }
        if (imageGlowPrice) imageGlowPrice->gameObject().SetActive(false);
        if (buttonUpgrade) buttonUpgrade->SetInteractable(true);
    } else {
        const std::string maximum = engine::Translations::Get("NORMAL/max_big");
        // With no level left the whole next column shows the word for the maximum, and the upgrade
        // button below is locked.
        for (const auto* text : {&textLevelNext, &textPercentageNext, &textIncomeNext, &textIncomeMaxNext})
            SetText(*text, maximum);
        SetText(textPrice, kMaximumText);
        SetText(textFree, kMaximumText);
        if (imagePrice) imagePrice->gameObject().SetActive(false);
        if (buttonUpgrade) buttonUpgrade->SetInteractable(false);
    }
    // A reminder has no use before there is a bank, so the row is hidden until the first level,
    // whatever the saved switch says.
    const bool built = level >= 0;
    if (areaNotification) areaNotification->SetActive(built);
    if (objectTickNotification)
        objectTickNotification->SetActive(built && engine::PlayerPrefs::GetInt(keyBankNotification, 0) == 1);
}

void UIBankMenu::ButtonUpgrade() {
    // This check only saves a useless video. The level can still change before the answer comes,
    // so GrantBankLevel tests it again.
    if (closed_ || BankController::bankLevel() >= kMaxBankLevel) return;
    engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance();
    if (!sdk) {
        engine::Log::Warning("UIBankMenu: no publisher bridge for the bank's video");
        return;
    }
    // The answer may come late or twice, after the window has closed: the bank (which lives with the
    // camp) owns the reward, and the reward refreshes the window only while it is open.
    engine::Ref<BankController> bank = bankController;
    sdk->UniversalAds(VIDEO_PLACEMENT,
                      VyrelCallSDK::Action::Lambda([bank] { GrantBankLevel(bank); }, bank.get()));
}

void UIBankMenu::GrantBankLevel(const engine::Ref<BankController>& bank) {
    // The level is read now and not when the video was asked for. If two answers arrive at level
    // 19, the first raises the bank to 20 and the second ends in the warning below.
    const int level = BankController::bankLevel();
    if (level >= kMaxBankLevel) {
        engine::Log::Warning("UIBankMenu: the bank is at its last level; the video's reward gives nothing");
        return;
    }
    // The method is static and may run after the window has gone, so it looks up the services it
    // needs here, and each one may be absent.
    auto& injector = ZandoltInjector::the();
    if (auto sfx = injector.InjectInstance<SfxUIController>()) sfx->PlaySound(SfxUI::ClickBuy);
    const int newLevel = level + 1;
    // The new level is set and saved before the displays below are refreshed, since they have to
    // show the new state. The first grant takes an unbuilt bank from -1 to 0.
    BankController::bankLevel(newLevel);
    PlayerPrefsController::CheckpointSave();
    // No gems are taken for the level (the video pays it), so no spending is reported.
    ServiceLinks::SendCustomAnalitic(
        "upgradeBank", {"currentWave", "bankLevel"},
        {std::to_string(PlayerPrefsController::playerWave()), std::to_string(newLevel)});
    // A window that was just closed may still be registered until OnDestroy runs, hence the test
    // of closed_ as well.
    if (auto window = injector.InjectInstance<UIBankMenu>(); window && !window->closed_)
        window->UpdateWindow();
    // The level itself is static and already granted, so a bank that has gone only misses this
    // refresh.
    if (BankController* b = bank.get()) b->ForceStatus();
    if (auto upgrades = injector.InjectInstance<UpgradesController>()) upgrades->SetInitialStructure(false);
    if (auto display = injector.InjectInstance<UIController>()) display->UpdateUIGems(false);
}

void UIBankMenu::ButtonNotification() {
    if (closed_) return;
    // Initialize has already written the key, so the default of 0 does not decide the first press.
    // Any value other than 0 counts as on and turns to 0.
    const int on = engine::PlayerPrefs::GetInt(keyBankNotification, 0);
    engine::PlayerPrefs::SetInt(keyBankNotification, on == 0 ? 1 : 0);
    if (sfxUIController) sfxUIController->PlaySound(SfxUI::ClickDefault);
    PlayerPrefsController::CheckpointSave();
    // The tick is redrawn from the saved value, so this must come after SetInt.
    UpdateWindow();
    if (bankController) bankController->ForceStatus();
}

void UIBankMenu::ButtonClose() {
    if (closed_) return;
    // Set before anything else, so that a second press or the back key cannot close the layer
    // twice, and a reward arriving now leaves the window alone.
    closed_ = true;
    if (uiLayersController) uiLayersController->CloseLayer(layer, false);
    if (sfxUIController) sfxUIController->PlaySound(SfxUI::ClickClose);
    if (UIController* display = uiController.get()) {
        // The camp panel is looked up on the same object as the UIController, and it takes over
        // again before this window is destroyed.
        if (auto* camp = display->GetComponent<UICampPanel>()) camp->BackFromUpgradeWindow();
    }
    engine::Destroy(&gameObject());
}

}  // namespace game

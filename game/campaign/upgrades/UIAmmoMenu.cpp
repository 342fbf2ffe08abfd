/*
 * Runs an upgrade window for a slot's two ammunition lines, big and small: each can be raised a
 * level for coins, and one of them is chosen for the slot. BuildTemplate lays out the window and
 * wires its buttons; Initialize stores the slot and services, draws the state and opens the layer.
 * BuyLevel and SelectLine change the stored data, call Refresh to redraw from it, and save. During
 * a colony defence Refresh also rearranges the window to show a single line without the choice.
 */
#include "game/campaign/upgrades/UIAmmoMenu.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Translations.h"
#include "engine/ui/UiFactory.h"
#include "game/battle/MainController.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UpgradesController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/services/AnaliticConstants.h"
#include "game/services/SfxUI.h"
#include "game/services/SfxUIController.h"
#include "game/ui/UIAdapter.h"
#include "game/ui/UILayersController.h"
#include "game/ui/UIWindowKit.h"

namespace game {

using Player = PlayerPrefsController;

namespace {
constexpr const char* kMaxTerm = "NORMAL/max_big";
constexpr const char* kPriceFormat = "###,###,###";
}  // namespace

// A slot out of range falls back to 0 here, whereas Refresh refuses one and leaves the window as
// it is.
void UIAmmoMenu::Initialize(int slot, engine::Ref<UIController> display, engine::Ref<SfxUIController> sfx,
                            engine::Ref<UpgradesController> upgrades) {
    if (slot < 0 || slot >= SlotCount()) {
        engine::Log::Warning("UIAmmoMenu: no slot " + std::to_string(slot) + "; slot 0 is shown");
        slot = 0;
    }
    slotSelected = slot;
    uiController = display;
    sfxUIController = sfx;
    upgradesController = upgrades;
    FindServices();
    Refresh(slot);
    // Comes after Refresh, because the defence layout sets this window's offsets there and the
    // vertical position passed on here follows from them.
    if (engine::RectTransform* main = transformMainWindow.get())
        UIAdapter::AdaptWindow(main, MainController::worldScreen == WorldScreen::Defend ? -50.0f : -40.0f,
                               main->anchoredPosition().y);
    OpenLayer(true);
}

// The price at index level - 1 buys the next level: at level 1 it is the first entry. Outside the
// list the answer is 0, which does not mean free; callers must also check AtMaximum and a level of
// at least 1.
int UIAmmoMenu::Price(int line) const {
    const int index = Level(line) - 1;
    const std::vector<int>& prices = Prices(line);
    return index >= 0 && index < static_cast<int>(prices.size()) ? prices[static_cast<std::size_t>(index)]
                                                                 : 0;
}

bool UIAmmoMenu::AtMaximum(int line) const {
    // With four prices, levels 1 to 4 can still be raised and level 5 is the maximum, since 5 - 1
    // reaches the size of the list.
    return Level(line) - 1 >= static_cast<int>(Prices(line).size());
}

// Redraws everything from the stored data and keeps no state of its own beyond the last index, so
// it can follow any change.
void UIAmmoMenu::Refresh(int slot) {
    if (slot < 0 || slot >= SlotCount()) {
        engine::Log::Warning("UIAmmoMenu: no slot " + std::to_string(slot) + " to refresh");
        return;
    }
    SetLastIndex(slot);
    for (int line = 0; line < kLines; ++line) {
        const auto l = static_cast<std::size_t>(line);
        const int level = Level(line);
        const int price = Price(line);
        const bool atMaximum = AtMaximum(line);
        if (engine::Text* t = textLvl[l].get()) t->SetText(std::to_string(level));
        if (engine::Text* t = textDamageOld[l].get())
            t->SetText(engine::FormatNumber(Damage(line, level), DamageFormat(line)));
        // At the maximum there is no next level, so the damage for level + 1 is not asked for.
        if (engine::Text* t = textDamageNew[l].get())
            t->SetText(atMaximum ? engine::Translations::Get(kMaxTerm)
                                 : engine::FormatNumber(Damage(line, level + 1), DamageFormat(line)));
        if (engine::Text* t = textPrice[l].get())
            t->SetText(atMaximum ? engine::Translations::Get(kMaxTerm)
                                 : engine::FormatNumber(static_cast<float>(price), kPriceFormat));
        // A level below 1 (a damaged save) has no price to read: it is not bought here.
        if (engine::Button* b = buttonLvl[l].get())
            b->SetInteractable(!atMaximum && level >= 1 &&
                               Player::playerMoney() >= static_cast<float>(price));
    }
    // The chosen line carries the banner and its select button is dead; the other line's button is
    // live. With the small line chosen, only the big one can be pressed.
    const bool small = SlotLine(slot) == kSmall;
    if (engine::Button* b = buttonSelect[kBig].get()) b->SetInteractable(small);
    if (engine::Button* b = buttonSelect[kSmall].get()) b->SetInteractable(!small);
    if (engine::Image* banner = imageBannerSelected[kBig].get()) banner->gameObject().SetActive(!small);
    if (engine::Image* banner = imageBannerSelected[kSmall].get()) banner->gameObject().SetActive(small);

    // From here on is the defence layout. Nothing below puts the ordinary one back; a newly built
    // window gets that from BuildTemplate.
    if (MainController::worldScreen != WorldScreen::Defend) return;
    for (int line = 0; line < kLines; ++line) {
        const auto l = static_cast<std::size_t>(line);
        if (engine::Button* b = buttonLvl[l].get()) {
            engine::RectTransform& r = engine::RectTransform::Of(b->gameObject());
            r.SetOffsetMax({55, -1});
            r.SetOffsetMin({70, 5});
        }
        // The select buttons are children of the main window and not of the panels, so hiding a
        // panel would not hide its button.
        if (engine::Button* b = buttonSelect[l].get()) b->gameObject().SetActive(false);
    }
    // The line shown comes from ColonyLine and not from SlotLine, which marked the banners above.
    const int shown = ColonyLine(slot);
    for (int line = 0; line < kLines; ++line) {
        engine::RectTransform* panel = transformPanel[static_cast<std::size_t>(line)].get();
        if (!panel) continue;
        panel->gameObject().SetActive(line == shown);
        if (line != shown) continue;
        // The remaining panel is stretched over the whole window, since its neighbour is hidden.
        panel->SetAnchors({0, 0}, {1, 1});
        panel->SetOffsetMax({-10, -10});
        panel->SetOffsetMin({10, 20});
    }
    if (engine::RectTransform* main = transformMainWindow.get()) {
        main->SetOffsetMax({-10, -181});
        main->SetOffsetMin({-290, 95});
    }
}

// Takes the coins and raises the level, or refuses and redraws so that the buttons match the
// present coins.
void UIAmmoMenu::BuyLevel(int line) {
    // The button holds the state of the last refresh; the coins may have gone since.
    const int price = Price(line);
    if (AtMaximum(line) || Level(line) < 1 || Player::playerMoney() < static_cast<float>(price)) {
        engine::Log::Warning(std::string("UIAmmoMenu: ") + SpendSource(line) +
                             " refused: at its maximum or not affordable");
        Refresh(slotSelected);
        return;
    }
    PlaySound(static_cast<int>(SfxUI::ClickBuy));
    Player::playerMoney(Player::playerMoney() - static_cast<float>(price));
    // Level gives access to the stored value itself, so this raises the level that Refresh then
    // draws and the save follows.
    ++Level(line);
    Refresh(slotSelected);
    AnaliticConstants::SendSpendSoftAnalitic(SpendSource(line), static_cast<float>(price));
    Player::SaveBoughtBuilding();
}

void UIAmmoMenu::SelectLine(int line) {
    if (line != kBig && line != kSmall) {
        engine::Log::Warning("UIAmmoMenu: no ammunition line " + std::to_string(line));
        return;
    }
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    // The choice is stored before Refresh, which reads it back to place the banner and the select
    // buttons.
    SetSlotLine(slotSelected, line);
    Refresh(slotSelected);
    if (UpgradesController* upgrades = upgradesController.get()) upgrades->SetInitialStructure(false);
    ShowLineOnSlotButton(slotSelected, line);
    Player::SaveBoughtBuilding();
}

void UIAmmoMenu::ButtonClose() {
    // A second tap on a window that is already closing stops here, so the return to the camp panel
    // and the closing run once.
    if (closed()) return;
    BeforeClose();
    PlaySound(static_cast<int>(SfxUI::ClickClose));
    UICampPanel::ReturnFromWindow(uiController);
    CloseOwnLayer(false);
    engine::Destroy(&gameObject());
}

// Takes the sound as a number and turns it back into SfxUI; without a sound controller it stays
// silent.
void UIAmmoMenu::PlaySound(int sound) const {
    if (SfxUIController* sfx = sfxUIController.get()) sfx->PlaySound(static_cast<SfxUI>(sound));
}

// ---- The template ----

namespace {

constexpr engine::Color kLinePanel = engine::Color::FromBytes(225, 210, 175);
constexpr engine::Color kBanner = engine::Color::FromBytes(200, 150, 40);

// Makes one row across the parent, 40 high and 10 in from each side. The pivot is at the top, so y
// is the row's upper edge: -56 covers 56 to 96 below the parent's top. Rows that Refresh fills are
// made without a term.
engine::Text& Line(engine::GameObject& parent, const std::string& name, float y,
                   const std::string& term = "") {
    engine::RectTransform& box = engine::UiFactory::CreateRect(parent, name + "Box");
    box.SetAnchors({0, 1}, {1, 1});
    box.SetPivot({0.5f, 1});
    box.SetSizeDelta({-20, 40});
    box.SetAnchoredPosition({0, y});
    engine::Text& text = UIWindowKit::Body(box.gameObject(), name, {0, 0}, {0, 0}, term);
    text.SetBestFit(true, 12, 24);
    text.SetFontSize(24);
    return text;
}

}  // namespace

// Fills the references that Refresh tests one by one, so a part left out of a template is skipped
// there. The two lines are built by one loop and differ in side, name and title term.
void UIAmmoMenu::BuildTemplate(engine::GameObject& root, UIAmmoMenu& w, const std::string& titleTerm,
                               const std::string& bigTerm, const std::string& smallTerm) {
    UIWindowKit::WindowCanvas(root);
    engine::RectTransform& main = UIWindowKit::Panel(root, {820, 520}, "WindowMain");
    // Anchored to the screen's right half, so that a colony defence can move the window aside by its
    // offsets alone; centred on the screen otherwise.
    main.SetAnchors({0.5f, 0}, {1, 1});
    // On a canvas of 1280 by 720 the left edge lies at 640 - 410 = 230 and the right one at 1280 -
    // 230 = 1050, which gives the centred 820 by 520 of the panel.
    main.SetOffsetMin({-410, 100});
    main.SetOffsetMax({-230, -100});
    w.transformMainWindow = &main;
    UIWindowKit::Title(main.gameObject(), titleTerm);
    const std::string lineTerms[kLines] = {bigTerm, smallTerm};
    for (int line = 0; line < kLines; ++line) {
        const auto l = static_cast<std::size_t>(line);
        engine::Image& back = engine::UiFactory::CreateImage(
            main.gameObject(), line == kBig ? "PanelBig" : "PanelSmall", kLinePanel);
        // The small line mirrors the big one: anchored to the right edge instead of the left, with
        // the sign of its offset turned.
        back.rectTransform().Place({line == kBig ? 0.0f : 1.0f, 0}, {line == kBig ? 24.0f : -24.0f, 100},
                                   {372, 330});
        w.transformPanel[l] = &back.rectTransform();
        engine::GameObject& p = back.gameObject();
        engine::Image& banner = engine::UiFactory::CreateImage(p, "BannerSelected", kBanner);
        banner.rectTransform().Place({0.5f, 1}, {0, -4}, {360, 44});
        banner.SetRaycastTarget(false);
        w.imageBannerSelected[l] = &banner;
        Line(p, "TextName", -6, lineTerms[line]).SetColor(UIWindowKit::kTitleInk);
        Line(p, "LabelLevel", -56, "AMMO/level");
        w.textLvl[l] = &Line(p, "TextLvl", -92);
        Line(p, "LabelDamage", -136, "NORMAL/damage");
        w.textDamageOld[l] = &Line(p, "TextDamageOld", -172);
        w.textDamageNew[l] = &Line(p, "TextDamageNew", -208);
        w.textDamageNew[l]->SetColor(engine::Color::FromBytes(40, 120, 40));
        engine::Button& buy = UIWindowKit::LabelledButton(p, "ButtonLvl", "", {0.5f, 0}, {0, 12}, {340, 60});
        // Stretched along the panel's foot, so that the defence layout's offsets keep it in shape.
        engine::RectTransform& buyRect = engine::RectTransform::Of(buy.gameObject());
        // On the 372-wide panel the anchors span 297.6, and the offsets add 58 - 16, which gives
        // about the 340 asked for above.
        buyRect.SetAnchors({0, 0.02f}, {0.8f, 0.2f});
        buyRect.SetOffsetMin({16, 5});
        buyRect.SetOffsetMax({58, -1});
        w.buttonLvl[l] = &buy;
        if (engine::Text* label = UIWindowKit::LabelOf(buy)) {
            // The price is the buy button's own label, so Refresh writes the cost or the maximum
            // term straight onto the button.
            w.textPrice[l] = label;
            label->SetBestFit(true, 12, 26);
        }
        // The line is captured by value; by reference, the buttons would read the loop's counter
        // after it is gone. The window is passed as the callback's owner too.
        buy.onClick.AddListener(engine::Callback<>::Lambda([&w, line] { w.BuyLevel(line); }, &w));
        engine::Button& choose = UIWindowKit::LabelledButton(
            main.gameObject(), line == kBig ? "ButtonSelectBig" : "ButtonSelectSmall", "AMMO/select",
            {line == kBig ? 0.0f : 1.0f, 0}, {line == kBig ? 24.0f : -24.0f, 24}, {372, 60},
            UIWindowKit::kButtonQuiet);
        choose.onClick.AddListener(engine::Callback<>::Lambda([&w, line] { w.SelectLine(line); }, &w));
        w.buttonSelect[l] = &choose;
    }
    engine::Button& close = UIWindowKit::LabelledButton(main.gameObject(), "ButtonClose", "NORMAL/close",
                                                        {1, 1}, {-20, -16}, {140, 52});
    close.onClick.AddListener(engine::Callback<>::Bind(&w, &UIAmmoMenu::ButtonClose));
}

}  // namespace game

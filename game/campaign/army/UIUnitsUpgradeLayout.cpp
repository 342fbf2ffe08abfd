// The troop technology window's template: five panels side by side, each with the line's name, tier
// numeral, portrait, step pips, statistics, row of tier portraits and its coin and video buttons; the
// four lines that must be unlocked first carry a cover over their panel.
#include <string>

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/art/FigurePainter.h"
#include "game/art/WindowIcons.h"
#include "game/campaign/army/UIUnitsUpgrade.h"
#include "game/data/RomanUnitLine.h"
#include "game/data/UnitType.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

// Panels 236 wide are set 248 apart in BuildLine, leaving a gap of 12. Five of them span 1228 of
// the window's 1256, so widening a panel means changing the step and the frame too.
constexpr float kPanelWidth = 236.0f;
constexpr float kPanelHeight = 536.0f;
constexpr engine::Color kGain = engine::Color::FromBytes(40, 120, 40);
constexpr engine::Color kLockCover = engine::Color::FromBytes(40, 32, 28, 225);
constexpr engine::Color kPip = engine::Color::FromBytes(238, 196, 72);
constexpr engine::Color kVideo = engine::Color::FromBytes(60, 110, 170);

// Draws the figure for one tier of one line. The index is used unchecked, so callers must pass 0
// to kLines - 1. Foot is the default body; the mounted and siege lines replace it.
std::shared_ptr<engine::Texture> Portrait(int upgradeIndex, int tier) {
    // Window order, which must stay in step with kNames and kLines in BuildLine. The table turns a
    // panel number into a UnitType, so the panel number itself must not be cast to one.
    static constexpr std::array<UnitType, UIUnitsUpgrade::kLines> kUnits{
        UnitType::Sword, UnitType::Spear, UnitType::Archer, UnitType::Mounted, UnitType::Siege};
    const UnitType unit = kUnits[static_cast<std::size_t>(upgradeIndex)];
    art::FigureBody body = art::FigureBody::Foot;
    if (unit == UnitType::Mounted) body = art::FigureBody::Rider;
    if (unit == UnitType::Siege) body = art::FigureBody::Ram;
    return art::MountedFigure({body, Faction::Roman, unit, tier, HeroeType::None});
}

// Makes an empty text placed from the parent's centre and hands back a reference, so the caller
// can keep its address for the window to fill or translate it at once. Raycasts are off so that
// the text does not take presses meant for what lies beneath.
engine::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                    engine::Vector2 size, int fontSize, engine::Color color,
                    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    engine::Text& text = engine::UiFactory::CreateText(parent, name, "", fontSize, color);
    text.rectTransform().Place({0.5f, 0.5f}, at, size);
    text.SetAlignment(anchor);
    text.SetRaycastTarget(false);
    return text;
}

// Builds the row of tier portraits: a masked strip, a content rectangle inside it that holds the
// portraits, and a fade on the left edge. Moving the content scrolls the row while the strip cuts
// off what sticks out.
void BuildHistory(engine::GameObject& area, UIUnitsUpgrade::LinePanel& line, int upgradeIndex, int tiers) {
    engine::Image& strip =
        engine::UiFactory::CreateImage(area, "History", UIWindowKit::kFrame.WithAlpha(0.15f));
    strip.rectTransform().Place({0.5f, 0.5f}, {0, -98}, {225, 60});
    strip.gameObject().AddComponent<engine::RectMask2D>();
    line.transformHistory = &strip.rectTransform();
    engine::RectTransform& content = engine::UiFactory::CreateRect(strip.gameObject(), "Content");
    // Pinned to the strip's left edge and stretched over its height, which is why the size below
    // has 0 for the height. With the pivot on the left as well, a change of width leaves the left
    // edge where it is.
    content.SetAnchors({0, 0}, {0, 1});
    content.SetPivot({0, 0.5f});
    content.SetSizeDelta({70, 0});
    content.SetAnchoredPosition({0, 0});
    line.transformContentScroll = &content;
    for (int i = 0; i < tiers; ++i) {
        engine::Image& portrait =
            engine::UiFactory::CreateImage(content.gameObject(), "Tier" + std::to_string(i));
        // Portraits are 40 wide in steps of 50, measured from the content's left edge. Tier 0 is
        // centred at 35 and tier 3 at 185, still inside the 225 of the strip; tier 4 at 235 is cut
        // until the content is moved left.
        portrait.rectTransform().Place({0, 0.5f}, {35.0f + 50.0f * static_cast<float>(i), 0}, {40, 40});
        portrait.SetSprite(Portrait(upgradeIndex, i));
        portrait.SetPreserveAspect(true);
        portrait.SetRaycastTarget(false);
        // A child of its portrait, so it moves and hides together with it.
        engine::Image& lock = engine::UiFactory::CreateImage(portrait.gameObject(), "Lock", kLockCover);
        lock.rectTransform().Place({1, 0}, {-6, 6}, {16, 16});
        lock.SetRaycastTarget(false);
        // Both lists grow once per tier, so one tier number finds the portrait and its lock in
        // either.
        line.imageHistory.emplace_back(&portrait);
        line.objectHistoryLock.emplace_back(&lock.gameObject());
    }
    // Scrolled to the latest tier, the strip cuts the oldest figure shown in half: its left edge
    // fades into the strip's own colour, so the row reads as going on past the edge.
    auto over = [](engine::Color under, engine::Color top) {
        // Ordinary blending of a translucent colour over an opaque one: with a top alpha of 0.15
        // the result keeps 85 percent of the colour under it. The result is opaque, so calls can
        // be nested.
        return engine::Color{under.r + (top.r - under.r) * top.a, under.g + (top.g - under.g) * top.a,
                             under.b + (top.b - under.b) * top.a, 1};
    };
    // Repeats the layers behind the strip: parchment, the panel's frame colour at 0.25, then the
    // strip's at 0.15. Together the frame colour makes up 1 - 0.75 x 0.85 = 0.3625 of the mix. If
    // either alpha changes where the images are made, change it here too, or the fade shows as a
    // patch.
    const engine::Color stripColour =
        over(over(UIWindowKit::kParchment, UIWindowKit::kFrame.WithAlpha(0.25f)), UIWindowKit::kFrame.WithAlpha(0.15f));
    engine::Image& fade =
        engine::UiFactory::CreateImage(strip.gameObject(), "EdgeFade", stripColour, art::EdgeFadeTexture());
    // Hangs on the strip and not on the content, so it stays at the edge while the portraits
    // scroll. Centred at 14 with a width of 28, it covers the first 28 units.
    fade.rectTransform().Place({0, 0.5f}, {14, 0}, {28, 60});
    fade.SetRaycastTarget(false);
}

// Builds one panel and stores the parts the window changes later in w.lines and the area arrays.
// The window component must exist before this runs, and each index is meant to be built once,
// because the sprite and history lists are appended to.
void BuildLine(engine::GameObject& panelParent, UIUnitsUpgrade& w, int upgradeIndex) {
    static constexpr std::array<const char*, UIUnitsUpgrade::kLines> kNames{
        "PanelMelee", "PanelSpear", "PanelRanged", "PanelMounted", "PanelSiege"};
    static constexpr std::array<RomanUnitLine, UIUnitsUpgrade::kLines> kLines{
        RomanUnitLine::Melee, RomanUnitLine::Spear, RomanUnitLine::Ranged, RomanUnitLine::Mounted,
        RomanUnitLine::Siege};
    UIUnitsUpgrade::LinePanel& line = w.lines[static_cast<std::size_t>(upgradeIndex)];
    const int tiers = RomanUnitTierCount(kLines[static_cast<std::size_t>(upgradeIndex)]);

    engine::Image& back = engine::UiFactory::CreateImage(
        panelParent, kNames[static_cast<std::size_t>(upgradeIndex)], UIWindowKit::kFrame.WithAlpha(0.25f));
    // Centres run from -496 to 496 in steps of 248, so panel 2 stands in the middle of the window.
    back.rectTransform().Place({0.5f, 0.5f}, {-496.0f + 248.0f * static_cast<float>(upgradeIndex), -46},
                               {kPanelWidth, kPanelHeight});
    // The unlocked content has its own parent, so a single switch hides all of it while the
    // panel's background stays.
    engine::RectTransform& areaRect = engine::UiFactory::CreateRect(back.gameObject(), "AreaUnlocked");
    areaRect.Stretch();
    engine::GameObject& area = areaRect.gameObject();

    line.textName = &Label(area, "TextName", {0, 238}, {224, 36}, 24, UIWindowKit::kTitleInk);
    line.textName->SetBold(true);
    line.textNumber = &Label(area, "TextNumber", {0, 206}, {120, 30}, 24, UIWindowKit::kInk);
    engine::Image& portrait = engine::UiFactory::CreateImage(area, "ImagePortrait");
    portrait.rectTransform().Place({0.5f, 0.5f}, {0, 132}, {120, 120});
    portrait.SetPreserveAspect(true);
    portrait.SetRaycastTarget(false);
    line.imagePortrait = &portrait;
    // The portraits of all tiers are drawn now, indexed by tier. The large image gets no sprite
    // here; the window has to choose one.
    for (int t = 0; t < tiers; ++t) line.spritePortrait.push_back(Portrait(upgradeIndex, t));
    for (int i = 0; i < UIUnitsUpgrade::kPips; ++i) {
        // A dim socket under each pip shows the steps still to buy.
        const engine::Vector2 at{-30.0f + 30.0f * static_cast<float>(i), 60};
        engine::Image& socket = engine::UiFactory::CreateImage(area, "PipSocket" + std::to_string(i),
                                                               kLockCover.WithAlpha(0.35f));
        socket.rectTransform().Place({0.5f, 0.5f}, at, {22, 22});
        socket.SetRaycastTarget(false);
        engine::Image& pip = engine::UiFactory::CreateImage(area, "Pip" + std::to_string(i), kPip);
        // Same centre and size as the socket, so switching a pip off uncovers the socket behind
        // it.
        pip.rectTransform().Place({0.5f, 0.5f}, at, {22, 22});
        pip.SetRaycastTarget(false);
        line.imageUpgradeLvl[static_cast<std::size_t>(i)] = &pip;
    }
    static constexpr std::array<const char*, 3> kStatTerms{"UNITS/health", "UNITS/attack", "UNITS/defence"};
    for (int s = 0; s < 3; ++s) {
        // Rows stand at 22, -10 and -42. The last one ends at -57, which leaves 11 units above the
        // history strip, whose top is at -68.
        const float y = 22.0f - 32.0f * static_cast<float>(s);
        engine::Text& name = Label(area, std::string("TextStat") + std::to_string(s), {-58, y}, {108, 30}, 20,
                                   UIWindowKit::kInk, engine::TextAnchor::MiddleLeft);
        UIWindowKit::Translate(name, kStatTerms[static_cast<std::size_t>(s)]);
        // The old value is aligned right and the new one left, so the two numbers meet near x = 60
        // whatever their length. Both stay blank until the window writes them.
        line.textStatsOld[static_cast<std::size_t>(s)] =
            &Label(area, std::string("TextStatOld") + std::to_string(s), {30, y}, {64, 30}, 20,
                   UIWindowKit::kInk, engine::TextAnchor::MiddleRight);
        line.textStatsNew[static_cast<std::size_t>(s)] =
            &Label(area, std::string("TextStatNew") + std::to_string(s), {86, y}, {52, 30}, 20, kGain,
                   engine::TextAnchor::MiddleLeft);
    }
    BuildHistory(area, line, upgradeIndex, tiers);

    engine::Button& coin =
        UIWindowKit::LabelledButton(area, "ButtonUpgrade", "", {0.5f, 0}, {0, 40}, {200, 56});
    // The index is captured by value because the parameter is gone by the time of a press. The
    // window is captured by reference; it sits on the root of the tree that holds this button.
    coin.onClick.AddListener([&w, upgradeIndex] { w.ButtonPressUpgrade(upgradeIndex); }, &w);
    line.buttonUpgrade = &coin;
    line.textButtonPrice = UIWindowKit::LabelOf(coin);
    // Takes nearly the same place as the coin button, so the two are not meant to show together.
    // It starts hidden and the coin button starts visible.
    engine::Button& video = UIWindowKit::LabelledButton(area, "ButtonUpgradeAds", "UNITS/video", {0.5f, 0},
                                                        {0, 44}, {200, 56}, kVideo);
    video.onClick.AddListener([&w, upgradeIndex] { w.ButtonPressUpgradeAds(upgradeIndex); }, &w);
    video.gameObject().SetActive(false);
    line.buttonUpgradeAds = &video;

    if (upgradeIndex == 0) return;
    const auto k = static_cast<std::size_t>(upgradeIndex - 1);
    w.objectAreaUnlocked[k] = &area;
    // A child of the panel's background and not of the unlocked area, so it can still show when
    // that area is switched off. Both are active after building; the window has to pick one.
    engine::Image& cover = engine::UiFactory::CreateImage(back.gameObject(), "AreaLocked", kLockCover);
    cover.rectTransform().Stretch();
    static constexpr std::array<const char*, 4> kLockTerms{"UNITS/locked_spear", "UNITS/locked_ranged",
                                                           "UNITS/locked_mounted", "UNITS/locked_siege"};
    engine::Text& why =
        UIWindowKit::Body(cover.gameObject(), "TextLocked", {16, 16}, {16, 16}, kLockTerms[k]);
    why.SetColor(UIWindowKit::kButtonLabel);
    w.objectAreaLocked[k] = &cover.gameObject();
}

// Makes a hidden highlight whose position counts from the parent's top right corner, so negative
// offsets lead left and down. It ignores raycasts, which lets presses reach the button it marks.
engine::GameObject& Marker(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                           engine::Vector2 size) {
    engine::Image& image = engine::UiFactory::CreateImage(parent, name, kPip.WithAlpha(0.45f));
    image.rectTransform().Place({1, 1}, at, size);
    image.SetRaycastTarget(false);
    image.gameObject().SetActive(false);
    return image.gameObject();
}

// Fills an empty root with the whole window. The component is added before the panels because
// BuildLine writes its pointers straight into it.
void BuildUnitsTree(engine::GameObject& root) {
    UIWindowKit::WindowCanvas(root);
    engine::RectTransform& frame = UIWindowKit::Panel(root, {1256, 680});
    engine::GameObject& panel = frame.gameObject();
    UIWindowKit::Title(panel, "UNITS/title");
    auto* window = root.AddComponent<UIUnitsUpgrade>();
    for (int i = 0; i < UIUnitsUpgrade::kLines; ++i) BuildLine(panel, *window, i);
    // Shares the close button's position but is 10 wider and 6 taller on each side, so it shows as
    // a rim around it. Move the two together.
    window->tutorialGlowClose = &Marker(panel, "TutorialGlowClose", {-90, -40}, {170, 64});
    engine::Button& close = UIWindowKit::LabelledButton(panel, "ButtonClose", "NORMAL/close", {1, 1},
                                                        {-90, -40}, {150, 52}, UIWindowKit::kButtonQuiet);
    close.onClick.AddListener(engine::Callback<>::Bind(window, &UIUnitsUpgrade::ButtonPressClose));
    // The tutorial takes the close button away until its sword upgrade is bought.
    window->tutorialButtonClose = &close.gameObject();
    window->tutorialGlowUpgrade = &Marker(panel, "TutorialGlowUpgrade", {-1132, -584}, {212, 68});
}

}  // namespace

void UIUnitsUpgrade::RegisterTemplates() {
    // Only files the builder under PATH; nothing is built here. It has to run before the window is
    // first instantiated by that path.
    engine::Resources::RegisterTemplate(PATH, BuildUnitsTree);
}

}  // namespace game

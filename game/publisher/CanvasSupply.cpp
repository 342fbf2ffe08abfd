/*
 * Offers supplies during a fight through a badge that leads to one of two panels. Build creates
 * the panels and the badge hidden and wires them together. Each time the badge is enabled,
 * OnEnable draws which button shows, puts both back at rest and starts the hop one frame later. A
 * click swaps the badge for its panel, and Update hides the badge once
 * PlayerPrefsManager::isFighting is false. Nothing in this class shows the badge again; its owner
 * has to activate it.
 */
#include "game/publisher/CanvasSupply.h"

#include <array>
#include <memory>
#include <utility>

#include "engine/platform/Random.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/art/CampaignIcons.h"
#include "game/art/CardArt.h"
#include "game/data/RomanUnitLine.h"
#include "game/publisher/JingBingQiangJiang.h"
#include "game/publisher/LiangCaoXianXing.h"
#include "game/publisher/PlayerPrefsManager.h"
#include "game/publisher/UITeXiao.h"
#include "game/ui/UIWindowKit.h"

namespace game {

// The rests must be read while the buttons are still where Build placed them, before a path moves
// them; OnEnable puts the buttons back to these positions.
void CanvasSupply::Awake() {
    if (liangcao) liangcaoRest_ = liangcao->transform().localPosition();
    if (jingbing) jingbingRest_ = jingbing->transform().localPosition();
}

void CanvasSupply::OnEnable() {
    // A draw of 1 shows jingbing, otherwise liangcao shows, so exactly one of the two is active.
    const bool elite = engine::Random::Range(0, 2) == 1;
    if (liangcao) liangcao->SetActive(!elite);
    if (jingbing) jingbing->SetActive(elite);
    // A badge hidden mid-path starts the next showing from its rest.
    for (const auto& [badge, rest] : {std::pair{liangcao, liangcaoRest_}, std::pair{jingbing, jingbingRest_}}) {
        if (!badge) continue;
        // The old path has to be stopped before the position is set, or it would go on moving the
        // button away from its rest. Both buttons are handled, since the one shown last time may
        // not be the one drawn now.
        engine::Tweens::Kill(engine::Ref<engine::Object>(&badge->transform()));
        badge->transform().SetLocalPosition(rest);
    }
    StartCoroutine(PlayPathNextFrame(elite ? jingbing : liangcao, elite ? jingbingPath : liangcaoPath));
}

// Badge and path are taken by value because the routine resumes a frame later, when references to
// the caller's variables might no longer hold.
engine::Routine CanvasSupply::PlayPathNextFrame(engine::Ref<engine::GameObject> badge, MovementPath path) {
    co_await engine::NextFrame{};
    // Checked after the wait, since the badge may have been destroyed in the meantime; an empty
    // path means no movement.
    if (!badge || path.points.empty()) co_return;
    // Relative points are added to the position at the start: from a rest at y 0 the offset 22
    // leads to y 22. This is why OnEnable has to restore the rest first. The path runs on the
    // transform, the same object that OnEnable passes to Kill.
    engine::Tweens::LocalPath(badge->transform(), path.points, path.duration)
        ->SetRelative(true)
        ->SetLink(engine::Ref<engine::Object>(badge.get()));
}

// The end of the fight is polled and not signalled, so the badge goes on the first update that
// finds the flag cleared.
void CanvasSupply::Update() {
    if (!PlayerPrefsManager::isFighting) gameObject().SetActive(false);
}

// The badge is hidden first and does not come back when the panel closes, unless something else
// activates it.
void CanvasSupply::LiangCaoButtonClicked() {
    gameObject().SetActive(false);
    if (canvasLiangCao) canvasLiangCao->SetActive(true);
}

void CanvasSupply::JingBingButtonClicked() {
    gameObject().SetActive(false);
    if (canvasJingBing) canvasJingBing->SetActive(true);
}

// ---- The badge and its panels ----

namespace {

constexpr engine::Color kBadge = engine::Color::FromBytes(242, 230, 200, 235);
// Ten below the dialogs, so a dialog opened meanwhile is drawn over the supply panels.
constexpr int kPanelOrder = UIWindowKit::kDialogSortingOrder - 10;

// A frozen panel's frame over the battle: title, close and claim-later controls; the body is the caller's.
engine::RectTransform& PanelFrame(engine::GameObject& root, SupplyPanel& panel, const std::string& title) {
    engine::RectTransform& frame = UIWindowKit::Panel(root, {560, 420});
    UIWindowKit::Title(frame.gameObject(), title);
    engine::Button& close =
        UIWindowKit::LabelledButton(frame.gameObject(), "ButtonClose", "GIFT/close", {1, 1}, {-12, -12},
                                    {56, 56}, UIWindowKit::kButtonQuiet);
    // Close and claim-later both lead to BackButtonClicked. The panel also gets each control as an
    // object, so it can show or hide them separately.
    close.onClick.AddListener(engine::Callback<>::Bind(&panel, &SupplyPanel::BackButtonClicked));
    panel.closeButton = &close.gameObject();
    engine::Button& later =
        UIWindowKit::LabelledButton(frame.gameObject(), "ButtonLater", "SUPPLY/later", {0.5f, 0}, {0, 14},
                                    {200, 40}, UIWindowKit::kButtonQuiet);
    later.onClick.AddListener(engine::Callback<>::Bind(&panel, &SupplyPanel::BackButtonClicked));
    panel.shaohoulingqu = &later.gameObject();
    return frame;
}

engine::GameObject& BuildLiangCao() {
    engine::GameObject* root = engine::GameObject::Create("CanvasLiangCao");
    // Switched off before the canvas and the content are added, so the panel does not appear over
    // the battle while it is being built.
    root->SetActive(false);
    UIWindowKit::WindowCanvas(*root, kPanelOrder);
    auto* panel = root->AddComponent<LiangCaoXianXing>();
    engine::RectTransform& frame = PanelFrame(*root, *panel, "SUPPLY/liangcao_title");
    UIWindowKit::Body(frame.gameObject(), "Text", {30, 230}, {30, 56}, "SUPPLY/liangcao_body");
    // Both amounts are created without a text; the panel receives the references to fill them.
    panel->goldText = &UIWindowKit::Body(frame.gameObject(), "TextGold", {60, 140}, {300, 190});
    panel->gemText = &UIWindowKit::Body(frame.gameObject(), "TextGem", {300, 140}, {60, 190});
    // The coin and the gem before their amounts.
    const std::pair<const char*, std::shared_ptr<engine::Texture>> icons[2] = {
        {"IconGold", art::CoinTexture()}, {"IconGem", art::GemTexture()}};
    for (int i = 0; i < 2; ++i) {
        engine::Image& icon = engine::UiFactory::CreateImage(frame.gameObject(), icons[i].first);
        // The first icon goes to x -192 and the second to 72, each to the left of its amount.
        icon.rectTransform().Place({0.5f, 0.5f}, {i ? 72.0f : -192.0f, -26}, {48, 48});
        icon.SetSprite(icons[i].second);
        icon.SetPreserveAspect(true);
        // The picture takes no clicks.
        icon.SetRaycastTarget(false);
    }
    engine::Button& get = UIWindowKit::LabelledButton(frame.gameObject(), "ButtonGet", "GIFT/get", {0.5f, 0},
                                                      {0, 66}, {240, 60});
    get.onClick.AddListener(engine::Callback<>::Bind(panel, &LiangCaoXianXing::GetAssetButtonClicked));
    return *root;
}

engine::GameObject& BuildJingBing() {
    engine::GameObject* root = engine::GameObject::Create("CanvasJingBing");
    root->SetActive(false);
    UIWindowKit::WindowCanvas(*root, kPanelOrder);
    auto* panel = root->AddComponent<JingBingQiangJiang>();
    panel->canvasGroup = root->AddComponent<engine::CanvasGroup>();
    engine::RectTransform& frame = PanelFrame(*root, *panel, "SUPPLY/jingbing_title");
    UIWindowKit::Body(frame.gameObject(), "Text", {30, 260}, {30, 56}, "SUPPLY/jingbing_body");
    // Two cards, each showing the soldier of the line offered at the tier the player has reached.
    for (int i = 0; i < 2; ++i) {
        // Centres at -80 and 80 with cards 120 wide leave a gap of 40 between them.
        const float x = i ? 80.0f : -80.0f;
        engine::Image& card = engine::UiFactory::CreateImage(
            frame.gameObject(), i ? "SecondCard" : "FirstCard", UIWindowKit::kFrame);
        card.rectTransform().Place({0.5f, 0.5f}, {x, -10}, {120, 120});
        card.SetRaycastTarget(false);
        // 110 inside 120 leaves a border of 5 in the frame colour on each side.
        engine::Image& inner = engine::UiFactory::CreateImage(card.gameObject(), "Inner", kBadge);
        inner.rectTransform().Place({0.5f, 0.5f}, {0, 0}, {110, 110});
        inner.SetRaycastTarget(false);
        engine::Image& icon =
            engine::UiFactory::CreateImage(card.gameObject(), i ? "SecondIcon" : "FirstIcon");
        icon.rectTransform().Place({0.5f, 0.5f}, {0, 0}, {100, 100});
        icon.SetPreserveAspect(true);
        icon.SetRaycastTarget(false);
        (i ? panel->secondIcon : panel->firstIcon) = &icon;
    }
    // The order here fixes the first index of spriteCards: 0 is Melee, 1 Spear, 2 Ranged, 3
    // Mounted. Reordering it changes which line an index stands for.
    static constexpr std::array<RomanUnitLine, 4> kLines{RomanUnitLine::Melee, RomanUnitLine::Spear,
                                                         RomanUnitLine::Ranged, RomanUnitLine::Mounted};
    // The portraits are appended from tier 0 upwards to a new panel's lists, so the position in a
    // list equals the tier: spriteCards[2][1] is the Ranged line at tier 1.
    for (std::size_t line = 0; line < kLines.size(); ++line)
        for (int tier = 0; tier < RomanUnitTierCount(kLines[line]); ++tier)
            panel->spriteCards[line].push_back(art::RomanUnitPortrait(kLines[line], tier));
    engine::Button& summon = UIWindowKit::LabelledButton(frame.gameObject(), "ButtonSummon", "SUPPLY/summon",
                                                         {0.5f, 0}, {0, 66}, {240, 60});
    summon.onClick.AddListener(engine::Callback<>::Bind(panel, &JingBingQiangJiang::SummonButtonClicked));
    return *root;
}

}  // namespace

engine::GameObject& CanvasSupply::Build(engine::GameObject& canvas) {
    // The panels are roots of their own and not children of the badge, so they can show after a
    // click has hidden the badge.
    engine::GameObject& liangCao = BuildLiangCao();
    engine::GameObject& jingBing = BuildJingBing();
    // Fully transparent and closed to clicks: the image only gives the two buttons a common parent
    // to show and hide.
    engine::Image& badge =
        engine::UiFactory::CreateImage(canvas, "CanvasSupply", engine::Color::FromBytes(0, 0, 0, 0));
    badge.rectTransform().Place({0.5f, 1.0f}, {0, -120}, {360, 90});
    badge.SetRaycastTarget(false);
    // Hidden before the component is added, so building does not start a showing; the references
    // and paths that OnEnable uses are set further down.
    badge.gameObject().SetActive(false);
    auto* supply = badge.gameObject().AddComponent<CanvasSupply>();
    supply->canvasLiangCao = &liangCao;
    supply->canvasJingBing = &jingBing;
    engine::Button& food =
        UIWindowKit::LabelledButton(badge.gameObject(), "ButtonLiangCao", "SUPPLY/liangcao_badge",
                                    {0.5f, 0.5f}, {0, 0}, {340, 80}, kBadge);
    food.onClick.AddListener(engine::Callback<>::Bind(supply, &CanvasSupply::LiangCaoButtonClicked));
    supply->liangcao = &food.gameObject();
    engine::Button& elite =
        UIWindowKit::LabelledButton(badge.gameObject(), "ButtonJingBing", "SUPPLY/jingbing_badge",
                                    {0.5f, 0.5f}, {0, 0}, {340, 80}, kBadge);
    elite.onClick.AddListener(engine::Callback<>::Bind(supply, &CanvasSupply::JingBingButtonClicked));
    supply->jingbing = &elite.gameObject();
    for (engine::Button* b : {&food, &elite})
        if (engine::Text* label = UIWindowKit::LabelOf(*b)) label->SetColor(UIWindowKit::kInk);
    // Each badge hops twice as it shows, to catch the eye during the fight.
    const CanvasSupply::MovementPath hop{{{0, 22, 0}, {0, 0, 0}, {0, 10, 0}, {0, 0, 0}}, 0.9f};
    supply->liangcaoPath = hop;
    supply->jingbingPath = hop;
    // A band of light crosses the badge, riding with it along its path.
    for (engine::Button* b : {&food, &elite}) {
        engine::Image& shine = engine::UiFactory::CreateImage(b->gameObject(), "Shine");
        // Stretched over the button as its child, and closed to clicks so that it does not cover
        // the button beneath.
        shine.rectTransform().Stretch();
        shine.SetRaycastTarget(false);
        auto* flipBook = shine.gameObject().AddComponent<UITeXiao>();
        flipBook->sprites = art::SupplyShineFrames();
        // The last frame is the picture until the flip book changes it. back() needs at least one
        // frame, so the list must not be empty.
        shine.SetSprite(flipBook->sprites.back());
    }
    return badge.gameObject();
}

}  // namespace game

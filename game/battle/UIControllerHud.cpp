// The display's canvases, bars and buttons, as the scene's editor would lay them out: the status
// strip along the top, the own-defence controls and the invasion's controls along the bottom.
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/art/CardArt.h"
#include "game/art/SceneryPainter.h"
#include "game/battle/BattleBackground.h"
#include "game/battle/MainController.h"
#include "game/battle/UIController.h"
#include "game/battle/UIControllerBackKey.h"
#include "game/battle/WarfareZone.h"
#include "game/campaign/cards/PanelCardUI.h"
#include "game/publisher/CheckBtn.h"
#include "game/ui/UIAdapter.h"
#include "game/ui/UIWindowKit.h"

namespace game {

namespace {
// The boxes stand opaque: over a busy field a see-through box loses its figures.
const engine::Color kStrip = engine::Color::FromBytes(40, 30, 24);
const engine::Color kLifeFill = engine::Color::FromBytes(190, 50, 40);
const engine::Color kExpFill = engine::Color::FromBytes(70, 130, 200);
const engine::Color kSpawnFill = engine::Color::FromBytes(210, 170, 60);
const engine::Color kWarcryFill = engine::Color::FromBytes(200, 90, 30);
const engine::Color kReloadFill = engine::Color::FromBytes(255, 255, 255, 90);
const engine::Color kUnitButton = engine::Color::FromBytes(120, 60, 36);
const engine::Color kWinColor = engine::Color::FromBytes(60, 110, 170);
const engine::Color kPowerButton = engine::Color::FromBytes(70, 56, 110);

engine::GameObject& Screen(engine::GameObject& canvas, const std::string& name) {
    engine::RectTransform& rect = engine::UiFactory::CreateRect(canvas, name);
    rect.Stretch();
    rect.gameObject().AddComponent<UIControllerBackKey>();
    rect.gameObject().SetActive(false);
    return rect.gameObject();
}

engine::Text& Label(engine::GameObject& parent, const std::string& name, int size, engine::TextAnchor anchor,
                    engine::Vector2 insetMin, engine::Vector2 insetMax) {
    engine::Text& text = engine::UiFactory::CreateText(parent, name, "", size, UIWindowKit::kButtonLabel);
    engine::RectTransform::Of(text.gameObject()).Stretch(insetMin, insetMax);
    text.SetAlignment(anchor);
    text.SetBold(true);
    text.SetRaycastTarget(false);
    return text;
}

engine::Image& Fill(engine::GameObject& parent, const std::string& name, engine::Color color,
                    engine::Image::FillMethod method) {
    engine::Image& image = engine::UiFactory::CreateImage(parent, name, color);
    engine::RectTransform::Of(image.gameObject()).Stretch({3, 3}, {3, 3});
    image.SetType(engine::Image::Type::Filled);
    image.SetFillMethod(method);
    image.SetFillAmount(0.0f);
    image.SetRaycastTarget(false);
    return image;
}

// A box of the status strip: a dark plate, an optional bar, a caption on the left and a value.
struct StatusBox {
    engine::RectTransform* rect;
    engine::Image* bar;
    engine::Text* value;
};
StatusBox Status(engine::GameObject& parent, const std::string& name, const std::string& captionTerm,
                 engine::Vector2 position, float width, const engine::Color* barColor) {
    engine::Image& plate = engine::UiFactory::CreateImage(parent, name, kStrip);
    engine::RectTransform& rect = engine::RectTransform::Of(plate.gameObject());
    rect.Place({0, 1}, position, {width, 44});
    plate.SetRaycastTarget(false);
    engine::Image* bar = barColor ? &Fill(plate.gameObject(), "Bar", *barColor, engine::Image::FillMethod::Horizontal)
                                  : nullptr;
    engine::Text& caption = Label(plate.gameObject(), "Caption", 18, engine::TextAnchor::MiddleLeft, {8, 0}, {0, 0});
    UIWindowKit::Translate(caption, captionTerm);
    engine::Text& value = Label(plate.gameObject(), "Value", 20, engine::TextAnchor::MiddleRight, {0, 0}, {8, 0});
    return {&rect, bar, &value};
}

// The reload rises behind the button's picture and name, which stay readable while it fills.
engine::Image& ReloadImage(engine::Button& button) {
    engine::Image& fill = Fill(button.gameObject(), "Reload", kReloadFill, engine::Image::FillMethod::Vertical);
    fill.transform().SetAsFirstSibling();
    return fill;
}

// The picture of what a power or a shot does, above its name, which moves down to the button's foot.
void ButtonIcon(engine::Button& button, art::IconKind kind) {
    engine::Image& icon =
        engine::UiFactory::CreateImage(button.gameObject(), "Icon", engine::Color::white(), art::IconTexture(kind));
    engine::RectTransform::Of(icon.gameObject()).Place({0.5f, 1.0f}, {0, -4}, {66, 66});
    icon.SetPreserveAspect(true);
    icon.SetRaycastTarget(false);
    if (engine::Text* label = UIWindowKit::LabelOf(button)) {
        label->SetWrapping(false);
        label->SetBestFit(true, 10, 16);
        engine::RectTransform::Of(label->gameObject()).Stretch({2, 2}, {2, 72});
    }
}

constexpr int kBackgroundSortingOrder = -1000;
constexpr float kBackgroundSize = 100000.0f;
}  // namespace

void UIController::BuildHud(engine::GameObject& canvas) {
    // Behind every control: the battlefield that the finger drags. It lies on a world canvas laid on
    // the screen itself, below the world's own controls (the tavern's sign over the camp): on the
    // display's canvas it would stand above them and take their taps.
    engine::GameObject& backgroundCanvas = *engine::GameObject::Create("BattleBackgroundCanvas");
    engine::Canvas& screen = engine::UiFactory::MakeCanvas(backgroundCanvas);
    screen.SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
    screen.SetSortingOrder(kBackgroundSortingOrder);
    screen.SetProjector([](engine::Vector3 world, engine::Vector2& at) {
        at = {world.x, world.y};
        return true;
    });
    // Far larger than any window, centred on the screen's origin.
    engine::RectTransform::Of(backgroundCanvas).SetSizeDelta({kBackgroundSize, kBackgroundSize});
    engine::Image& background =
        engine::UiFactory::CreateImage(backgroundCanvas, "BattleBackground", engine::Color::clear());
    engine::RectTransform::Of(background.gameObject()).Stretch();
    background.gameObject().AddComponent<BattleBackground>();

    engine::GameObject* warfare = engine::GameObject::Create("Warfare");
    warfareZone = engine::Ref<WarfareZone>(warfare->AddComponent<WarfareZone>());
    warfareZone->uiController = engine::Ref<UIController>(this);
    warfareObject = engine::Ref<engine::GameObject>(warfare);
    warfare->SetActive(false);

    canvasUpgrade = engine::Ref<engine::GameObject>(&Screen(canvas, "CanvasUpgrade"));
    canvasDefence = engine::Ref<engine::GameObject>(&Screen(canvas, "CanvasDefence"));
    canvasAttack = engine::Ref<engine::GameObject>(&Screen(canvas, "CanvasAttack"));
    canvasInvasion = engine::Ref<engine::GameObject>(&Screen(canvas, "CanvasInvasion"));
    canvasDefendColony = engine::Ref<engine::GameObject>(&Screen(canvas, "CanvasDefendColony"));

    // The status column at the top left, shown on every screen; the wave bar takes the top's middle.
    engine::RectTransform& strip = engine::UiFactory::CreateRect(canvas, "StatusStrip");
    strip.Stretch();
    StatusBox life = Status(strip.gameObject(), "Life", "HUD/gate", {10, -10}, 270, &kLifeFill);
    transformLife = engine::Ref<engine::RectTransform>(life.rect);
    gateLifeImage = engine::Ref<engine::Image>(life.bar);
    gateLifeText = engine::Ref<engine::Text>(life.value);
    StatusBox exp = Status(strip.gameObject(), "Exp", "HUD/level", {10, -60}, 270, &kExpFill);
    transformExp = engine::Ref<engine::RectTransform>(exp.rect);
    playerLevelImage = engine::Ref<engine::Image>(exp.bar);
    playerLevelText = engine::Ref<engine::Text>(exp.value);
    StatusBox money = Status(strip.gameObject(), "Money", "HUD/coins", {10, -110}, 270, nullptr);
    transformMoney_Attack = engine::Ref<engine::RectTransform>(money.rect);
    playerMoneyTextDefence = engine::Ref<engine::Text>(money.value);
    playerMoneyTextAttack = engine::Ref<engine::Text>(
        &Label(money.rect->gameObject(), "ValueAttack", 20, engine::TextAnchor::MiddleRight, {0, 0}, {8, 0}));
    StatusBox gems = Status(strip.gameObject(), "Gems", "HUD/gems", {10, -160}, 270, nullptr);
    playerGemsDefence = engine::Ref<engine::Text>(gems.value);
    transformGemDefence = engine::Ref<engine::RectTransform>(gems.rect);

    // The war cry's bar, shown while the cry lasts: under the status column at home, below the
    // newcomer's gift button (20 to 276 from the top) where both show; the world screen moves it on
    // the map's battles.
    engine::Image& warcry = engine::UiFactory::CreateImage(strip.gameObject(), "WarcryBar", kStrip);
    engine::RectTransform& warcryRect = engine::RectTransform::Of(warcry.gameObject());
    warcryRect.Place({0, 1}, {10, -284}, {270, 36});
    warcry.SetRaycastTarget(false);
    playerWarcryImage = engine::Ref<engine::Image>(
        &Fill(warcry.gameObject(), "Bar", kWarcryFill, engine::Image::FillMethod::Horizontal));
    engine::Text& warcryText =
        Label(warcry.gameObject(), "Text", 18, engine::TextAnchor::MiddleCenter, {6, 0}, {6, 0});
    warcryText.SetWrapping(false);
    warcryText.SetBestFit(true, 12, 18);
    textWarcryBar = engine::Ref<engine::Text>(&warcryText);
    playerWarcryBar = engine::Ref<engine::GameObject>(&warcry.gameObject());
    transformWarcry = engine::Ref<engine::RectTransform>(&warcryRect);

    engine::Button& pause = UIWindowKit::LabelledButton(strip.gameObject(), "ButtonPause", "HUD/pause", {1, 1},
                                                        {-10, -10}, {110, 54});
    pause.onClick.AddListener(engine::Callback<>::Bind(this, &UIController::ButtonPressPause));
    transformOptionsBattle = engine::Ref<engine::RectTransform>(&engine::RectTransform::Of(pause.gameObject()));

    // The edition's win-by-video button goes with the pause button, below it on the open field: one
    // face for a home wave, one for an invasion or a colony defence, switched as the battle starts.
    engine::RectTransform& win = engine::UiFactory::CreateRect(pause.gameObject(), "WinByVideo");
    // Low enough to stay clear of the war cry's bar, which a colony's defence puts under the gate's life.
    win.Place({1, 0}, {0, -165}, {220, 50});
    static constexpr const char* kWinTerms[2] = {"HUD/win_wave", "HUD/win_battle"};
    win.gameObject().SetActive(false);
    auto* kind = win.gameObject().AddComponent<CheckBtn>();
    for (int i = 0; i < 2; ++i) {
        engine::Button& face = UIWindowKit::LabelledButton(win.gameObject(), i == 0 ? "ButtonWinWave" : "ButtonWinBattle",
                                                           kWinTerms[i], {0.5f, 0.5f}, {0, 0}, {220, 50}, kWinColor);
        if (engine::Text* label = UIWindowKit::LabelOf(face)) {
            label->SetFontSize(20);
            label->SetWrapping(false);
            label->SetBestFit(true, 12, 20);
        }
        face.onClick.AddListener(engine::Callback<>::Lambda([this] {
            if (mainController) mainController->WinGame();
        }, this));
        kind->btn[static_cast<std::size_t>(i)] = &face.gameObject();
    }
    // Shown once the tutorial is over, when the battle's controller wakes.
    if (auto* main = GetComponent<MainController>()) main->winBtn = &win.gameObject();

    // The own-defence controls: spawn meter and buttons on the left, speed and powers on the right.
    engine::GameObject& defence = *canvasDefence;
    engine::Image& meter = engine::UiFactory::CreateImage(defence, "SpawnMeter", kStrip);
    engine::RectTransform::Of(meter.gameObject()).Place({0, 0}, {20, 132}, {390, 30});
    meter.SetRaycastTarget(false);
    playerSpawnImage = engine::Ref<engine::Image>(
        &Fill(meter.gameObject(), "Bar", kSpawnFill, engine::Image::FillMethod::Horizontal));
    playerSpawnText = engine::Ref<engine::Text>(
        &Label(meter.gameObject(), "Label", 20, engine::TextAnchor::MiddleCenter, {0, 0}, {0, 0}));
    static constexpr const char* kUnitTerms[4] = {"HUD/unit_sword", "HUD/unit_spear", "HUD/unit_archer",
                                                  "HUD/unit_mounted"};
    using Press = void (UIController::*)();
    static constexpr Press kUnitPress[4] = {
        &UIController::ButtonPressSpawnDefenceMeelee, &UIController::ButtonPressSpawnDefenceSpear,
        &UIController::ButtonPressSpawnDefenceArrow, &UIController::ButtonPressSpawnDefenceCavalry};
    // Each line's soldier, one picture per tier; the button shows the tier in training.
    static constexpr RomanUnitLine kUnitLines[4] = {RomanUnitLine::Melee, RomanUnitLine::Spear,
                                                    RomanUnitLine::Ranged, RomanUnitLine::Mounted};
    std::vector<std::shared_ptr<engine::Texture>>* cards[4] = {&spriteCardsMelee, &spriteCardsSpear,
                                                               &spriteCardsRanged, &spriteCardsMounted};
    for (int i = 0; i < 4; ++i) {
        cards[i]->clear();
        for (int tier = 0; tier < RomanUnitTierCount(kUnitLines[i]); ++tier)
            cards[i]->push_back(art::RomanUnitPortrait(kUnitLines[i], tier));
    }
    for (int i = 0; i < 4; ++i) {
        engine::Button& unit = UIWindowKit::LabelledButton(defence, "ButtonUnit" + std::to_string(i), kUnitTerms[i],
                                                           {0, 0}, {20.0f + i * 100.0f, 20}, {90, 100}, kUnitButton);
        engine::Image& card = engine::UiFactory::CreateImage(unit.gameObject(), "Card",
                                                             engine::Color::white(), cards[i]->front());
        engine::RectTransform::Of(card.gameObject()).Place({0.5f, 1.0f}, {0, -2}, {68, 68});
        card.SetPreserveAspect(true);
        card.SetRaycastTarget(false);
        buttonDefenceUnitsImage[i] = engine::Ref<engine::Image>(&card);
        if (engine::Text* label = UIWindowKit::LabelOf(unit)) {
            label->SetFontSize(20);
            label->SetWrapping(false);
            label->SetBestFit(true, 12, 20);
            engine::RectTransform::Of(label->gameObject()).Stretch({2, 2}, {2, 70});
        }
        unit.onClick.AddListener(engine::Callback<>::Bind(this, kUnitPress[i]));
        buttonDefenceUnits[i] = engine::Ref<engine::Button>(&unit);
    }

    static constexpr const char* kPowerTerms[3] = {"HUD/power_warcry", "HUD/power_boulders", "HUD/power_arrows"};
    static constexpr art::IconKind kPowerIcons[3] = {art::IconKind::PowerWarCry, art::IconKind::PowerBoulders,
                                                     art::IconKind::PowerArrows};
    auto powers = [&](engine::GameObject& screen, std::array<engine::Ref<engine::Button>, 3>& buttons,
                      std::array<engine::Ref<engine::Image>, 3>& images) {
        for (int i = 0; i < 3; ++i) {
            engine::Button& power =
                UIWindowKit::LabelledButton(screen, "ButtonPower" + std::to_string(i), kPowerTerms[i], {1, 0},
                                            {-20.0f - (2 - i) * 110.0f, 20}, {100, 100}, kPowerButton);
            if (engine::Text* label = UIWindowKit::LabelOf(power)) label->SetFontSize(16);
            ButtonIcon(power, kPowerIcons[i]);
            images[i] = engine::Ref<engine::Image>(&ReloadImage(power));
            if (engine::Text* label = UIWindowKit::LabelOf(power)) label->transform().SetAsLastSibling();
            power.onClick.AddListener(engine::Callback<>::Lambda([this, i] { ButtonPressPower(i); }, this));
            buttons[i] = engine::Ref<engine::Button>(&power);
        }
    };
    powers(defence, buttonDefencePowers, buttonDefencePowersImage);

    // The towers' volley and the two catapults, left of the powers; shown only where the slot is built.
    auto shot = [&](const std::string& name, const char* term, float x) -> engine::Button& {
        engine::Button& b = UIWindowKit::LabelledButton(defence, name, term, {1, 0}, {x, 20}, {100, 100}, kPowerButton);
        if (engine::Text* label = UIWindowKit::LabelOf(b)) label->SetFontSize(16);
        return b;
    };
    engine::Button& tower = shot("ButtonTower", "HUD/shoot_towers", -360.0f - 2 * 110.0f);
    ButtonIcon(tower, art::IconKind::TowerFire);
    buttonTowerImage = engine::Ref<engine::Image>(&ReloadImage(tower));
    if (engine::Text* label = UIWindowKit::LabelOf(tower)) label->transform().SetAsLastSibling();
    tower.onClick.AddListener(engine::Callback<>::Bind(this, &UIController::ButtonPressShootTower));
    buttonDefenceTower = engine::Ref<engine::Button>(&tower);
    static constexpr const char* kCatapultTerms[2] = {"HUD/shoot_catapult_1", "HUD/shoot_catapult_2"};
    for (int i = 0; i < 2; ++i) {
        engine::Button& catapult = shot("ButtonCatapult" + std::to_string(i), kCatapultTerms[i], -360.0f - (1 - i) * 110.0f);
        ButtonIcon(catapult, art::IconKind::CatapultFire);
        buttonCatapultImage[static_cast<std::size_t>(i)] = engine::Ref<engine::Image>(&ReloadImage(catapult));
        if (engine::Text* label = UIWindowKit::LabelOf(catapult)) label->transform().SetAsLastSibling();
        catapult.onClick.AddListener(engine::Callback<>::Lambda([this, i] { ButtonPressShootCatapult(i); }, this));
        buttonDefenceCatapult[static_cast<std::size_t>(i)] = engine::Ref<engine::Button>(&catapult);
    }
    powers(*canvasAttack, buttonAttackPowers, buttonAttackPowersImage);

    // One speed button for every screen: in the camp it only switches the saved choice. It stays clear
    // of the camp's map and next-wave buttons, whose right edge is 150 from the screen's.
    engine::Button& speed = UIWindowKit::LabelledButton(strip.gameObject(), "ButtonSpeed", "", {1, 0}, {-20, 132},
                                                        {120, 54}, UIWindowKit::kButtonQuiet);
    speed.onClick.AddListener(engine::Callback<>::Bind(this, &UIController::ButtonPressSpeed));
    buttonSpeed = engine::Ref<engine::Button>(&speed);
    static constexpr const char* kSpeedTerms[2] = {"HUD/speed_normal", "HUD/speed_fast"};
    for (int i = 0; i < 2; ++i) {
        engine::Text& face = Label(speed.gameObject(), "Speed" + std::to_string(i), 20,
                                   engine::TextAnchor::MiddleCenter, {4, 0}, {4, 0});
        UIWindowKit::Translate(face, kSpeedTerms[i]);
        spriteSpeed[i] = engine::Ref<engine::GameObject>(&face.gameObject());
    }

    BuildCampButtons(*canvasUpgrade);
    panelCardUI = engine::Ref<PanelCardUI>(&PanelCardUI::Build(canvas));
    // Moves the status column and the options clear of a phone's notch; Awake adapts once the screen's
    // own layout is set.
    auto* adapter = canvas.AddComponent<UIAdapter>();
    adapter->type = UIAdapter::Type::Main;
    adapter->hpObject = transformLife;
    adapter->expObject = transformExp;
    // At home the coins stand at the left edge, where the shift meant for them would push them off.
    adapter->moneyInvasion = transformMoney_Attack;
    adapter->battleOptions = transformOptionsBattle;
    uiAdapter = engine::Ref<UIAdapter>(adapter);
    // The start buttons of an invasion and a colony defence are the camp panel's.
    // The screen the scene opens on is there from the first frame; the screen change lays it out.
    switch (MainController::worldScreen) {
        case WorldScreen::Upgrade: canvasUpgrade->SetActive(true); break;
        case WorldScreen::Attack: canvasInvasion->SetActive(true); break;
        case WorldScreen::Defend: canvasDefendColony->SetActive(true); break;
        case WorldScreen::AttackStarted: canvasAttack->SetActive(true); break;
        case WorldScreen::UpgradeStarted:
        case WorldScreen::DefendStarted: canvasDefence->SetActive(true); break;
    }
}

void UIController::BuildCampButtons(engine::GameObject& canvas) {
    engine::Button& next = UIWindowKit::LabelledButton(canvas, "ButtonNextWave", "NORMAL/next_wave",
                                                       {1.0f, 0.0f}, {-150, 70}, {240, 80});
    next.onClick.AddListener(engine::Callback<>::Bind(this, &UIController::ButtonPressNextWave));
    buttonNextWave = engine::Ref<engine::GameObject>(&next.gameObject());
}

}  // namespace game

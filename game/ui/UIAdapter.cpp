/*
 * Gives interface panels fixed horizontal positions on the listed phone models. Awake records the
 * first adapter on every device, then stops unless the model is listed, and otherwise applies the
 * set of positions for its type. The positions are absolute, so applying a set twice gives the
 * same result.
 */
#include "game/ui/UIAdapter.h"

#include <array>
#include <string_view>

#include "engine/platform/Device.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/MainController.h"

namespace game {

namespace {
// Compared as whole strings, so a model that is not spelled out here keeps the normal layout.
constexpr std::array<std::string_view, 6> kNotchedModels{"iPhone10,3", "iPhone10,6", "iPhone11,8",
                                                         "iPhone11,2", "iPhone11,6", "iPhone11,4"};

// Sets x and keeps y.
void SetX(const engine::Ref<engine::RectTransform>& rect, float x) {
    // Unset panels are skipped, so an adapter needs only the references its own screen has.
    if (!rect) return;
    engine::Vector2 p = rect->anchoredPosition();
    rect->SetAnchoredPosition({x, p.y});
}
}  // namespace

void UIAdapter::ResetStatics() {
    instance = nullptr;
}

bool UIAdapter::IsIPhoneX() {
    const std::string model = engine::Device::Model();
    for (std::string_view notched : kNotchedModels)
        if (model == notched) return true;
    return false;
}

void UIAdapter::Awake() {
    if (!instance) instance = engine::Ref<UIAdapter>(this);
    if (!IsIPhoneX()) return;
    if (type == Type::Main) {
        AdaptMain();
    } else {
        AdaptMap();
    }
}

void UIAdapter::AdaptMain() {
    SetX(panelTurn, -17);
    SetX(panelUpgradeUnits, 35);
    SetX(panelUpgradeBase, -47);
    SetX(panelUnitSpawn, 40);
    SetX(panelPowerButtons, -25);
    // The screen is read once per call and decides the rest: hpObject goes to 56 on Upgrade but to
    // -35 on Attack or Defend, and on other screens only the five panels above move.
    const WorldScreen screen = MainController::worldScreen;
    if (screen == WorldScreen::Upgrade) {
        SetX(hpObject, 56);
        SetX(expObject, 56);
        SetX(moneyWaves, -30);
        SetX(battleOptions, -30);
    } else if (screen == WorldScreen::Attack || screen == WorldScreen::Defend) {
        SetX(hpObject, -35);
        SetX(battleOptions, 115);
        SetX(gameOptions, -135);
        SetX(moneyInvasion, 30);
        // The cards panel's lower-left corner moves with it.
        if (panelCards) panelCards->SetOffsetMin({12.5f, 0});
    }
}

void UIAdapter::AdaptMap() {
    SetX(panelMoney, 30);
    SetX(defendButton, 35);
    SetX(invadeButton, 35);
    SetX(backButton, -35);
    SetX(heroNotification, -40);
    SetX(mercNotification, -40);
    SetX(empireBar, -40);
}

void UIAdapter::AdaptWindow(engine::RectTransform* window, float x, float y) {
    // Replaces both coordinates, unlike SetX, and does nothing for a null window.
    if (window && IsIPhoneX()) window->SetAnchoredPosition({x, y});
}

}  // namespace game

#pragma once
// Shifts the heads-up display's and the map's panels clear of the notch on phones that have one.
// Only a few iPhone models are notched; on every other device nothing moves.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

namespace game {

class UIAdapter : public engine::Behaviour {
  public:
    enum class Type { Main = 0, Map = 1 };

    // The first adapter created.
    static inline engine::Ref<UIAdapter> instance;
    static void ResetStatics();

    Type type = Type::Main;
    engine::Ref<engine::RectTransform> battleOptions, gameOptions, moneyInvasion, moneyWaves, expObject,
        hpObject, panelTurn, panelUpgradeUnits, panelUpgradeBase, panelPowerButtons, panelUnitSpawn,
        panelCards, panelMoney, defendButton, invadeButton, empireBar, heroNotification, mercNotification,
        backButton;

    // Whether the device's model is one of the notched ones.
    static bool IsIPhoneX();
    void AdaptMain();
    void AdaptMap();
    // On a notched phone, puts the window at (x, y).
    static void AdaptWindow(engine::RectTransform* window, float x, float y);

    void Awake() override;
};

}  // namespace game

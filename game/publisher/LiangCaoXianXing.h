#pragma once

#include "engine/core/Component.h"
#include "game/publisher/SupplyPanel.h"

namespace engine {
class Text;
}

namespace game {
// The supplies panel: a tenth of the player's coins (at least 1000) and gems (at least 10) for a
// rewarded video.
class LiangCaoXianXing : public SupplyPanel {
  public:
    engine::Ref<engine::Text> goldText, gemText;
    engine::Ref<UIController> uIController;

    static int OfferedCoins(float coins);
    static int OfferedGems(int gems);

    void OnEnable() override;
    void GetAssetButtonClicked();
    void GetAssetButtonClickedCallBack();

  protected:
    void OfferInterstitial() override;
    engine::Ref<UIController> Display() const override { return uIController; }
};
}  // namespace game

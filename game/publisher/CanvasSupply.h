#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {
// The supply badge of a home wave: one of its two badges at random, each opening its panel; it goes
// when the wave ends.
class CanvasSupply : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> liangcao, jingbing, canvasLiangCao, canvasJingBing;

    // The badge with its two buttons and both panels, all hidden, on the battle's canvas; returns the
    // badge's object.
    static engine::GameObject& Build(engine::GameObject& canvas);

    void OnEnable() override;
    void Update() override;
    void LiangCaoButtonClicked();
    void JingBingButtonClicked();
};
}  // namespace game

#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"

namespace game {
// The supply badge of a home wave: one of its two badges at random, each opening its panel; it goes
// when the wave ends.
class CanvasSupply : public engine::Behaviour {
  public:
    // A badge's movement: offsets from where it rests, walked in `duration` seconds of game time; it
    // ends where it began, so every showing starts from the same place.
    struct MovementPath {
        std::vector<engine::Vector3> points;
        float duration = 0.9f;
    };
    engine::Ref<engine::GameObject> liangcao, jingbing, canvasLiangCao, canvasJingBing;
    MovementPath liangcaoPath, jingbingPath;

    // The badge with its two buttons and both panels, all hidden, on the battle's canvas; returns the
    // badge's object.
    static engine::GameObject& Build(engine::GameObject& canvas);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LiangCaoButtonClicked();
    void JingBingButtonClicked();

  private:
    // One frame after the badge shows, so the layout has placed it first.
    engine::Routine PlayPathNextFrame(engine::Ref<engine::GameObject> badge, MovementPath path);
    engine::Vector3 liangcaoRest_, jingbingRest_;
};
}  // namespace game

/*
 * Passes a press and its release on the background to Touch_Battle as true and false, looking the
 * instance up at each event and doing nothing when there is none.
 */
#include "game/battle/BattleBackground.h"

#include "game/battle/Touch_Battle.h"
#include "game/framework/ZandoltInjector.h"

namespace game {

void BattleBackground::OnPointerDown(const engine::PointerEventData&) {
    if (auto touch = ZandoltInjector::the().InjectInstance<Touch_Battle>()) touch->TouchingBackground(true);
}

void BattleBackground::OnPointerUp(const engine::PointerEventData&) {
    if (auto touch = ZandoltInjector::the().InjectInstance<Touch_Battle>()) touch->TouchingBackground(false);
}

}  // namespace game

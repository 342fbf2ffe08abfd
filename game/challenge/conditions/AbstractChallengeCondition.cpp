/*
 * Holds the two steps shared by all quest conditions: finishing a quest once its condition is met,
 * and building its description text. TryCompleteCondition does nothing until CheckCondition holds,
 * so it can be called after every counted event.
 */
#include "game/challenge/conditions/AbstractChallengeCondition.h"

#include "engine/text/Format.h"
#include "engine/text/Translations.h"
#include "game/campaign/tavern/TavernController.h"
#include "game/framework/ZandoltFormatter.h"
#include "game/framework/ZandoltInjector.h"

namespace game {

void AbstractChallengeCondition::TryCompleteCondition() {
    if (!CheckCondition()) return;
    // The handler leaves its event before listeners run, so a listener that calls Init on this
    // same condition keeps the handler Init adds.
    ConditionCompleted();
    onCompleted.Dispatch();
    if (!tavernController) tavernController = ZandoltInjector::the().InjectInstance<TavernController>();
    // Without a tavern (a test scene, the mini-game) the quest still completes; only the flag waits.
    if (tavernController) TavernController::challengeActive(0);
}

std::string AbstractChallengeCondition::Describe(float remaining, bool singularAllowed) const {
    const std::string& term = singularAllowed && remaining == 1.0f && !singularDescriptionKey.empty()
                                  ? singularDescriptionKey
                                  : conditionDescriptionKey;
    return engine::FormatComposite(engine::Translations::Get(term),
                                   ZandoltFormatter::FormatNumber(remaining, "###"));
}

}  // namespace game

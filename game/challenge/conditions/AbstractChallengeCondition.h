#pragma once
// A tavern quest's condition: a data asset that counts one game event while it is the current quest.
// Only one quest is current at a time, so every condition keeps its progress under the same key.
//
// `Init` starts counting (from 0, or from the stored progress after a restart); each counted event is
// stored at once and tested; once met, the condition leaves its event, tells `onCompleted` and clears
// the tavern's `challengeActive`. The assets live for the whole process, and so do the event hub's
// signals: `Init` adds its handler only when none is there yet, so a quest is never counted twice.
#include <string>

#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "game/framework/ZandoltSignal.h"

namespace game {

class TavernController;

class AbstractChallengeCondition : public engine::Asset {
  public:
    // The progress of every condition except the coins condition (int, default 0).
    static inline const std::string SAVED_VALUE_KEY_INT{"ChallengeConditionSavedValueInt"};
    // The progress of the coins condition (float, default 0).
    static inline const std::string SAVED_VALUE_KEY{"ChallengeConditionSavedValue"};

    // Dispatched each time the condition is found met.
    ZandoltSignal onCompleted;
    // The description's term, and the one used when exactly one unit remains.
    std::string conditionDescriptionKey;
    std::string singularDescriptionKey;
    // Looked up the first time a completion needs it.
    engine::Ref<TavernController> tavernController;

    // Starts counting as the current quest: from 0 with `restartValue`, else from the stored progress.
    virtual void Init(bool restartValue) = 0;
    // The counter reached the amount needed.
    virtual bool CheckCondition() const = 0;
    // Counter ÷ amount needed (above 1 is possible).
    virtual float GetProgress() const = 0;
    virtual int GetValueNeeded() const = 0;
    // The translated description with the amount still to do.
    virtual std::string GetDescriptionText() const = 0;
    // The tavern may roll this condition now.
    virtual bool CheckCanBeSet() const = 0;
    // Stops counting: takes the handler off its event.
    virtual void ConditionCompleted() = 0;
    // The condition's kind, for log lines.
    virtual const char* typeName() const = 0;

    bool running() const { return !CheckCondition(); }
    // When met: leaves the event, dispatches `onCompleted` and clears the tavern's `challengeActive`.
    void TryCompleteCondition();

  protected:
    // The term's text with `remaining` formatted "###"; `singularAllowed` picks the singular term at 1.
    std::string Describe(float remaining, bool singularAllowed) const;
};

}  // namespace game

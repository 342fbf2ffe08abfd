// The general's powers of UpgradesController: the showers dropped on a tapped point, the war cry
// with its effects and bar, and the general's order gesture.
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/text/Format.h"
#include "engine/text/Translations.h"
#include "engine/ui/Text.h"
#include "game/battle/ArrowsShower.h"
#include "game/battle/BattleEffects.h"
#include "game/battle/BouldersShower.h"
#include "game/battle/Cohort.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/MainController.h"
#include "game/battle/UIController.h"
#include "game/battle/UpgradesController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/services/AudioPrefsController.h"

namespace game {

namespace {

constexpr float kWarcryParticlesSeconds = 4.0f;
constexpr float kWarcryEffectFadeSeconds = 2.0f;
constexpr const char* kDamageTerm = "NORMAL/damage";

// An unknown path gives a warning in the log and a null result, so callers have to test the
// pointer before using it.
engine::GameObject* InstantiateIfKnown(const std::string& path, engine::Vector3 at) {
    if (!engine::Resources::HasTemplate(path)) {
        engine::Log::Warning("UpgradesController: no template " + path);
        return nullptr;
    }
    return engine::Instantiate(engine::Resources::Load(path), at, engine::Quaternion{});
}

}  // namespace

void UpgradesController::ShootPower(engine::Vector3 target) {
    const int index = UIController::PowerIndex;
    // Slot 0 of the counters belongs to the war cry, so a shower uses the slot one above its own
    // index: boulders (0) zero slot 1, arrows (1) zero slot 2. The bound is checked on index + 1
    // for that reason; with a vector of two, index 1 touches no counter, yet the arrows still
    // fall.
    if (mainController && index >= 0 && index + 1 < static_cast<int>(mainController->timeReloadPowerCounter.size()))
        mainController->timeReloadPowerCounter[static_cast<std::size_t>(index + 1)] = 0.0f;
    // The showers turn to face the attackers' side themselves in an invasion.
    if (index == 0)
        BouldersShower::SpawnAt(target);
    else if (index == 1)
        ArrowsShower::SpawnAt(target);
}

void UpgradesController::OrderGeneral() {
    // The general's order gesture is played by his own behaviour on the wall model.
}

// Starts the cry: zeroes its counter, shouts at the general, sets the duration, hangs an effect on
// the living friendly soldiers, then raises the flag and the bar. FinishWarCry undoes the flag,
// the bar and the soldiers' effects; the shout is destroyed by its own delay.
void UpgradesController::OrderGeneralWarcry() {
    if (mainController) mainController->timeReloadPowerCounter[0] = 0.0f;
    const engine::Vector3 generalAt =
        generalObject.object ? generalObject.object->transform().position() : engine::Vector3{};
    if (engine::GameObject* shout = InstantiateIfKnown(BattleEffects::WAR_CRY_PATH, generalAt + engine::Vector3{0, 1.5f, 0}))
        engine::Destroy(shout, kWarcryParticlesSeconds);

    const int level = PlayerPrefsController::GeneralTechPowers_WarCry;
    // Linear in the level: level 0 gives the bare base, level 3 the base plus three times the
    // per-level share.
    timeWarcry = ConfigPrefsController::generalPowerWarCryDurationBase +
                 ConfigPrefsController::generalPowerWarCryDurationPerLevel * static_cast<float>(level);
    timeWarcryActual = timeWarcry;

    // Looked up once, ahead of the loops. If the template is missing the soldiers get no effect,
    // but the cry still becomes active with its bar and sound.
    const bool effectKnown = engine::Resources::HasTemplate(BattleEffects::WAR_CRY_EFFECT_PATH);
    for (const engine::Ref<Cohort>& cohort : cohortsFriendArray) {
        if (!cohort || !effectKnown) continue;
        for (std::size_t i = 0; i < cohort->soldiersArray.size(); ++i) {
            const engine::Ref<CohortSoldier>& soldier = cohort->soldiersArray[i];
            // deadSoldier runs parallel to soldiersArray, so both must be read with the same i.
            if (!soldier || cohort->deadSoldier[i]) continue;
            // The soldier's transform is passed as parent, so the effect moves along with him.
            engine::GameObject* effect =
                engine::Instantiate(engine::Resources::Load(BattleEffects::WAR_CRY_EFFECT_PATH), soldier->transform().position(),
                                    engine::Quaternion{}, &soldier->transform());
            if (!effect) continue;
            if (auto* particles = effect->GetComponentInChildren<engine::ParticleSystem>())
                particlesWarCryArray.emplace_back(particles);
        }
    }

    isWarcryActive = true;
    // The configuration holds fractions and the bar shows percent: a base of 0.2 and 0.05 per
    // level at level 2 would give (0.2 + 0.1) * 100, shown as "+30% " and the translated damage
    // word.
    const float bonus = (ConfigPrefsController::generalPowerWarCryDamageBase +
                         ConfigPrefsController::generalPowerWarCryDamagePerLevel * static_cast<float>(level)) *
                        100.0f;
    if (uiController) {
        if (uiController->playerWarcryBar) uiController->playerWarcryBar->SetActive(true);
        if (uiController->textWarcryBar)
            uiController->textWarcryBar->SetText("+" + engine::FormatNumber(bonus, "G7") + "% " +
                                                 engine::Translations::Get(kDamageTerm));
    }
    if (PlayerPrefsController::isSfx && audioSource && sfxPowerWarCry)
        audioSource->PlayOneShot(sfxPowerWarCry, AudioPrefsController::Battle(AudioPrefsController::volumeBattlePowerWarcry));
}

void UpgradesController::FinishWarCry() {
    for (const auto& particles : particlesWarCryArray) {
        // The effects hang under soldiers who may be gone before the cry ends, so an entry can be
        // empty by now.
        if (!particles) continue;
        // Stopping comes before the delayed destruction so that particles already in the air can
        // fade out during those two seconds.
        particles->Stop();
        engine::Destroy(&particles->gameObject(), kWarcryEffectFadeSeconds);
    }
    // OrderGeneralWarcry appends without clearing, so the list has to be emptied here or the next
    // cry would start with old entries.
    particlesWarCryArray.clear();
    isWarcryActive = false;
    if (uiController && uiController->playerWarcryBar) uiController->playerWarcryBar->SetActive(false);
}

}  // namespace game

#pragma once
// What the save readers' fuzz targets share: the game's state wired as at start-up over a store
// that lives in memory, holding a progress of the player's.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/app/StaticState.h"
#include "game/data/PlayerPrefsController.h"

namespace fuzzsupport {

using P = game::PlayerPrefsController;

// The progress as a cloud-save document, written once the store was filled.
inline std::string& Baseline() {
    static std::string text;
    return text;
}

[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "FUZZ FINDING: %s\n", what);
    std::abort();
}

// Once per process: the game's statics and services, a quiet log and the store with the progress.
inline void SetUpOnce() {
    if (!Baseline().empty()) return;
    engine::Log::SetEchoToStderr(false);
    // A store without a file: saves commit to memory, so each input costs no disk write.
    engine::PlayerPrefs::Open(":memory:");
    game::ResetAllStatics();
    P::playerMoneyDirect(1500.5f);
    P::playerGemsDirect(40);
    P::playerWave(23);
    P::WallLvl = 6;
    P::heroeLvl[2] = 3;
    P::CitiesConquered[4] = true;
    P::cardEffectArray = {game::CardEffect::TowerDamage, game::CardEffect::HeroesDamage};
    P::cardGradeArray = {game::CardGrade::Gold, game::CardGrade::Silver};
    P::SaveDefenceStats();
    P::SaveCharacters();
    P::SaveMap();
    P::SaveJustCards();
    engine::PlayerPrefs::Save();
    // A read marks every tutorial step done and clears the formation: the progress the targets
    // return to is the one a read of it leaves, so that putting it back changes nothing.
    if (!P::CloudSaveRead(P::CloudSaveWrite(), true)) Fail("the progress could not be read back");
    Baseline() = P::CloudSaveWrite();
    if (!P::CloudSaveRead(Baseline(), true) || P::CloudSaveWrite() != Baseline())
        Fail("reading the progress back changes it");
}

// Refused texts between two comparisons of the whole progress. Writing the progress out costs
// several times the read it checks (most inputs are refused), and a refusal that changes anything
// does so for every text that takes its path: one in 16 still finds it at once.
inline constexpr int kRefusalsPerProgressCheck = 16;

// After a reader refused a text: aborts (a finding) unless the store is untouched and, every
// kRefusalsPerProgressCheck refusals, the progress exactly as before. After a reader took one:
// puts the progress back for the next input.
inline void CheckRefusedOrRestore(bool accepted) {
    if (accepted) {
        if (!P::CloudSaveRead(Baseline(), true)) Fail("the progress could not be put back");
        return;
    }
    if (engine::PlayerPrefs::HasUnsavedChanges()) Fail("a refused text left changes in the store");
    static int refusals = 0;
    if (++refusals % kRefusalsPerProgressCheck == 0 && P::CloudSaveWrite() != Baseline())
        Fail("a refused text changed the progress");
}

}  // namespace fuzzsupport

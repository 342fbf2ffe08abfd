// Prints the camp-wave balance for waves 1 to 3000 as tab-separated text with a header line, for
// checking against an independent computation. Values are those of a fresh player without
// pandemonium; floats are printed with nine significant digits, enough to tell every float apart.
#include <cstdio>

#include "game/data/ConfigPrefsController.h"

namespace {

using game::CohortSubType;
using game::CohortType;
using game::ConfigPrefsController;

// The kind of a home wave: hordes before wave 5, then elephants every 30 waves and armies on
// the other multiples of 10.
int WaveType(int wave) {
    if (wave < 5) return ConfigPrefsController::waveTypeNormal;
    if (wave % ConfigPrefsController::waveElephantPerWave == 0)
        return ConfigPrefsController::waveTypeElephants;
    if (wave % ConfigPrefsController::waveArmyPerWave != 0) return ConfigPrefsController::waveTypeNormal;
    return ConfigPrefsController::waveTypeArmy;
}

const char* WaveTypeName(int type) {
    switch (type) {
        case ConfigPrefsController::waveTypeArmy:
            return "army";
        case ConfigPrefsController::waveTypeElephants:
            return "elephants";
        default:
            return "normal";
    }
}

}  // namespace

int main() {
    using C = ConfigPrefsController;
    constexpr int kLastWave = 3000;
    std::printf(
        "wave\tfaction\ttype\tenemies\tfactor\tsword_hp\tsword_attack\tarcher_attack\tram_hp\tram_attack\t"
        "elephant_hp\telephant_attack\telephant_archer_attack_trio\tkill_coins\tkill_exp\twave_coins\t"
        "video_coins\trate_coins\n");
    for (int wave = 1; wave <= kLastWave; ++wave) {
        const int type = WaveType(wave);
        const int n = C::GetUnitsBarbarianAmount(wave, type);
        std::printf("%d\t%d\t%s\t%d\t%.9g\t", wave, static_cast<int>(C::GetFaction(wave)), WaveTypeName(type),
                    n, C::GetBalanceMultiplier(wave));
        std::printf("%.9g\t%.9g\t%.9g\t",
                    C::GetUnitsBarbarianHealth(CohortType::Mixed, CohortSubType::None, wave, n),
                    C::GetUnitsBarbarianAttack(CohortType::Mixed, CohortSubType::None, wave, n),
                    C::GetUnitsBarbarianAttack(CohortType::Ranged, CohortSubType::Javaline, wave, n));
        std::printf("%.9g\t%.9g\t",
                    C::GetUnitsBarbarianHealth(CohortType::Siege, CohortSubType::None, wave, n),
                    C::GetUnitsBarbarianAttack(CohortType::Siege, CohortSubType::None, wave, n));
        std::printf("%.9g\t%.9g\t%.9g\t",
                    C::GetUnitsBarbarianHealth(CohortType::Siege, CohortSubType::Mounted, wave, n),
                    C::GetUnitsBarbarianAttack(CohortType::Siege, CohortSubType::Mounted, wave, n),
                    C::GetUnitsBarbarianAttack(CohortType::Siege, CohortSubType::Javaline, wave, 3));
        std::printf("%.9g\t%.9g\t%.9g\t%d\t%d\n", C::GetUnitsBarbarianIncomeMoney(wave, n),
                    C::GetUnitsBarbarianIncomeExp(wave, n), C::GetWaveBarbarianIncomeMoney(wave, n),
                    C::GetVideosIncome(wave), C::GetRateIncome(wave));
    }
    return 0;
}

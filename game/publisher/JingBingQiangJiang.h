#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/time/Routine.h"
#include "game/publisher/SupplyPanel.h"
#include "game/publisher/UtisTech.h"

namespace engine {
class CanvasGroup;
class Image;
class Texture;
}  // namespace engine

namespace game {
// The elite-troops panel: for a rewarded video, one cohort each of the player's two least advanced
// unit lines (two melee cohorts while melee is the only line), spawned free of the spawn meter.
class JingBingQiangJiang : public SupplyPanel {
  public:
    engine::Ref<engine::Image> firstIcon, secondIcon;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    int actualMeleeIndex = 0, actualSpearIndex = 0, actualRangedIndex = 0, actualMountedIndex = 0;
    engine::Ref<game::UIController> UIController;
    std::vector<UtisTech> tempList;
    // One picture per tier of each line: melee, spear, ranged, mounted.
    std::array<std::vector<std::shared_ptr<engine::Texture>>, 4> spriteCards;

    // The lines offered from the saved technology, weakest first.
    static std::vector<UtisTech> BuildOffer();

    void OnEnable() override;
    void SummonButtonClicked();
    // Spawns one cohort of the entry's line, free.
    void Summon(const UtisTech& entry);
    void UpdateIcon(engine::Image* image, const UtisTech& entry);

  protected:
    void OfferInterstitial() override;
    engine::Ref<game::UIController> Display() const override { return UIController; }

  private:
    engine::Routine SummonRoutine();
};
}  // namespace game

#pragma once
// The hero purchase window "UI/WindowStore/CanvasStoreBuyHero": the hero's level-1 statistics and
// description; OK checks the gems, as the heroes tab does not.
#include <vector>

#include "game/campaign/cards/UIWindowStoreBase.h"

namespace game {

class UIWindowStoreHero : public UIWindowStoreBase {
  public:
    static constexpr const char* PATH = "UI/WindowStore/CanvasStoreBuyHero";
    // Set in the template: one look per hero.
    std::vector<engine::Color> spriteHero;
    engine::Ref<engine::Text> textHeroDescription, textStatsHp, textStatsAttack, textStatsDefence;
    int heroIndex = 0;

    static void RegisterTemplates();
    static engine::Ref<UIWindowStoreHero> Create(engine::Ref<UIStoreMenu> store,
                                                 engine::Ref<SfxUIController> sfx, int index);
    void Initialize(engine::Ref<UIStoreMenu> store, engine::Ref<SfxUIController> sfx, int index);
    void ButtonOk() override;
};

}  // namespace game

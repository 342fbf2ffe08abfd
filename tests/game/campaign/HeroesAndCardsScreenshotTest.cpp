// Pictures of the hero window, the unlock popups, the unlock animation and the card strip, reached
// the way a player reaches them, in both languages.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "CampaignShots.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "game/battle/MainController.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UIController.h"
#include "game/campaign/cards/CardsController.h"
#include "game/campaign/cards/PanelCardUI.h"
#include "game/campaign/upgrades/AnimationUnlockCharacter.h"
#include "game/campaign/upgrades/UIUnlockCharacter.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"

namespace {

using game::WorldScreen;
using Player = game::PlayerPrefsController;

class HeroesAndCardsScreenshotTest : public campaigntest::CampaignShotTest {};

TEST_F(HeroesAndCardsScreenshotTest, HeroWindowPopupsAnimationAndCardStripInChineseAndEnglish) {
    if (!Open())
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
    for (const std::string language : {"zh-CN", "en"}) {
        SCOPED_TRACE(language);
        const std::string tag = language == "en" ? "en" : "zh";
        Language(language);
        LoadMainScene(WorldScreen::Upgrade);
        // Over the state the scene loaded: two heroes, the commander in the first slot.
        Player::tutorialSteps.fill(true);
        Player::heroeLvl = {12, 0, 100, 0, 0, 0, 0};
        Player::heroeSelected = {game::HeroeType::RomanCommander, game::HeroeType::None};
        Player::playerGems(30);
        Frames(35);

        // The camp's second hero slot: both heroes listed, the commander already in the other slot.
        auto* camp = engine::GameObject::Find("MainController")->GetComponent<game::UICampPanel>();
        camp->UpdateHeroeIcons();
        Frames(2);
        Shot("camp-hero-slots-" + tag);
        ASSERT_TRUE(camp->buttonHeroSlots[1]->gameObject().activeInHierarchy());
        camp->buttonHeroSlots[1]->Press();
        Frames(3);
        Shot("heroes-" + tag);
        engine::Input::PushKey(engine::KeyCode::Escape, true);
        Frames(1);
        engine::Input::PushKey(engine::KeyCode::Escape, false);
        Frames(1);

        for (auto [type, index, name] : {std::tuple{game::ArmyType::Mercenary, 5, "mercenary"},
                                         std::tuple{game::ArmyType::Heroe, 6, "tavern-hero"}}) {
            engine::GameObject* window = engine::InstantiatePath(game::UIUnlockCharacter::WINDOW_PATH);
            ASSERT_NE(window, nullptr);
            engine::Ref<game::UIUnlockCharacter> popup(window->GetComponent<game::UIUnlockCharacter>());
            popup->Initialize(type, index);
            Frames(3);
            Shot(std::string("unlock-") + name + "-" + tag);
            popup->ButtonPressClose();
            Frames(2);
        }

        engine::GameObject* unlock = engine::InstantiatePath(game::AnimationUnlockCharacter::HERO_PATH);
        ASSERT_NE(unlock, nullptr);
        unlock->GetComponent<game::AnimationUnlockCharacter>()->Initialize(2);
        Frames(10);
        Shot("unlock-animation-" + tag);
        Frames(90);

        // Before an invasion: two cards in the slots, the strip slid in after the camera's pan.
        LoadMainScene(WorldScreen::Attack);
        Frames(5);
        auto cards = game::ZandoltInjector::the().InjectInstance<game::CardsController>();
        cards->ActivateCard(game::CardEffect::HeroesDamage, game::CardGrade::Gold, 0);
        cards->ActivateCard(game::CardEffect::MeleeDamage, game::CardGrade::Silver, 1);
        game::ZandoltInjector::the().InjectInstance<game::PanelCardUI>()->UpdateMiniCards();
        engine::GameObject::Find("MainController")->GetComponent<game::UIController>()->ShowLevelUI();
        Frames(20);
        Shot("card-strip-" + tag);
    }
}

}  // namespace

// Pictures of the store's gem tab, the video offer for coins and for gems, the damage offer and a
// coin pop-up over the frozen camp, reached as a player (or, for the dormant offers, a developer)
// reaches them, in both languages.
#include <gtest/gtest.h>

#include <string>

#include "CampaignShots.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/app/ServiceLinks.h"
#include "game/battle/MainController.h"
#include "game/battle/UICampPanel.h"
#include "game/campaign/cards/UIStoreMenu.h"
#include "game/campaign/economy/DamageForVideo.h"
#include "game/campaign/economy/RewardAnimation.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"

namespace {

using Player = game::PlayerPrefsController;

class OffersScreenshotTest : public campaigntest::CampaignShotTest {};

TEST_F(OffersScreenshotTest, GemTabVideoOffersDamageOfferAndCoinPopUpInChineseAndEnglish) {
    // Machines without the offscreen video driver skip the test instead of failing it.
    if (!Open())
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
    for (const std::string language : {"zh-CN", "en"}) {
        SCOPED_TRACE(language);
        // The tag goes into each picture's name, so the second language does not overwrite the
        // pictures of the first.
        const std::string tag = language == "en" ? "en" : "zh";
        Language(language);
        LoadMainScene();
        // The player's state is written after the scene has loaded, so it replaces what the load
        // left.
        Player::tutorialSteps.fill(true);
        Player::playerWave(12);
        engine::PlayerPrefs::SetInt("IAP_1", 2);
        engine::PlayerPrefs::SetInt("FinishTutoria", 1);
        Frames(35);
        auto* camp = engine::GameObject::Find("MainController")->GetComponent<game::UICampPanel>();

        camp->ButtonPressStore(0);
        Frames(3);
        Shot("gem-tab-" + tag);
        game::ZandoltInjector::the().InjectInstance<game::UIStoreMenu>()->ButtonClose();
        Frames(2);

        // These words only name the pictures. The battle alternates the offers itself, coins
        // first, so the list has to keep that order; two offers per language bring the turn back
        // to coins for the next pass.
        for (const char* kind : {"coins", "gems"}) {
            Main().ShowOfferVideo();
            Frames(50);
            Shot(std::string("video-offer-") + kind + "-" + tag);
        }
        // The gem offer is still on screen and would otherwise appear in the damage picture.
        Main().DestroyOffer();
        Frames(2);

        engine::InstantiatePath(game::DamageForVideo::WINDOW_PATH);
        Frames(35);
        Shot("damage-offer-" + tag);
        // Opening this offer stopped the game's time, and closing it sets the time going again.
        engine::FindObjectOfType<game::DamageForVideo>()->ButtonPressClose();
        Frames(2);

        // The pop-up is pictured with the game's time at 0, so its 40 frames of animation have to
        // run on real time.
        engine::Time::SetTimeScale(0.0f);
        game::ServiceLinks::ShowReward(game::RewardAnimation::MONEY_PATH, "2,500");
        Frames(40);
        Shot("coin-pop-up-frozen-" + tag);
        Frames(40);
        // The time scale is shared by the whole engine; left at 0 it would carry over into the
        // next language's pass.
        engine::Time::SetTimeScale(1.0f);
    }
}

}  // namespace

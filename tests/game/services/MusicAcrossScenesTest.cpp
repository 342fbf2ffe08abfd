// The music a player hears after each scene change, driven by the buttons that make the change: the
// track asked for just before a load must be the one playing once the new scene is in.
#include <gtest/gtest.h>

#include <string>

#include "../campaign/map/MapSceneFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/MainController.h"
#include "game/battle/UICampPanel.h"
#include "game/campaign/map/MapController.h"
#include "game/campaign/map/UIDefendColonyMenu.h"
#include "game/campaign/map/UIMapController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/MusicController.h"

namespace {

using game::MusicController;

class MusicAcrossScenesTest : public maptest::MapSceneTest {
  protected:
    static engine::Ref<MusicController> Music() {
        return game::ZandoltInjector::the().InjectInstance<MusicController>();
    }
    // The clip the music player plays, once its fades have had time to end.
    std::string PlayingAfterFades() {
        Play(8.0f);
        engine::Ref<MusicController> music = Music();
        if (!music || !music->audioSource || !music->audioSource->clip) return "nothing";
        EXPECT_TRUE(music->audioSource->isPlaying());
        EXPECT_GT(music->audioSource->volume, 0.5f);
        return music->audioSource->clip->name();
    }
    static std::string Scene() { return engine::SceneManager::GetActiveScene().name; }
    void CampToMap() {
        auto* camp = engine::FindObjectOfType<game::UICampPanel>();
        ASSERT_TRUE(camp);
        camp->ButtonPressMap();
        Step(2);
        ASSERT_EQ(Scene(), "MapScene");
    }
};

TEST_F(MusicAcrossScenesTest, EachSceneChangePlaysTheTrackAskedForBeforeIt) {
    LoadMainScene();
    EXPECT_EQ(PlayingAfterFades(), "Music/Camp");
    const engine::Ref<MusicController> first = Music();

    CampToMap();
    EXPECT_EQ(PlayingAfterFades(), "Music/Map");
    EXPECT_EQ(Music().get(), first.get()) << "one player for the whole run";
    EXPECT_EQ(engine::FindObjectsOfType<MusicController>().size(), 1u);

    Display().ButtonMainMenu();
    Step(2);
    ASSERT_EQ(Scene(), "MainScene");
    EXPECT_EQ(PlayingAfterFades(), "Music/Camp");

    // The colony defence: the pre-battle track is asked for on the map and plays in the camp.
    CampToMap();
    // Colonies enough for the defence mode, held as the map holds them.
    Conquer({1, 2, 3, 4, 5, 6, 7, 8}, 0, 1);
    game::MapController::mapMode = game::MapMode::DefendColony;
    LoadMap();
    Step(2);
    TapCity(1);
    Step();
    auto* menu = engine::FindObjectOfType<game::UIDefendColonyMenu>();
    ASSERT_TRUE(menu);
    menu->ButtonDefend();
    Play(6.0f);  // the loading screen's wait
    ASSERT_EQ(Scene(), "MainScene");
    EXPECT_EQ(PlayingAfterFades(), "Music/PreInvasion");
    EXPECT_EQ(Music().get(), first.get());
}

}  // namespace

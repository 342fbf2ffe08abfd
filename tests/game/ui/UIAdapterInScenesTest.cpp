// The notch adapters where the game puts them: on the camp's heads-up display and on the map, with a
// notched phone's model given to the device so that the shifts show on a desktop too.
#include <gtest/gtest.h>

#include "../campaign/map/MapSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/platform/Device.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/MainController.h"
#include "game/battle/UIController.h"
#include "game/campaign/map/UIMapController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/UIAdapter.h"

namespace {

using game::UIAdapter;
using game::WorldScreen;

class UIAdapterInScenesTest : public maptest::MapSceneTest {
  protected:
    void TearDown() override {
        engine::Device::Reset();
        MapSceneTest::TearDown();
    }
    static game::UIController& Hud() {
        return *game::ZandoltInjector::the().InjectInstance<game::UIController>();
    }
    static float X(const engine::Ref<engine::RectTransform>& rect) { return rect->anchoredPosition().x; }
    engine::Ref<engine::RectTransform> Notice() const {
        return engine::Ref<engine::RectTransform>(&engine::RectTransform::Of(*Display().heroNotificationButton));
    }
    static UIAdapter* MapAdapter() {
        for (UIAdapter* a : engine::FindObjectsOfType<UIAdapter>())
            if (a->type == UIAdapter::Type::Map) return a;
        return nullptr;
    }
};

TEST_F(UIAdapterInScenesTest, OnANotchedPhoneTheCampTheBattlesAndTheMapMoveClearOfTheNotch) {
    engine::Device::SetModel("iPhone11,2");
    LoadMainScene(WorldScreen::Upgrade);
    Step();
    EXPECT_EQ(X(Hud().transformLife), 56.0f);
    EXPECT_EQ(X(Hud().transformExp), 56.0f);
    EXPECT_EQ(X(Hud().transformMoney_Attack), 10.0f) << "kept on the screen";
    EXPECT_EQ(X(Hud().transformOptionsBattle), -30.0f);

    // A colony's defence puts the gate's life at the top right: the adapter moves it in from there.
    LoadMainScene(WorldScreen::Defend);
    Step();
    EXPECT_EQ(X(Hud().transformLife), -35.0f);
    EXPECT_EQ(X(Hud().transformOptionsBattle), 115.0f);
    EXPECT_EQ(X(Hud().transformMoney_Attack), 30.0f);

    game::MainController::worldScreen = WorldScreen::Upgrade;
    LoadMap();
    UIAdapter* map = MapAdapter();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(X(map->panelMoney), 30.0f);
    EXPECT_EQ(X(map->backButton), -35.0f);
    EXPECT_EQ(X(Notice()), 50.0f) << "the notices along the left edge move in by the offset";
}

TEST_F(UIAdapterInScenesTest, OnAnyOtherPhoneNothingMoves) {
    LoadMainScene(WorldScreen::Upgrade);
    Step();
    EXPECT_EQ(X(Hud().transformLife), 10.0f);
    EXPECT_EQ(X(Hud().transformOptionsBattle), -10.0f);
    LoadMap();
    UIAdapter* map = MapAdapter();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(X(map->panelMoney), 10.0f);
    EXPECT_EQ(X(map->backButton), -10.0f);
    EXPECT_EQ(X(Notice()), 10.0f);
}

}  // namespace

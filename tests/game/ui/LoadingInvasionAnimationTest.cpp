/*
 * Runs the loading screen shown ahead of a battle through simulated frames, most of them 0.05 s
 * long, so that each check falls at a known moment. Opening the screen starts its slides and fade;
 * when these end it counts loading as started, waits about four seconds of game time in timeWait,
 * and then gives way to MainScene. SetTip can be called by hand at any point to put a tip on the
 * labels. Language and time scale are shared by the whole program, so tests set the ones they rely
 * on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <set>
#include <string>

#include "WindowStackFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Format.h"
#include "engine/text/Translations.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/LoadingInvasionAnimation.h"

namespace {

using game::GameTips;
using game::LoadingInvasionAnimation;

// The screen over a map-like scene; the main scene it loads is a marker.
class LoadingInvasionAnimationTest : public uitest::WindowStackTest {
  protected:
    void SetUp() override {
        WindowStackTest::SetUp();
        engine::SceneManager::RegisterScene("MainScene",
                                            [] { engine::GameObject::Create("MainSceneMarker"); });
    }
    // A path that yields no object throws and so fails the test at once; the component itself is
    // dereferenced unchecked, so the loaded root must carry it.
    LoadingInvasionAnimation& Open() {
        engine::GameObject* root = engine::InstantiatePath(LoadingInvasionAnimation::LOADING_PATH);
        if (!root) throw std::runtime_error("no loading screen");
        return *root->GetComponent<LoadingInvasionAnimation>();
    }
    static bool InMainScene() { return engine::SceneManager::GetActiveScene().name == "MainScene"; }
};

TEST_F(LoadingInvasionAnimationTest, ASingleTipIsAlwaysShownInUpperCaseInTheCurrentLanguage) {
    for (const char* language : {"en", "zh-CN"}) {
        engine::Translations::SetLanguage(language);
        // Repeated because the choice of tip varies between calls: with one entry every round must
        // land on that entry.
        for (int i = 0; i < 5; ++i) {
            LoadingInvasionAnimation& screen = Open();
            screen.tipObjects = {GameTips{"", "TIPS/body_0", "TIPS/title_0"}};
            screen.SetTip();
            EXPECT_EQ(screen.tipText->text(),
                      engine::ToUpperInvariant(engine::Translations::Get("TIPS/body_0")));
            EXPECT_EQ(screen.tipTitle->text(),
                      engine::ToUpperInvariant(engine::Translations::Get("TIPS/title_0")));
            // SetTip also leaves the shown, upper-cased text in the entry's own tip, which started
            // empty.
            EXPECT_EQ(screen.tipObjects[0].tip, screen.tipText->text());
            engine::Destroy(&screen.gameObject());
            Step();
        }
    }
    // The loop ends in Chinese, and the literal expected below is the English title.
    engine::Translations::SetLanguage("en");
    const GameTips walls{"", "TIPS/body_0", "TIPS/title_0"};
    EXPECT_EQ(walls.TranslateTitle(), "WALLS FIRST");
}

TEST_F(LoadingInvasionAnimationTest, EveryTipOfSeveralCanBeShown) {
    engine::Translations::SetLanguage("en");
    std::set<std::string> seen;
    LoadingInvasionAnimation& screen = Open();
    // With ten tips picked evenly, for example, one given tip would be missed by all 200 draws
    // with a chance of 0.9^200, less than one in a billion. Titles are what is counted, so two
    // tips with the same title would fail the test.
    for (int i = 0; i < 200; ++i) {
        screen.SetTip();
        seen.insert(screen.tipTitle->text());
    }
    EXPECT_EQ(seen.size(), LoadingInvasionAnimation::DefaultTips().size());
}

TEST_F(LoadingInvasionAnimationTest, TheSlidesAndTheFadeEndTogetherAndOnlyThenTheLoadingStarts) {
    LoadingInvasionAnimation& screen = Open();
    Step(1, 0.05f);  // its start: it opens over the map's layer
    EXPECT_EQ(layers().currentLayerIndex(), 1);
    Step(13, 0.05f);  // 0.70 s
    EXPECT_FALSE(screen.loadingStarted());
    EXPECT_LT(screen.imageBackground->color().a, screen.finalColorBackground.a);
    // Sixteen frames have passed. The colour and positions below are compared exactly, so the
    // animations must land on their final values and not merely near them.
    Step(2, 0.05f);  // 0.80 s
    EXPECT_TRUE(screen.loadingStarted());
    EXPECT_EQ(screen.imageBackground->color(), screen.finalColorBackground);
    EXPECT_EQ(screen.transformTitle->anchoredPosition(), (engine::Vector2{0, -170}));
    EXPECT_EQ(screen.transformTextLoading->anchoredPosition(), (engine::Vector2{0, -310}));
}

TEST_F(LoadingInvasionAnimationTest, ItsHourglassTurnsWhileTheBattleLoads) {
    LoadingInvasionAnimation& screen = Open();
    engine::GameObject* wait = screen.gameObject().transform().Find("WaitIcon")
                                   ? &screen.gameObject().transform().Find("WaitIcon")->gameObject()
                                   : nullptr;
    ASSERT_NE(wait, nullptr);
    Step(1, 0.05f);
    const float start = wait->transform().localEulerAngles().z;
    // Seven frames are 0.35 s, while a quarter turn takes 0.375 s; the missing 0.025 s is 6
    // degrees, which the margin covers. fabs leaves the direction of the turn open.
    Step(7, 0.05f);  // a quarter of its 1.5 s turn after the first frame
    EXPECT_NEAR(std::fabs(wait->transform().localEulerAngles().z - start), 90.0f, 6.0f);
}

TEST_F(LoadingInvasionAnimationTest, AFrozenGameHoldsTheMainSceneBackAndItTakesOverAfterItsWait) {
    LoadingInvasionAnimation& screen = Open();
    Step(20, 0.05f);  // the slide, 1 s
    ASSERT_TRUE(screen.loadingStarted());
    engine::Time::SetTimeScale(0.0f);
    const float waited = screen.timeWait;  // 0.25 s since the slide ended
    // Ten seconds of frames, well over the whole wait: a wait counted in real time would have
    // brought the main scene in here.
    Step(200, 0.05f);
    EXPECT_FALSE(InMainScene());
    EXPECT_EQ(screen.timeWait, waited);
    engine::Time::SetTimeScale(1.0f);
    Step(70, 0.05f);  // 3.75 s of the 4
    EXPECT_FALSE(InMainScene());
    // 0.25 + 3.5 + 0.5 = 4.25 s of waiting, now past the four.
    Step(10, 0.05f);
    EXPECT_TRUE(InMainScene());
    EXPECT_NE(engine::GameObject::Find("MainSceneMarker"), nullptr);
}

}  // namespace

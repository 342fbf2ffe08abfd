#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "StartUpFixture.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Translations.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/framework/ZandoltTimeManager.h"
#include "game/framework/ZandoltTimer.h"
#include "game/services/Init.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineConfiguration.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/services/ZandoltEngineGPG.h"
#include "game/services/ZandoltEngineGeoLocation.h"
#include "game/services/ZandoltEnginePrivacy.h"
#include "game/ui/UIGenericDialog.h"

using game::PlayerPrefsController;
using game::ZandoltEngine;
using game::ZandoltEngineConfiguration;
using game::ZandoltInjector;
using Status = game::AbstractZandoltEngineComponent::ComponentStatus;

namespace {

constexpr const char* kLoading = "Loading>>>>>>>>>>>>>>";
constexpr const char* kFired500 = "VyrPlugin (desktop) VyrCallIOS(500, strNull, strNull)";

class StartUp : public starttest::StartUpTest {
  protected:
    bool StartShown() {
        ZandoltEngine* host = Host();
        return host && host->startButton && host->startButton->activeSelf();
    }
    float BarFill() { return Host()->zandoltEngineConfiguration->imageLoadingSplashScreen->fillAmount(); }
    std::string BarText() { return Host()->zandoltEngineConfiguration->textLoadingSplashScreen->text(); }
    Status GeoStatus() { return Host()->zandoltEngineGeoLocation->status(); }
};

TEST_F(StartUp, FromAFreshDataFolderTheStartButtonOpensTheFirstGameScene) {
    std::vector<std::string> scenes;
    engine::SceneManager::AddSceneLoadedListener(
        [&](const engine::Scene& s) { scenes.push_back(std::to_string(s.buildIndex) + " " + s.name); });
    engine::SceneManager::LoadScene(0);
    ASSERT_TRUE(StepUntil([] { return ActiveScene() == "SplashScene"; }, 200, 1.0f / 30));
    EXPECT_EQ(scenes, (std::vector<std::string>{"0 InitScene", "1 LogoScene", "2 SplashScene"}));

    // The engine object has fired "500" and, with every debug switch off, written only the loading line.
    Step(1, 1.0f / 30);
    ASSERT_NE(Host(), nullptr);
    EXPECT_EQ(Count(kFired500), 1);
    EXPECT_EQ(Count(kLoading), 1);
    EXPECT_FALSE(Logged("Play time = "));
    EXPECT_TRUE(Host()->initializing);

    // No country code is stored yet and no location answer comes: eight of nine entries are done.
    ASSERT_TRUE(StepUntil([&] { return Host()->asyncOperation->progress() >= 0.9f; }, 10, 1.0f / 30));
    Step(1, 1.0f / 30);
    EXPECT_NEAR(BarFill(), 0.75f * 8 / 9 + 0.25f * 0.9f, 1e-5f);
    EXPECT_EQ(BarText(), "89%");
    EXPECT_EQ(GeoStatus(), Status::INITIALIZING);
    EXPECT_EQ(PlayerPrefsController::playTime, 0.0f);

    const double began = LoggedAt(kLoading);
    ASSERT_TRUE(StepUntil([&] { return StartShown(); }, 400, 1.0f / 30));
    const double ended = engine::Engine::Get().realTime();
    EXPECT_GT(ended - began, 10.0);
    EXPECT_LT(ended - began, 10.2);
    EXPECT_EQ(GeoStatus(), Status::TIME_OUT);
    EXPECT_FALSE(Host()->topBar->activeSelf());
    EXPECT_NEAR(BarFill(), 0.75f + 0.25f * 0.9f, 1e-5f);
    EXPECT_EQ(PlayerPrefsController::playTime, 0.0f);

    // Nothing happens without the press; play time now runs on unscaled time, whatever the scale.
    Step(30, 0.1f);
    EXPECT_EQ(ActiveScene(), "SplashScene");
    EXPECT_NEAR(PlayerPrefsController::playTime, 3.0f, 1e-3f);
    engine::Time::SetTimeScale(0.0f);
    Step(10, 0.1f);
    EXPECT_NEAR(PlayerPrefsController::playTime, 4.0f, 1e-3f);
    EXPECT_NEAR(PlayerPrefsController::timeSaveCounter, 4.0f, 1e-3f);
    engine::Time::SetTimeScale(1.0f);

    TapOn(*Host()->startButton);
    EXPECT_TRUE(StepUntil([] { return ActiveScene() == "MainScene"; }, 5, 0.1f));
    EXPECT_EQ(scenes.back(), "3 MainScene");
    // The engine object and its components live on in the game.
    ASSERT_NE(Host(), nullptr);
    EXPECT_EQ(ZandoltInjector::the().InjectInstance<ZandoltEngine>().get(), Host());
    const float played = PlayerPrefsController::playTime;
    Step(10, 0.1f);
    EXPECT_NEAR(PlayerPrefsController::playTime, played + 1.0f, 1e-3f);
}

// The loading ends on the first frame at which the scene load is at 0.9, every entry is done and
// at least timeMin has passed; a pending entry is timed out only once the load is at 0.9 and more
// than timeOut has passed since the routine began.
struct LoadingCase {
    const char* name;
    bool countryStored;
    float firstFrame;        // the duration of the routine's first frame
    double expectedSeconds;  // from the routine's first frame to the frame that shows the button
    Status geoStatus;
};

void PrintTo(const LoadingCase& c, std::ostream* os) { *os << c.name; }

class LoadingRoutine : public StartUp, public ::testing::WithParamInterface<LoadingCase> {};

TEST_P(LoadingRoutine, EndsWhenLoadComponentsAndMinimumTimeAllow) {
    const LoadingCase& c = GetParam();
    if (c.countryStored) engine::PlayerPrefs::SetString(game::ZandoltEngineGeoLocation::keySaveCountry, "IT");
    LoadSplash();
    Step(1, c.firstFrame);  // the host's start: components initialised, the load begins
    const double began = LoggedAt(kLoading);
    ASSERT_GE(began, 0.0);
    if (!c.countryStored) {
        EXPECT_EQ(GeoStatus(), Status::INITIALIZING) << "timed out before the load reached 0.9";
    }

    ASSERT_TRUE(StepUntil([&] { return StartShown(); }, 200));
    EXPECT_DOUBLE_EQ(engine::Engine::Get().realTime() - began, c.expectedSeconds);
    EXPECT_EQ(GeoStatus(), c.geoStatus);
    EXPECT_FALSE(Host()->initializing);
    EXPECT_EQ(Host()->engineComponents.size(), 9u);
    EXPECT_NEAR(BarFill(), 0.75f + 0.25f * 0.9f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadingRoutine,
    ::testing::Values(
        // Every entry done on the first pass: the minimum time decides (8 frames of 0.125 s).
        LoadingCase{"AllDoneEarly", true, 0.125f, 1.0, Status::INITIALIZED},
        // The pass after 10 s times the location out (81 frames), the next counts it, the next ends.
        LoadingCase{"OnePendingUntilTimeOut", false, 0.125f, 10.25, Status::TIME_OUT},
        // An 11 s first frame is past the time-out, but the load is not at 0.9 yet; the first pass at
        // 0.9, three frames later, times the location out, and the button shows two frames after.
        LoadingCase{"TimeOutWaitsForTheLoad", false, 11.0f, 5 * 0.125, Status::TIME_OUT}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUp, ASecondEngineObjectFires500AndChangesNothingElse) {
    engine::PlayerPrefs::SetString(game::ZandoltEngineGeoLocation::keySaveCountry, "IT");
    LoadSplash();
    ASSERT_TRUE(StepUntil([&] { return StartShown(); }, 100));
    ZandoltEngine* first = Host();
    auto privacy = ZandoltInjector::the().InjectInstance<game::ZandoltEnginePrivacy>();
    auto analytics = ZandoltInjector::the().InjectInstance<game::ZandoltEngineFirebase>();
    PlayerPrefsController::playTime = 5.0f;
    engine::PlayerPrefs::SetFloat(PlayerPrefsController::playTimeKey, 99.0f);

    engine::SceneManager::LoadScene("SplashScene");
    Step(3, kDt);
    EXPECT_EQ(Count(kFired500), 2);
    EXPECT_EQ(Count(kLoading), 1);
    int hosts = 0;
    for (auto* h : engine::FindObjectsOfType<ZandoltEngine>()) hosts += h ? 1 : 0;
    EXPECT_EQ(hosts, 1);
    EXPECT_EQ(Host(), first);
    EXPECT_EQ(ZandoltInjector::the().InjectInstance<ZandoltEngine>().get(), first);
    EXPECT_EQ(ZandoltInjector::the().InjectInstance<game::ZandoltEnginePrivacy>(), privacy);
    EXPECT_EQ(ZandoltInjector::the().InjectInstance<game::ZandoltEngineFirebase>(), analytics);
    EXPECT_EQ(PlayerPrefsController::playTime, 5.0f + 3 * kDt);
    EXPECT_FALSE(first->initializing);
}

TEST_F(StartUp, StartUpAskedAgainAfterItEndedOnlyStoresTheConsent) {
    engine::PlayerPrefs::SetString(game::ZandoltEngineGeoLocation::keySaveCountry, "IT");
    LoadSplash();
    ASSERT_TRUE(StepUntil([&] { return StartShown(); }, 100));
    TapOn(*Host()->startButton);
    ASSERT_TRUE(StepUntil([] { return ActiveScene() == "MainScene"; }, 5));
    auto load = Host()->asyncOperation;
    engine::PlayerPrefs::SetInt(game::ZandoltEnginePrivacy::keyAcceptance, 0);

    engine::GameObject::Create("Init")->AddComponent<game::Init>();
    Host()->TryGPGConnection(false);  // the privacy window's accept button asks the same
    Step(10);
    EXPECT_EQ(ActiveScene(), "MainScene");
    EXPECT_EQ(Count(kLoading), 1);
    EXPECT_EQ(Host()->asyncOperation, load);
    EXPECT_EQ(Host()->engineComponents.size(), 9u);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::ZandoltEnginePrivacy::keyAcceptance), 1);
}

// The privacy window's accept button and a new Init ask for start-up again; while the first game
// scene still loads, the components are initialised again but the one load goes on, and the time
// manager starts once, at its end.
TEST_F(StartUp, StartUpAskedAgainWhileLoadingKeepsOneLoadAndStartsTheTimeManagerOnce) {
    engine::PlayerPrefs::SetString(game::ZandoltEngineGeoLocation::keySaveCountry, "IT");
    auto saveTimer = std::make_shared<game::ZandoltTimer>();
    LoadSplash([&](ZandoltEngine& host, ZandoltEngineConfiguration&) {
        host.gameObject().GetComponent<game::ZandoltTimeManager>()->saveTimer = saveTimer;
    });
    Step(1);  // the host's start: the components are initialised and the load begins
    const auto load = Host()->asyncOperation;
    ASSERT_TRUE(load);
    game::ZandoltTimeManager& timeManager = *Host()->zandoltTimeManager;
    int started = 0;
    timeManager.onTimeManagerStart.AddCallback(game::ZandoltSignal::SignalCallback::Lambda([&] { ++started; }));

    engine::GameObject::Create("Init")->AddComponent<game::Init>();
    Step(1);
    Host()->TryGPGConnection(false);  // the accept button asks the same
    EXPECT_EQ(Count(kLoading), 3);
    EXPECT_EQ(Host()->engineComponents.size(), 23u);  // 9, then 7 more twice: privacy and analytics stay once
    EXPECT_EQ(Host()->asyncOperation, load);

    ASSERT_TRUE(StepUntil([&] { return StartShown(); }, 100));
    Step(10);
    EXPECT_EQ(Host()->asyncOperation, load);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(std::count(timeManager.timers.begin(), timeManager.timers.end(), saveTimer), 1);
    EXPECT_FALSE(Host()->initializing);
    TapOn(*Host()->startButton);
    EXPECT_TRUE(StepUntil([] { return ActiveScene() == "MainScene"; }, 5));
}

// Nothing to start: the player is told and can only quit, rather than wait on the loading screen.
TEST_F(StartUp, AFirstSceneThatCannotLoadShowsAnErrorDialogThatQuits) {
    engine::PlayerPrefs::SetString(game::ZandoltEngineGeoLocation::keySaveCountry, "IT");
    LoadSplash([](ZandoltEngine&, ZandoltEngineConfiguration& config) { config.nameFirstGameScreen = "NoScene"; });
    Step(3);
    EXPECT_TRUE(Logged("ZANDOLT ENGINE - The first game scene 'NoScene' cannot be loaded"));
    auto dialogs = engine::FindObjectsOfType<game::UIGenericDialog>();
    ASSERT_EQ(dialogs.size(), 1u);
    game::UIGenericDialog& dialog = *dialogs.front();
    EXPECT_EQ(dialog.middleText->text(), engine::Translations::Get(ZandoltEngine::FIRST_SCENE_ERROR_TERM));
    engine::Transform* button = dialog.gameObject().transform().Find("Window/ButtonClose");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->gameObject().GetComponentInChildren<engine::Text>()->text(),
              engine::Translations::Get(ZandoltEngine::QUIT_TERM));
    EXPECT_NE(engine::Translations::Get(ZandoltEngine::QUIT_TERM), ZandoltEngine::QUIT_TERM);

    EXPECT_FALSE(engine::Engine::Get().quitRequested());
    TapOn(button->gameObject());
    Step(2);
    EXPECT_TRUE(engine::Engine::Get().quitRequested());
}

// The privacy component accepts by itself whenever acceptance is not stored as 1.
struct ConsentCase {
    const char* name;
    int stored;  // -1: absent
    bool firstLoadingFormed;
    bool gdprFormed;
};
void PrintTo(const ConsentCase& c, std::ostream* os) {
    *os << c.name;
}

class Consent : public StartUp, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(Consent, IsStoredAndAnnouncedOnce) {
    const ConsentCase& c = GetParam();
    if (c.stored >= 0) {
        engine::PlayerPrefs::SetInt(game::ZandoltEnginePrivacy::keyAcceptance, c.stored);
        // An earlier start accepted already: its once-only event is stored.
        engine::PlayerPrefs::SetString("firstLoadingComplete", "firstLoadingComplete");
    }
    LoadSplash([](ZandoltEngine&, ZandoltEngineConfiguration& config) {
        config.enableDebug = true;
        config.debugFirebase = true;
    });
    Step(1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::ZandoltEnginePrivacy::keyAcceptance), 1);
    EXPECT_EQ(Count("FLURRY ANALYTICS - Unique analitic sent: firstLoadingComplete | Value :None"),
              c.firstLoadingFormed ? 1 : 0);
    EXPECT_EQ(Count("FLURRY ANALYTICS - Analitic sent: gdprAccepted"), c.gdprFormed ? 1 : 0);
    EXPECT_EQ(Count(kLoading), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, Consent,
                         ::testing::Values(ConsentCase{"FirstStart", -1, true, true},
                                           ConsentCase{"AfterARevocation", 0, false, true},
                                           ConsentCase{"Accepted", 1, false, false},
                                           ConsentCase{"UnknownValue", 2, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUp, TheBarShowsWholePercents) {
    LoadSplash();
    struct {
        float fraction;
        const char* text;
    } cases[] = {{0.754f, "75%"}, {1.0f, "100%"}, {0.0f, "0%"}, {0.005f, "1%"}};
    for (auto& c : cases) {
        Host()->UpdateSplashScreen(c.fraction);
        EXPECT_EQ(BarText(), c.text) << c.fraction;
        EXPECT_FLOAT_EQ(BarFill(), c.fraction);
    }
}

TEST_F(StartUp, AutoSaveNeedsTheIntervalAndTheTutorialStep) {
    LoadSplash([](ZandoltEngine&, ZandoltEngineConfiguration& config) { config.enableDebug = true; });
    Step(1);
    struct {
        float counter;
        bool tutorialStepDone;
        bool saves;
    } cases[] = {{89.0f, true, false}, {90.0f, false, false}, {90.0f, true, true}};
    for (auto& c : cases) {
        lines.clear();
        PlayerPrefsController::timeSaveCounter = c.counter;
        PlayerPrefsController::tutorialSteps[26] = c.tutorialStepDone;
        Host()->AutoSave();
        EXPECT_EQ(Count("AUTOSAVING..."), c.saves ? 1 : 0) << c.counter;
        EXPECT_EQ(Count("CAN'T AUTOSAVE"), c.saves ? 0 : 1) << c.counter;
        EXPECT_EQ(PlayerPrefsController::timeSaveCounter, c.saves ? 0.0f : c.counter);
    }
    // The cloud save was tried and, with nobody signed in, failed.
    EXPECT_EQ(Host()->GetCloudStatus(), game::CloudStatus::ERROR);
}

}  // namespace

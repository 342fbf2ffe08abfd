/*
 * Drives the cloud save and sign-in component in a started game where nobody is signed in, so a
 * cloud save or load ends in a reported failure instead of moved data. Some tests go through the
 * host and read the cloud status back from it. Others call the component's result handlers
 * directly, playing the answers a sign-in would give. A counter raised by the load-completed
 * callback tells a load that has ended from one still waiting. Lines left by the start are
 * forgotten before exact log counts are taken, so the counts cover only the calls under test.
 */
#include <gtest/gtest.h>

#include <string>

#include "RunningServicesFixture.h"
#include "support/StoreLock.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltTimeManager.h"
#include "game/services/UIGPGError.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineGPG.h"
#include "game/services/ZandoltEngineGPGConfiguration.h"

using game::CloudStatus;
using game::PlayerPrefsController;
using game::ZandoltEngineGPG;
using Status = game::AbstractZandoltEngineComponent::ComponentStatus;

namespace {

class ZandoltEngineGPGTest : public starttest::RunningServicesTest {
  protected:
    // Each access also switches debug output on, so a test that counts the component's lines must
    // call this before the action it checks.
    ZandoltEngineGPG& Gpg() {
        ZandoltEngineGPG& gpg = Service<ZandoltEngineGPG>();
        gpg.debugEnabled = true;
        return gpg;
    }
    // Counts the cloud loads that ended.
    void CountLoads() {
        // Call this before the first result is delivered: a load that ended earlier is not
        // counted.
        Gpg().cloudLoadCompleted.AddCallback(engine::Callback<>::Lambda([this] { ++loadsEnded; }));
    }
    // Null means that no error window is open; with several open, the first one found is returned.
    static engine::GameObject* ErrorWindow() {
        auto windows = engine::FindObjectsOfType<game::UIGPGError>();
        return windows.empty() ? nullptr : &windows.front()->gameObject();
    }
    int loadsEnded = 0;
};

TEST_F(ZandoltEngineGPGTest, ACloudSaveOrLoadMovesNothingAndReportsTheFailure) {
    StartGame();
    ForgetLines();
    // The status is still LOADING after the start, so the ERROR below comes from the load call and
    // not from start-up.
    EXPECT_EQ(Host()->GetCloudStatus(), CloudStatus::LOADING);
    // Called only for its side effect of turning debug output on before the counted lines are
    // written.
    Gpg();
    Host()->CloudLoadGame();
    // Nothing was read: the load fails as a save does.
    EXPECT_EQ(Host()->GetCloudStatus(), CloudStatus::ERROR);
    EXPECT_EQ(Host()->GetCloudText(), "");
    EXPECT_EQ(Count("CLOUD LOAD: Failed to load from the cloud, check if user authenticated and scene is splashscene"),
              1);
    Host()->CloudSaveGame();
    // Nobody is signed in: a window waiting on the save shows the failure instead of waiting.
    EXPECT_EQ(Host()->GetCloudStatus(), CloudStatus::ERROR);
    // The status was already ERROR from the load, so these two lines are what show that the save
    // really ran and failed.
    EXPECT_EQ(Count("CLOUD SAVE: Trying to save game to the cloud"), 1);
    EXPECT_EQ(Count("CLOUD SAVE: Failed to save game to the cloud, check if user authenticated correctly"),
              1);
    // The service stays off in this edition.
    EXPECT_EQ(Host()->GetStatusGooglePlayGames(), Status::OFF);
    EXPECT_FALSE(Host()->GameServicesIsLogged());
}

TEST_F(ZandoltEngineGPGTest, ADeleteResetsThePlayerStateOnDiskStopsTheTimeManagerAndReportsSuccess) {
    StartGame();
    // 75 gems and wave 9 differ from the reset values 0 and 1, so the checks below can tell a
    // reset from an untouched player.
    PlayerPrefsController::playerGems(75);
    PlayerPrefsController::playerWave(9);
    Host()->DeleteSave();
    EXPECT_EQ(PlayerPrefsController::playerGems(), 0);
    EXPECT_EQ(PlayerPrefsController::playerWave(), 1);
    EXPECT_EQ(Host()->GetCloudStatus(), CloudStatus::SUCCESS);
    EXPECT_EQ(Service<game::ZandoltTimeManager>().status(), Status::OFF);
    EXPECT_EQ(ZandoltEngineGPG::clearCount, 0);
    // The reset must already be written out when the call returns, not merely changed in memory.
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
}

TEST_F(ZandoltEngineGPGTest, ADeleteWhoseResetCannotBeSavedReportsAnError) {
    StartGame();
    PlayerPrefsController::playerGems(75);
    // Writing the gems out first leaves the reset as the write that the lock below makes fail. The
    // lock holds until the test ends.
    engine::PlayerPrefs::Save();
    testsupport::StoreLock lock;
    Host()->DeleteSave();
    EXPECT_EQ(Host()->GetCloudStatus(), CloudStatus::ERROR);
}

TEST_F(ZandoltEngineGPGTest, AchievementProgressIsStoredOnlyWhenItReachesOne) {
    StartGame();
    auto& config = Service<game::ZandoltEngineGPGConfiguration>();
    config.achievementsID = {"wall", "waves"};
    // The key ends in the achievement's index, so this is earlier progress of 3 for "waves";
    // "wall" at index 0 has no key.
    engine::PlayerPrefs::SetInt("ZandoltEngine_achievProg_1", 3);
    // Before initialisation there is no progress to add to.
    Host()->IncrementAchievement(0, 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("ZandoltEngine_achievProg_0"));

    Gpg().Initialize(Host(), &config);
    // Initialising makes one entry for each configured id: 0 where no key is stored, and the
    // stored 3 for index 1.
    EXPECT_EQ(Gpg().achivementsProgressPending, (std::vector<int>{0, 3}));
    EXPECT_FALSE(PlayerPrefsController::firstTimeGPG());
    // Steps below one are dropped: -3 leaves the stored 3 alone instead of making it 0, and a step
    // of 0 does not even create a key.
    Host()->IncrementAchievement(1, -3);
    Host()->IncrementAchievement(0, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ZandoltEngine_achievProg_1"), 3);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("ZandoltEngine_achievProg_0"));
    // 3 + 2 gives the 5 checked below, while index 7 lies past the two configured ids and changes
    // nothing.
    Host()->IncrementAchievement(1, 2);
    Host()->IncrementAchievement(7, 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ZandoltEngine_achievProg_1"), 5);
}

TEST_F(ZandoltEngineGPGTest, SignInResultsSetTheCloudStatusAndEndTheLoad) {
    StartGame();
    CountLoads();
    ForgetLines();
    Gpg().ProcessAuthentication(false);
    EXPECT_EQ(Gpg().status(), Status::ERROR);
    EXPECT_EQ(Gpg().statusCloud, CloudStatus::ERROR);
    EXPECT_TRUE(Gpg().canBeTimedout);
    EXPECT_EQ(Count("FAILED AUTHENTICATION"), 1);
    EXPECT_EQ(loadsEnded, 1);

    // Signed in but offline: nothing to load from.
    engine::Device::SetInternetReachable(false);
    Gpg().ProcessAuthentication(true);
    EXPECT_EQ(Gpg().status(), Status::INITIALIZED);
    EXPECT_FALSE(Gpg().canBeTimedout);
    EXPECT_EQ(loadsEnded, 2);

    // A load that found nothing tries the older file once, then reports that there is no save.
    Gpg().LoadEndOrTryLegacy();
    EXPECT_EQ(Count("Trying legacy saved gamed..."), 1);
    // The first call does not end the load, since the older file is still to be tried; only the
    // second raises the count to 3.
    EXPECT_EQ(loadsEnded, 2);
    Gpg().LoadEndOrTryLegacy();
    EXPECT_EQ(Gpg().statusCloud, CloudStatus::NO_SAVE_GAME);
    EXPECT_EQ(loadsEnded, 3);

    // One report is not enough: the first leaves the status of the load above in place, and the
    // second turns it to SUCCESS.
    Gpg().SaveClearDone();
    EXPECT_EQ(Gpg().statusCloud, CloudStatus::NO_SAVE_GAME);
    Gpg().SaveClearDone();
    EXPECT_EQ(Gpg().statusCloud, CloudStatus::SUCCESS);
}

TEST_F(ZandoltEngineGPGTest, AFailedFirstSignInShowsTheErrorWindowWhoseContinueEndsTheConnection) {
    StartGame();
    CountLoads();
    Gpg().ProcessFirstTimeAuthentication(false);
    Step(1);
    engine::GameObject* window = ErrorWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Count("FAILED AUTHENTICATION - Show gpg error dialog"), 1);
    // The load stays open while the window waits for the player; Continue is what ends it and sets
    // both error statuses.
    EXPECT_EQ(loadsEnded, 0);
    engine::GameObject* button = engine::GameObject::Find("ButtonContinue");
    ASSERT_NE(button, nullptr);
    TapOn(*button);
    Step(2);
    EXPECT_EQ(ErrorWindow(), nullptr);
    EXPECT_EQ(Gpg().status(), Status::ERROR);
    EXPECT_EQ(Gpg().statusCloud, CloudStatus::ERROR);
    EXPECT_EQ(loadsEnded, 1);

    // Trying again closes the window and asks the service, which does nothing in this edition.
    Gpg().ProcessFirstTimeAuthentication(false);
    Step(1);
    ASSERT_NE(ErrorWindow(), nullptr);
    ErrorWindow()->GetComponent<game::UIGPGError>()->RetryConnection();
    Step(1);
    EXPECT_EQ(ErrorWindow(), nullptr);
    // Still 1: a retry closes the window without ending the load a second time.
    EXPECT_EQ(loadsEnded, 1);
}

}  // namespace

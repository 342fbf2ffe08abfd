#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/framework/ZandoltTimeManager.h"
#include "game/services/ZandoltEngineGPG.h"
#include "support/GameTest.h"

namespace {

using game::CloudStatus;
using Prefs = engine::PlayerPrefs;

class ZandoltEngineGPGTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Log::SetEchoToStderr(false);
        gpg = engine::GameObject::Create("ZandoltEngine")->AddComponent<game::ZandoltEngineGPG>();
    }
    void TearDown() override {
        if (lock_) {
            sqlite3_exec(lock_, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(lock_);
        }
        engine::Log::SetEchoToStderr(true);
        GameTest::TearDown();
    }
    // Another connection holds the store file's write lock: every save fails.
    void LockStoreFile() {
        ASSERT_EQ(sqlite3_open(Prefs::FilePath().c_str(), &lock_), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(lock_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }

    game::ZandoltEngineGPG* gpg = nullptr;

  private:
    sqlite3* lock_ = nullptr;
};

TEST_F(ZandoltEngineGPGTest, ASaveUploadsNothingAndReportsTheFailure) {
    gpg->TrySaveGame();
    EXPECT_EQ(gpg->statusCloud, CloudStatus::ERROR);
}

TEST_F(ZandoltEngineGPGTest, ADeleteResetsTheProgressOnDiskAndReportsSuccess) {
    auto* timeManager = gpg->gameObject().AddComponent<game::ZandoltTimeManager>();
    game::ZandoltInjector::the().SetObject<game::ZandoltTimeManager>(engine::Ref(timeManager));
    timeManager->CreateNewTimer(100.0f, 0.0f, true, true, "");
    game::PlayerPrefsController::playerGemsDirect(70);
    Prefs::Save();

    gpg->DeleteGame();
    EXPECT_EQ(gpg->statusCloud, CloudStatus::SUCCESS);
    EXPECT_TRUE(timeManager->timers.empty());
    Prefs::Close();
    Prefs::OpenDefault();
    EXPECT_FALSE(Prefs::HasKey("playerGems"));
}

TEST_F(ZandoltEngineGPGTest, ADeleteWhoseResetCannotBeSavedReportsAnError) {
    game::PlayerPrefsController::playerGemsDirect(70);
    Prefs::Save();
    LockStoreFile();
    gpg->DeleteGame();
    EXPECT_EQ(gpg->statusCloud, CloudStatus::ERROR);
}

TEST_F(ZandoltEngineGPGTest, ARestoredSaveThatCannotBeFlushedIsReportedAsAFailure) {
    const std::string document = game::PlayerPrefsController::CloudSaveWrite();
    LockStoreFile();
    EXPECT_FALSE(game::PlayerPrefsController::CloudSaveRead(document, true));
}

}  // namespace

// The player is told when the progress cannot be loaded or saved: at the start, and when a save
// fails during play.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../services/StartUpFixture.h"
#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Translations.h"
#include "engine/ui/Text.h"
#include "game/app/StoreNotice.h"
#include "game/ui/UIGenericDialog.h"
#include "support/StoreLock.h"

namespace {

namespace fs = std::filesystem;

class StoreNoticeTest : public starttest::StartUpTest {
  protected:
    // The texts of the generic dialogs on screen.
    static std::vector<std::string> Dialogs() {
        std::vector<std::string> texts;
        for (game::UIGenericDialog* d : engine::Engine::Get().FindObjectsOfType<game::UIGenericDialog>())
            if (engine::Text* text = d->middleText.get()) texts.push_back(text->text());
        return texts;
    }
    static std::string Notice() { return engine::Translations::Get(game::StoreNotice::STORE_ERROR_TERM); }
};

TEST_F(StoreNoticeTest, AStoreThatCannotBeOpenedIsShownOnTheLoadingScreen) {
    // A folder where the store's file should be: nothing can be loaded or saved.
    const fs::path store = fs::path(engine::Paths::DataDirectory()) / "blocked" / "prefs.sqlite";
    fs::create_directories(store);
    engine::PlayerPrefs::Open(store.string());
    ASSERT_TRUE(engine::PlayerPrefs::CannotLoadOrSave());
    LoadSplash();
    Step(1, kDt);
    EXPECT_EQ(Dialogs(), std::vector<std::string>{Notice()});
    EXPECT_NE(Notice(), game::StoreNotice::STORE_ERROR_TERM) << "the term has a text";
}

TEST_F(StoreNoticeTest, ASaveThatFailsDuringPlayIsShownOnce) {
    LoadSplash();
    Step(2, kDt);
    ASSERT_TRUE(Dialogs().empty());
    {
        testsupport::StoreLock busy;  // every save fails, as on a full disk
        for (int i = 0; i < 3; ++i) {
            engine::PlayerPrefs::SetInt("probe", i);
            engine::PlayerPrefs::Save();
            Step(1, kDt);
        }
        EXPECT_EQ(Dialogs(), std::vector<std::string>{Notice()});
    }
    engine::PlayerPrefs::Save();
    EXPECT_FALSE(engine::PlayerPrefs::CannotLoadOrSave());
}

}  // namespace

/*
 * Plays the main battle scene and reads back what its wave bar shows: text, icons, spawn markers
 * and row banners. A test picks the screen, sets the wave number or the army in shared game data,
 * starts the wave where it needs one, and lets time pass so that the countdown crosses its
 * thresholds. Colony and invasion armies are written before the scene loads, whereas the number of
 * a home wave is written after the load and before StartWave. The second fixture puts the same
 * helpers behind an offscreen window, so that the bar can be judged by its drawn pixels as well.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BattleSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Graphics.h"
#include "engine/resources/Resources.h"
#include "engine/text/Translations.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/battle/MainController.h"
#include "game/battle/UIWaveController.h"
#include "game/battle/WaveController.h"
#include "game/battle/WaveRoman.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/ui/TranslationsController.h"
#include "support/GameWindow.h"

namespace {

using game::BarType;
using game::Faction;
using game::UIWaveController;
using game::UnitType;
using game::WorldScreen;

class UIWaveControllerTest : public battletest::BattleSceneTest {
  protected:
    // Positions come in the order of iconsArray. Null entries are left out, so the list can be
    // shorter than the array; comparing whole lists checks count, order and spacing at once.
    std::vector<float> IconsX() const {
        std::vector<float> xs;
        for (const auto& icon : Bar().iconsArray) {
            if (icon) xs.push_back(engine::RectTransform::Of(*icon).anchoredPosition().x);
        }
        return xs;
    }
    static bool Shown(const engine::Ref<engine::Image>& image) {
        return image && image->gameObject().activeSelf();
    }
    // The step after the load lets the scene start up before the wave is changed. StartWave comes
    // last because it must find the new number: 3 gives a horde, 20 an army and 30 a single
    // elephant in the tests below.
    void StartHomeWave(int wave) {
        LoadMainScene(WorldScreen::Upgrade);
        Step();
        game::PlayerPrefsController::playerWave(wave);
        Main().StartWave(WorldScreen::Upgrade);
    }
    // The three lists are parallel, one entry per slot, and have to keep the same length. A banner
    // row is six slots, so 18 slots fill three rows.
    static void SetColonyArmy(int slots) {
        game::EnemyPrefsController::ArmySoldiers.assign(static_cast<std::size_t>(slots), UnitType::Sword);
        game::EnemyPrefsController::ArmySoldiersPerCohort.assign(static_cast<std::size_t>(slots), 2);
        game::EnemyPrefsController::AreArmySoldiersSecondLevel.assign(static_cast<std::size_t>(slots), false);
        game::EnemyPrefsController::FactionSelected = Faction::Carthaginian;
    }
};

TEST_F(UIWaveControllerTest, TheCampShowsTheWaveNumberWithGroupSeparators) {
    LoadMainScene(WorldScreen::Upgrade);
    Step();
    EXPECT_EQ(Bar().textBar->text(), engine::Translations::Get("NORMAL/wave") + " 1");
    game::PlayerPrefsController::playerWave(1234);
    Bar().UpdateTopBar();
    EXPECT_EQ(Bar().textBar->text(), engine::Translations::Get("NORMAL/wave") + " 1,234");
    EXPECT_TRUE(Bar().iconsArray.empty());
}

TEST_F(UIWaveControllerTest, AHordeShowsItsTwoKindsAndNeverAdvances) {
    StartHomeWave(3);
    EXPECT_EQ(Bar().barType, BarType::Horde);
    EXPECT_EQ(IconsX(), (std::vector<float>{-25.0f, 25.0f}));
    ASSERT_EQ(Bar().unitTypeA.size(), 2u);
    // The path minus its folder prefix, plus the suffix that instances carry, is the expected
    // object name. Only the length of the prefix is used, so a path from another folder would be
    // cut at the wrong place.
    EXPECT_EQ(Bar().iconsArray[0]->name(), UIWaveController::IconPath(Faction::Italian, Bar().unitTypeA[0])
                                                   .substr(std::string("Canvas/WaveIcons/").size()) +
                                               "(Clone)");
    for (const auto& marker : Bar().objectsSpawn) EXPECT_FALSE(Shown(marker));
    Play(5.0f);
    EXPECT_EQ(Bar().miniWaveIndex, 0);
    // A horde of one kind shows it with an archer beside it.
    Bar().UpdateTopBar(BarType::Horde, Faction::Gallic, {UnitType::Mounted, UnitType::Archer});
    EXPECT_EQ(Bar().iconsArray.size(), 2u);
}

// An icon's badge is drawn once, at its first showing: the bar makes its icons again at every wave and
// every mini-wave, in the middle of the fight, and those that show the same kind show the same picture.
TEST_F(UIWaveControllerTest, TheIconsOfAKindShareTheBadgeDrawnAtItsFirstShowing) {
    StartHomeWave(3);
    // Collects texture addresses, which makes the comparison one of identity: an equal picture
    // painted a second time would not match. The addresses are compared and never read through, so
    // they may be kept after the icons are replaced.
    auto pictures = [this] {
        std::vector<const engine::Texture*> out;
        for (const auto& icon : Bar().iconsArray)
            if (icon)
                if (auto* image = icon->GetComponent<engine::Image>()) out.push_back(image->sprite().get());
        return out;
    };
    Bar().UpdateTopBar(BarType::Horde, Faction::Gallic, {UnitType::Mounted, UnitType::Archer});
    const std::vector<const engine::Texture*> first = pictures();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NE(first[0], nullptr);
    EXPECT_NE(first[0], first[1]) << "two kinds, two badges";
    Step();
    Bar().UpdateTopBar(BarType::Horde, Faction::Gallic, {UnitType::Mounted, UnitType::Archer});
    EXPECT_EQ(pictures(), first);
}

TEST_F(UIWaveControllerTest, AnArmyBarWalksItsThreeMiniWavesWithTheBossInTheLast) {
    StartHomeWave(20);
    EXPECT_EQ(Bar().barType, BarType::Army);
    EXPECT_EQ(Bar().miniWaveIndex, 0);
    EXPECT_EQ(Bar().transformParent->anchoredPosition().x, 100.0f);
    EXPECT_EQ(Bar().objectsSpawn[0]->sprite(), Bar().spriteSpawn[0]);
    EXPECT_EQ(Bar().objectsSpawn[1]->sprite(), Bar().spriteSpawn[1]);
    EXPECT_EQ(IconsX(), (std::vector<float>{-25.0f, 25.0f}));

    // The countdown thresholds 48, 28 and 8 lie 20 apart. Once the first is crossed, each further
    // Play of 20 seconds crosses one more, and the extra 1.1 seconds keeps the checks clear of the
    // exact edge.
    Play(5.1f);  // below 48
    EXPECT_EQ(Bar().miniWaveIndex, 1);
    EXPECT_FALSE(Shown(Bar().objectsSpawn[0]));
    // Picture 0 belongs to the marker next in line: the first marker is gone, so the second
    // changes from picture 1 to picture 0.
    EXPECT_EQ(Bar().objectsSpawn[1]->sprite(), Bar().spriteSpawn[0]);
    Play(1.1f);
    EXPECT_NEAR(Bar().transformParent->anchoredPosition().x, 7.5f, 0.01f);

    Play(20.0f);  // below 28: the last mini-wave and the ram
    EXPECT_EQ(Bar().miniWaveIndex, 2);
    EXPECT_EQ(IconsX(), (std::vector<float>{-40.0f, 0.0f, 40.0f}));
    Play(20.0f);  // below 8
    // Index 3 is one past the last of the three mini-waves, which are 0, 1 and 2; with nothing
    // left to announce, the icons, their parent and the markers all go.
    EXPECT_EQ(Bar().miniWaveIndex, 3);
    EXPECT_TRUE(Bar().iconsArray.empty());
    EXPECT_FALSE(Shown(Bar().imageParent));
    for (const auto& marker : Bar().objectsSpawn) EXPECT_FALSE(Shown(marker));
}

TEST_F(UIWaveControllerTest, AnElephantWaveShowsOneElephant) {
    StartHomeWave(30);
    ASSERT_EQ(Bar().iconsArray.size(), 1u);
    EXPECT_EQ(Bar().iconsArray[0]->name(), "WaveIcon_Carthaginian_Elephant(Clone)");
    // Icons are centred on 0: one stands at 0, two at -25 and 25, three at -40, 0 and 40.
    EXPECT_EQ(IconsX(), (std::vector<float>{0.0f}));
}

TEST_F(UIWaveControllerTest, AColonyDefenceShowsABannerPerRowAndRaisesThemAsTheRowsEnter) {
    SetColonyArmy(18);
    LoadMainScene(WorldScreen::Defend);
    Step();
    EXPECT_EQ(Bar().textBar->text(), engine::Translations::Get("NORMAL/reinforcements_rebels"));
    for (const auto& banner : Bar().objectsBanner) {
        EXPECT_TRUE(Shown(banner));
        EXPECT_EQ(banner->sprite(), Bar().spriteBanner[3]);
    }
    // Read before the wave starts, since the banners rise by steps from here. The first banner
    // goes up 100 for each of the two rows that enter, to y0 + 200, while the second has risen
    // once, to y0 + 100.
    const float y0 = Bar().transformBanner[0]->anchoredPosition().y;
    Main().StartWave(WorldScreen::Defend);
    Step(1, 0.1f);  // the countdown starts at 60, below the front row's 61
    EXPECT_EQ(Bar().miniWaveIndex, 1);
    Play(2.5f);
    EXPECT_NEAR(Bar().transformBanner[0]->anchoredPosition().y, y0 + 100.0f, 0.01f);
    EXPECT_NEAR(Bar().transformBanner[0]->gameObject().transform().localScale().x, 1.0f, 0.01f);
    // 60 - 0.1 - 2.5 - 23 leaves 34.4 on the countdown, just under the second row's 35. With this
    // Play a second shorter the index would still be 1.
    Play(23.0f);  // below 35
    EXPECT_EQ(Bar().miniWaveIndex, 2);
    Play(2.5f);
    EXPECT_NEAR(Bar().transformBanner[0]->anchoredPosition().y, y0 + 200.0f, 0.01f);
    EXPECT_NEAR(Bar().transformBanner[1]->anchoredPosition().y, y0 + 100.0f, 0.01f);
}

TEST_F(UIWaveControllerTest, AnInvasionOfOneRowShowsOneBannerAndNoWaveNumber) {
    std::vector<game::ArmyType> kinds(18, game::ArmyType::None);
    std::vector<int> indexes(18, -1);
    // Slots 0 to 5 are the first row of six; the other twelve keep kind None and index -1, so two
    // rows stay empty and their banners hidden.
    for (int slot = 0; slot < 6; ++slot) {
        kinds[static_cast<std::size_t>(slot)] = game::ArmyType::Soldier;
        indexes[static_cast<std::size_t>(slot)] = static_cast<int>(UnitType::Spear);
    }
    game::WaveRoman::EnsureHolder()->SetData(std::vector<Faction>(18, Faction::Roman), kinds, indexes,
                                             std::vector<int>(18, 0));
    LoadMainScene(WorldScreen::Attack);
    Step();
    EXPECT_EQ(Bar().textBar->text(), engine::Translations::Get("NORMAL/reinforcements"));
    EXPECT_TRUE(Shown(Bar().objectsBanner[0]));
    EXPECT_FALSE(Shown(Bar().objectsBanner[1]));
    EXPECT_FALSE(Shown(Bar().objectsBanner[2]));
    EXPECT_FALSE(Shown(Bar().imageParent));
}

// ---- The bar as a player sees it ----

// Draws the main scene with the window backend offscreen and keeps pictures of the wave bar: in the
// test's data folder, and in CASTRA_SHOTS_DIR when that is set.
class UIWaveControllerShots : public testsupport::WithGameWindow<UIWaveControllerTest> {
  protected:
    // ASSERT_TRUE leaves only this helper when it fails; the calling test is marked as failed but
    // goes on. Each frame lasts 0.1 seconds.
    void Frame() { ASSERT_TRUE(gameWindow->Frame(0.1f)); }
    // Saves the frame as wavebar-<name>.png and reads it back.
    std::shared_ptr<engine::Texture> Shot(const std::string& name) {
        return gameWindow->ShotPicture("wavebar-" + name);
    }
    // How many pixels of the bar's top band differ from the plain band colour: icons, markers, text.
    static int Drawn(const engine::Texture& shot) {
        // Scans 60 rows by 680 columns, 40800 pixels of four bytes each. A pixel counts once when
        // its first, second or third byte exceeds 90; the fourth is not looked at. In a picture
        // 1280 wide, row 10 and x 300 start at byte (10 * 1280 + 300) * 4 = 52400.
        int drawn = 0;
        for (int row = 10; row < 70; ++row) {
            for (int x = 300; x < 980; ++x) {
                const uint8_t* p = &shot.pixels()[(static_cast<size_t>(row) * shot.width() + x) * 4];
                drawn += p[0] > 90 || p[1] > 90 || p[2] > 90 ? 1 : 0;
            }
        }
        return drawn;
    }
};

TEST_F(UIWaveControllerShots, TheArmyBarInChineseAndEnglish) {
    if (!gameWindow->Open())
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
    auto* translations =
        engine::GameObject::Create("Translations")->AddComponent<game::TranslationsController>();
    for (const std::string language : {"zh-CN", "en"}) {
        translations->ChangeLanguageByKey(language);
        // Seeding inside the loop gives both languages the same random sequence for the wave that
        // follows.
        engine::Random::InitState(5);
        LoadMainScene(WorldScreen::Upgrade);
        Frame();
        game::PlayerPrefsController::playerWave(1220);
        Main().StartWave(WorldScreen::Upgrade);
        for (int i = 0; i < 3; ++i) Frame();
        auto army = Shot("army-" + language);
        ASSERT_TRUE(army);
        EXPECT_GT(Drawn(*army), 3000) << language;
        EXPECT_EQ(Bar().textBar->text(), engine::Translations::Get("NORMAL/wave") + " 1,220");
    }
}

TEST_F(UIWaveControllerShots, TheColonyDefenceBarInChineseAndEnglish) {
    if (!gameWindow->Open())
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
    auto* translations =
        engine::GameObject::Create("Translations")->AddComponent<game::TranslationsController>();
    for (const std::string language : {"zh-CN", "en"}) {
        translations->ChangeLanguageByKey(language);
        SetColonyArmy(18);
        LoadMainScene(WorldScreen::Defend);
        Frame();
        Frame();
        auto defence = Shot("defence-" + language);
        ASSERT_TRUE(defence);
        EXPECT_GT(Drawn(*defence), 3000) << language;
    }
}

TEST_F(UIWaveControllerShots, EveryWaveIconOnOneSheet) {
    if (!gameWindow->Open())
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
    LoadMainScene(WorldScreen::Upgrade);
    engine::Canvas& sheet = engine::UiFactory::CreateCanvas("Sheet", {1280, 720}, 0.5f, 10);
    int placed = 0;
    // Lays icons out 90 apart, columns to the right from -200 and rows down from 160, so the
    // elephant at row 4, column 5 lands on (250, -200). A path that cannot be instantiated leaves
    // the lambda before the count goes up, and the total at the end misses it too.
    auto place = [&](const std::string& path, int row, int column) {
        engine::GameObject* icon = engine::InstantiatePath(path, &sheet.gameObject().transform());
        ASSERT_NE(icon, nullptr) << path;
        engine::RectTransform::Of(*icon).SetAnchoredPosition(
            {-200.0f + 90.0f * column, 160.0f - 90.0f * row});
        icon->transform().SetLocalScale({2, 2, 1});
        ++placed;
    };
    int row = 0;
    for (Faction f :
         {Faction::Roman, Faction::Italian, Faction::Gallic, Faction::Iberian, Faction::Carthaginian}) {
        int column = 0;
        for (UnitType t :
             {UnitType::Archer, UnitType::Spear, UnitType::Sword, UnitType::Mounted, UnitType::Siege})
            place(UIWaveController::IconPath(f, t), row, column++);
        ++row;
    }
    place(UIWaveController::ELEPHANT_ICON, row - 1, 5);
    Frame();
    auto icons = Shot("icons");
    ASSERT_TRUE(icons);
    // Five factions of five kinds make 25, and the elephant is the 26th.
    EXPECT_EQ(placed, 26);
}

}  // namespace

/*
 * Checks the painted interface pictures at three levels: the textures themselves, the windows that
 * display them, and the mini-game's bars and target marks. One table pairs a name with a paint
 * function, and both the distinctness test and the contact sheet walk it, so a picture added there
 * is covered by both. The window test loads prefabs by path and looks for an Image with a sprite
 * on a named object. The mini-game test enters the challenge, places a siege engine and hits one
 * of its critical points. The contact sheet writes a PNG only when an environment variable names a
 * directory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../challenge/minigame/MiniGameFixture.h"
#include "engine/app/Screenshot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "game/app/GameSetup.h"
#include "game/art/CampaignIcons.h"
#include "game/art/ChallengePainter.h"
#include "game/art/FigurePainter.h"
#include "game/art/MapPainter.h"
#include "game/art/Palette.h"
#include "game/art/SceneryPainter.h"
#include "game/art/WindowIcons.h"
#include "game/battle/TutorialController.h"
#include "game/campaign/cards/ChestController.h"
#include "game/campaign/cards/UIStoreMenu.h"
#include "game/campaign/economy/AnimationCrystalIAP.h"
#include "game/campaign/economy/RewardAnimation.h"
#include "game/campaign/economy/UIShowOfferController.h"
#include "game/challenge/minigame/ChallengeArrowReciever.h"
#include "game/publisher/NewComerGiftPanel.h"
#include "support/FindInTree.h"
#include "support/GameTest.h"

namespace {

namespace art = game::art;

// One row of the picture table. The name labels failures and also selects the exceptions to the
// ink check, so renaming a row can change what is demanded of it.
struct Icon {
    const char* name;
    // A std::function holds both kinds of entry in the table: painters without arguments are
    // stored directly, and the others are wrapped in a lambda that fixes their arguments.
    std::function<std::shared_ptr<engine::Texture>()> paint;
};

// Every interface picture the windows show, in the order of the contact sheet.
const std::vector<Icon>& Icons() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid
    // for callers that hold it or index into it. Nothing is painted here; a texture is made only
    // when its paint function is called.
    static const std::vector<Icon> icons{
        {"Gem", art::GemTexture},
        {"Coin", art::CoinTexture},
        {"Experience", art::ExperienceTexture},
        {"Offline", art::OfflineTexture},
        {"BankReady", art::BankReadyTexture},
        {"VictorySlotEmpty", [] { return art::VictorySlotTexture(false); }},
        {"VictorySlotFilled", [] { return art::VictorySlotTexture(true); }},
        {"ChestBronze", [] { return art::ChestTexture(0); }},
        {"ChestSilver", [] { return art::ChestTexture(1); }},
        {"ChestGold", [] { return art::ChestTexture(2); }},
        {"ChestBoxGold", [] { return art::ChestBoxTexture(2); }},
        {"ChestLidGold", [] { return art::ChestLidTexture(2); }},
        {"CardBack", art::CardBackTexture},
        {"GiftBox", art::GiftBoxTexture},
        {"LaurelWreath", art::LaurelWreathTexture},
        {"PointingHand", art::PointingHandTexture},
        {"LifeShield", art::LifeShieldTexture},
        {"PowerBarFrame", [] { return art::HudBarFrameTexture(140, 14); }},
        {"PowerBarFill", [] { return art::HudBarFillTexture(136, 10, art::pal::Fire); }},
        {"PowerBarMarker", art::HudBarMarkerTexture},
        {"WaveTimerFrame", [] { return art::HudBarFrameTexture(210, 11); }},
        {"WaveTimerFill", [] { return art::HudBarFillTexture(207, 8, art::pal::Gold); }},
        {"CriticalPoint", art::CriticalPointTexture},
        {"TickBox", art::TickBoxTexture},
        {"Tick", art::TickTexture},
        {"PowerWarCry", [] { return art::IconTexture(art::IconKind::PowerWarCry); }},
        {"PowerBoulders", [] { return art::IconTexture(art::IconKind::PowerBoulders); }},
        {"PowerArrows", [] { return art::IconTexture(art::IconKind::PowerArrows); }},
        {"TowerFire", [] { return art::IconTexture(art::IconKind::TowerFire); }},
        {"CatapultFire", [] { return art::IconTexture(art::IconKind::CatapultFire); }},
        {"HeroSlot", [] { return art::IconTexture(art::IconKind::HeroSlot); }},
        {"MapPlus", art::PlusTexture},
        {"ArcherBody", [] { return art::ChallengeArcherTexture(art::ArcherPiece::Body); }},
        {"ArcherArm", [] { return art::ChallengeArcherTexture(art::ArcherPiece::Arm); }},
        {"ArcherBow", [] { return art::ChallengeArcherTexture(art::ArcherPiece::Bow); }},
        {"ArcherString", [] { return art::ChallengeArcherTexture(art::ArcherPiece::String); }},
        {"ArrowInFlight", art::ChallengeArrowTexture},
        {"ShieldItalian", [] { return art::ChallengeShieldTexture(game::Faction::Italian); }},
        {"ShieldGallic", [] { return art::ChallengeShieldTexture(game::Faction::Gallic); }},
        {"ShieldIberian", [] { return art::ChallengeShieldTexture(game::Faction::Iberian); }},
        {"ShieldCarthaginian", [] { return art::ChallengeShieldTexture(game::Faction::Carthaginian); }},
        {"BrokenShieldIberian", [] { return art::ChallengeBrokenShieldTexture(game::Faction::Iberian); }},
        {"ShieldBoss", art::ChallengeShieldBossTexture},
        {"EnemyHealthFrame", art::ChallengeHealthFrameTexture},
        {"EnemyHealthFill", art::ChallengeHealthFillTexture},
        {"DummyPost", [] { return art::TargetDummyTexture(art::DummyPiece::Post); }},
        {"DummyBar", [] { return art::TargetDummyTexture(art::DummyPiece::Bar); }},
        {"DummySack", [] { return art::TargetDummyTexture(art::DummyPiece::Sack); }},
        {"DummyHead", [] { return art::TargetDummyTexture(art::DummyPiece::Head); }},
        {"DummyBoard", [] { return art::TargetDummyTexture(art::DummyPiece::Board); }},
        {"DummyBrokenBoard", [] { return art::TargetDummyTexture(art::DummyPiece::BrokenBoard); }},
        {"ChallengePause", art::ChallengePauseTexture},
        {"SiegeTowerGallic", [] { return art::SiegeTowerTexture(game::Faction::Gallic); }},
        {"GuardCavalry",
         [] {
             return art::MountedFigure({art::FigureBody::Rider, game::Faction::Roman, game::UnitType::Mounted, 3,
                                        game::HeroeType::None});
         }},
        {"SwordRight", [] { return art::BannerSwordTexture(false); }},
        {"SwordLeft", [] { return art::BannerSwordTexture(true); }},
        {"Skull", art::BannerSkullTexture},
        {"BrokenBow", art::BannerBowTexture},
        {"BannerWon", [] { return art::BannerClothTexture(true); }},
        {"BannerLost", [] { return art::BannerClothTexture(false); }},
        {"VictoryRays", art::VictoryRaysTexture},
    };
    return icons;
}

// Fixture for the tests that need no mini-game. The game is registered after the base set-up and
// before the test body, so registration is done by the time a window is instantiated.
class WindowIconsTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        game::RegisterGame();
    }
};

// Counts the pixels that pass the test, which is handed a pointer to the four bytes of a pixel:
// red, green, blue, alpha. The bound i + 3 keeps a buffer whose size is not a multiple of four
// from being read past its end, and an empty texture counts 0. The bool result is added as 0 or 1.
int CountIf(const engine::Texture& t, const std::function<bool(const uint8_t*)>& test) {
    int n = 0;
    for (size_t i = 0; i + 3 < t.pixels().size(); i += 4) n += test(&t.pixels()[i]);
    return n;
}

// Each picture shows something, in the one hand (ringed by the ink line, except the rays, which are
// a glow), and no two are the same: a player tells a chest from a gift and a skull from a gem.
TEST_F(WindowIconsTest, EveryIconIsDrawnOutlinedAndDistinct) {
    // Holds copies of the pixel bytes rather than texture pointers, so two separately painted but
    // identical pictures are still caught as duplicates.
    std::set<std::vector<uint8_t>> seen;
    const art::Rgba ink = art::pal::Ink;
    for (const Icon& icon : Icons()) {
        SCOPED_TRACE(icon.name);
        auto t = icon.paint();
        // Fatal, because the checks below dereference the texture; a null one ends the whole test,
        // not just this picture.
        ASSERT_TRUE(t);
        const int drawn = CountIf(*t, [](const uint8_t* p) { return p[3] > 0; });
        // More than a twelfth of the area must have some alpha. A 64 by 64 picture has 4096
        // pixels, 4096 / 12 is 341 in whole numbers, so at least 342 must be drawn. The low share
        // leaves room for thin shapes such as a bow string.
        EXPECT_GT(drawn, t->width() * t->height() / 12);
        // The rays are a glow; the bars' fills slide inside their frames' ink line.
        const std::string name = icon.name;
        // The name was copied into a std::string so that these comparisons look at the text;
        // comparing two const char pointers would compare addresses.
        if (name != "VictoryRays" && name != "PowerBarFill" && name != "WaveTimerFill" && name != "EnemyHealthFill") {
            // Only exact ink counts, since blended edge pixels have other colours; alpha is not
            // looked at. The threshold is the picture's width, so a 64 pixel wide picture needs at
            // least 65 ink pixels.
            EXPECT_GT(CountIf(*t, [&](const uint8_t* p) { return p[0] == ink.r && p[1] == ink.g && p[2] == ink.b; }),
                      t->width());
        }
        // insert reports false when the same bytes are already in the set, which makes the later
        // of two equal pictures fail under its own name.
        EXPECT_TRUE(seen.insert(t->pixels()).second);
        // Compares the shared pointers, not the pixels: a second call has to hand back the very
        // same texture object, so painters must keep what they made.
        EXPECT_EQ(t, icon.paint()) << "painted again instead of kept";
    }
}

// One gem and one coin everywhere: the store, the offers, the rewards and the falling gem all show
// the same pictures the map does.
TEST_F(WindowIconsTest, TheCurrenciesHaveOnePictureEach) {
    // Pointer equality again: the economy classes must return the shared texture itself, and a
    // second painting that merely looks alike would fail.
    EXPECT_EQ(game::AnimationCrystalIAP::GemSprite(), art::GemTexture());
    EXPECT_EQ(game::RewardAnimation::CoinSprite(), art::CoinTexture());
}


// Where the windows used to show a flat square or block for a thing, each now shows its picture: the
// gems of the store and the offer, the chests, the card back, the gift, the guide's hand.
TEST_F(WindowIconsTest, TheWindowsShowPicturesWhereTheyShowedColouredBlocks) {
    // Held as a std::string so that the suffixes below are appended to the path, giving one prefab
    // ending in 0 and one ending in Scroll.
    const std::string tutorial = game::TutorialController::TUTORIAL_PATH;
    // The prefab to load and the name of the object inside it that must carry the picture. A
    // prefab with two pictures has two rows and is loaded afresh for the second.
    struct Case {
        std::string path;
        const char* object;
    };
    const Case cases[] = {
        {game::UIShowOfferController::OFFER_MENU_PATH, "GemIcon"},
        {game::UIStoreMenu::STORE_PATH, "IconCrystals"},
        {game::UIStoreMenu::PANEL_CHESTS_PATH, "Box"},
        {game::ChestController::ChestPath(game::ChestGrade::Gold), "Box"},
        {game::ChestController::ChestPath(game::ChestGrade::Gold), "Lid"},
        {game::ChestController::REWARD_PATH, "ImageBackgroundCard"},
        {game::NewComerGiftPanel::PANEL_PATH, "Laurel"},
        {game::NewComerGiftPanel::PANEL_PATH, "Chest"},
        {tutorial + "0", "Hand"},
        {tutorial + "Scroll", "Hand"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " " + c.object);
        engine::GameObject* root = engine::InstantiatePath(c.path);
        ASSERT_NE(root, nullptr);
        engine::GameObject* object = testsupport::FindInTree(*root, c.object);
        ASSERT_NE(object, nullptr);
        auto* image = object->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        // Asks only that some sprite is set. Which picture it is does not matter here, so a wrong
        // but present sprite passes.
        EXPECT_NE(image->sprite(), nullptr);
        // The window is destroyed and a frame is run before the next row, so that the removal is
        // carried out and windows do not pile up. A failed ASSERT above returns first and leaves
        // this to the fixture's tear-down.
        engine::Destroy(root);
        Step();
    }
}

// Adds nothing to the mini-game fixture; the separate name groups these tests apart from the
// window tests, which do not enter the challenge.
class ChallengeHudPicturesTest : public minigametest::MiniGameTest {};

// The mini-game as it is entered: the bow's bar, its marker and the wave's bar are painted, not blocks
// of colour, and a siege engine's critical points are round painted marks that go when an arrow finds
// them.
TEST_F(ChallengeHudPicturesTest, TheBarsAndTheCriticalPointsArePainted) {
    EnterMiniGame(0);
    engine::GameObject* timer = engine::GameObject::Find("WaveTimer");
    // Checked before the list below is built, because that list dereferences the timer to search
    // beneath it. The other lookups may come back null and are caught inside the loop.
    ASSERT_TRUE(timer);
    // The timer's fill is searched for below the timer itself, so an object called Fill elsewhere
    // in the scene cannot be taken for it.
    const std::pair<const char*, engine::GameObject*> bars[] = {
        {"PowerBar", engine::GameObject::Find("PowerBar")},
        {"PowerFill", engine::GameObject::Find("PowerFill")},
        {"PowerFillEffect", engine::GameObject::Find("PowerFillEffect")},
        {"WaveTimer", timer},
        {"WaveTimer/Fill", testsupport::FindInTree(*timer, "Fill")},
    };
    for (const auto& [name, object] : bars) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(object);
        auto* image = object->GetComponent<engine::Image>();
        ASSERT_TRUE(image);
        EXPECT_FALSE(minigametest::Flat(image->sprite()));
    }

    // The field is quietened before the siege engine is placed, and Started runs before its parts
    // are inspected. Keep this order: the loop below reads components as they stand once the enemy
    // has started.
    QuietField();
    game::ChallengeEnemyBehaviour& siege =
        Place("Challenge/ChallengeEnemySiege1", "Challenge/SoldierData/Italian/Basic/Siege", 3.0f);
    Started();
    std::vector<game::ChallengeArrowReciever*> shown;
    for (auto* zone : siege.gameObject().GetComponentsInChildren<game::ChallengeArrowReciever>()) {
        // The enemy's other hit zones are not expected to show a mark, so only critical points are
        // examined and collected.
        if (zone->bodyPart != game::ChallengeEnemyPart::CriticalHitpoint) continue;
        SCOPED_TRACE(zone->gameObject().name());
        EXPECT_FALSE(zone->GetComponent<engine::ShapeRenderer>());
        auto* mark = zone->GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(mark);
        ASSERT_FALSE(minigametest::Flat(mark->sprite));
        // Byte 3 is the alpha of the first stored pixel, which is a corner of the picture. A
        // square block of colour would have a nonzero value there.
        EXPECT_EQ(mark->sprite->pixels()[3], 0) << "a round mark leaves its corners clear";
        shown.push_back(zone);
    }
    // Without this the loop could pass by finding no critical point at all, and front() on an
    // empty vector would be undefined.
    ASSERT_FALSE(shown.empty());
    // One hit on the first mark, then one frame for the change to take effect. The receiver is
    // read again afterwards, so the hit must remove its renderer while the object itself stays.
    shown.front()->ArrowHit(1.0f);
    Frames(1);
    EXPECT_FALSE(shown.front()->GetComponent<engine::Renderer>()) << "a struck point still shows";
}

// The contact sheet of every icon, each scaled up by whole pixels to fit its cell, kept for review.
TEST_F(WindowIconsTest, ContactSheetOfEveryIcon) {
    // An unset or an empty variable skips the test, so ordinary runs write no file.
    const char* keep = std::getenv("CASTRA_SHOTS_DIR");
    if (!keep || !*keep) GTEST_SKIP() << "CASTRA_SHOTS_DIR not set";
    constexpr int kCell = 176, kColumns = 6;
    const int count = static_cast<int>(Icons().size());
    // The row count is rounded up: 13 pictures give (13 + 5) / 6 = 3 rows, the last one holding a
    // single picture.
    const int w = kCell * kColumns, h = kCell * ((count + kColumns - 1) / kColumns);
    std::vector<uint8_t> sheet(static_cast<size_t>(w * h * 4), 0);
    // Paints an opaque background first. The blending further down changes only the colour bytes,
    // so the alpha of 255 set here is what ends up in the saved sheet.
    for (size_t i = 0; i < sheet.size(); i += 4)
        sheet[i] = 226, sheet[i + 1] = 214, sheet[i + 2] = 184, sheet[i + 3] = 255;
    for (int n = 0; n < count; ++n) {
        auto t = Icons()[static_cast<size_t>(n)].paint();
        // Whole pixels for the small pictures; the long bars are shrunk to their cell.
        const float fit =
            static_cast<float>(kCell - 16) / static_cast<float>(std::max(t->width(), t->height()));
        // The longer side may take 160 of the cell's 176 pixels. A 64 by 64 picture fits 2.5
        // times, is floored to 2 and drawn at 128 by 128. A 320 by 16 bar gets 0.5, unfloored
        // because flooring would give zero, and is drawn at 160 by 8.
        const float scale = fit >= 1 ? std::floor(fit) : fit;
        const int sw = static_cast<int>(static_cast<float>(t->width()) * scale);
        // A long, very thin bar could shrink to a height of zero, so at least one row is kept.
        const int sh = std::max(1, static_cast<int>(static_cast<float>(t->height()) * scale));
        // Column and row come from the remainder and the quotient, then half the spare room
        // centres the picture. Picture 7 lands in column 1, row 1, whose corner is at 176, 176;
        // drawn 128 wide it starts at 176 + 24 = 200.
        const int ox = (n % kColumns) * kCell + (kCell - sw) / 2;
        const int oy = (n / kColumns) * kCell + (kCell - sh) / 2;
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x) {
                // Takes the nearest source pixel by dividing back through the scale. The clamp
                // guards against float rounding that would put the last column or row one past the
                // edge.
                const int px = std::min(t->width() - 1, static_cast<int>(static_cast<float>(x) / scale));
                const int py = std::min(t->height() - 1, static_cast<int>(static_cast<float>(y) / scale));
                const uint8_t* p = &t->pixels()[static_cast<size_t>((py * t->width() + px) * 4)];
                uint8_t* q = &sheet[static_cast<size_t>(((oy + y) * w + ox + x) * 4)];
                const int a = p[3];
                // Lays the picture over the background in whole numbers. A source value of 100
                // with alpha 128 over 226 gives (12800 + 28702) / 255 = 162. Alpha 0 leaves the
                // background as it was, and 255 replaces it.
                for (int k = 0; k < 3; ++k) q[k] = static_cast<uint8_t>((p[k] * a + q[k] * (255 - a)) / 255);
            }
    }
    EXPECT_TRUE(engine::SavePng(sheet, w, h, std::string(keep) + "/window-icons.png"));
}

}  // namespace

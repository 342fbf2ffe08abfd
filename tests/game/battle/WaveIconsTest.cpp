/*
 * Checks the pictures that the wave bar and the battle display use. The first two tests
 * instantiate each badge by its path and read the pixels of its texture, once to prove that all
 * differ and once to hold them to a stored hash. The last test lays the icons out on one canvas
 * and takes a picture of it through the offscreen window, so it is skipped where that cannot open.
 */
#include "game/battle/WaveIcons.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

#include "BattleShots.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/app/GameSetup.h"
#include "game/art/SceneryPainter.h"

namespace {

using game::Faction;
using game::UnitType;

constexpr Faction kPeoples[] = {Faction::Roman, Faction::Italian, Faction::Gallic, Faction::Iberian, Faction::Carthaginian};
constexpr UnitType kLines[] = {UnitType::Archer, UnitType::Spear, UnitType::Sword, UnitType::Mounted, UnitType::Siege};

class WaveIconsTest : public battletest::BattleShotTest {
  protected:
    // The game is registered after the base set-up and before a test instantiates its first icon
    // path.
    void SetUp() override {
        BattleShotTest::SetUp();
        game::RegisterGame();
    }
    // Returns null when the path gives no object or the object has no Image, and callers stop on
    // that. The instance is left in the scene, since the returned pointer does not own the
    // texture.
    static const engine::Texture* PictureOf(const std::string& path) {
        engine::GameObject* icon = engine::InstantiatePath(path);
        EXPECT_NE(icon, nullptr) << path;
        auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
        return image ? image->sprite().get() : nullptr;
    }
};

// The bar tells the peoples apart by the badge's colour and the lines by the figure on it.
TEST_F(WaveIconsTest, EveryPeopleAndLineHasItsOwnPicture) {
    std::set<std::vector<uint8_t>> pictures;
    for (Faction f : kPeoples)
        for (UnitType l : kLines) {
            const engine::Texture* t = PictureOf(game::WaveIcons::IconPath(f, l));
            ASSERT_NE(t, nullptr);
            // insert reports false when the same bytes are already in the set, so two equal badges
            // fail here and the message names the later one.
            EXPECT_TRUE(pictures.insert(t->pixels()).second) << game::WaveIcons::IconPath(f, l);
        }
    const engine::Texture* elephant = PictureOf(game::WaveIcons::ELEPHANT_ICON_PATH);
    ASSERT_NE(elephant, nullptr);
    EXPECT_TRUE(pictures.insert(elephant->pixels()).second);
}

// Each badge keeps its pixels, byte for byte: a faster drawing that skips, blends or rounds differently
// shows here as another picture.
TEST_F(WaveIconsTest, EveryBadgeKeepsItsPixels) {
    // A 64-bit FNV-1a hash: each byte is mixed in by xor, then the product wraps modulo 2^64.
    // Order counts, so moving an entry in kPeoples or kLines changes the result even if no picture
    // does.
    uint64_t h = 0xCBF29CE484222325ull;
    auto fold = [&h](const engine::Texture& t) {
        for (uint8_t b : t.pixels()) h = (h ^ b) * 0x100000001B3ull;
    };
    for (Faction f : kPeoples)
        for (UnitType l : kLines) {
            const engine::Texture* t = PictureOf(game::WaveIcons::IconPath(f, l));
            ASSERT_NE(t, nullptr);
            fold(*t);
        }
    const engine::Texture* elephant = PictureOf(game::WaveIcons::ELEPHANT_ICON_PATH);
    ASSERT_NE(elephant, nullptr);
    fold(*elephant);
    // Sixteen hex digits, zero-padded, and the closing null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    EXPECT_STREQ(text, "81c58ba56fbaf66b");
}

TEST_F(WaveIconsTest, SheetOfTheWaveBarAndHudIcons) {
    if (!Open(true)) GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
    engine::Canvas& canvas = engine::UiFactory::CreateCanvas("Icons");
    engine::UiFactory::CreateImage(canvas.gameObject(), "Back", engine::Color::FromBytes(196, 206, 190))
        .rectTransform()
        .Stretch();
    int n = 0;
    auto place = [&](engine::GameObject* icon) {
        ASSERT_NE(icon, nullptr);
        icon->transform().SetParent(&canvas.transform(), false);
        // Twelve icons go in a row, 96 apart and 80 wide, counted from the top left corner. The
        // thirteenth has n = 12 and starts the second row at x 60, y -156.
        engine::RectTransform::Of(*icon).Place({0, 1}, {60.0f + (n % 12) * 96.0f, -60.0f - (n / 12) * 96.0f}, {80, 80});
        ++n;
    };
    for (Faction f : kPeoples)
        for (UnitType l : kLines) place(engine::InstantiatePath(game::WaveIcons::IconPath(f, l)));
    place(engine::InstantiatePath(game::WaveIcons::ELEPHANT_ICON_PATH));
    using game::art::IconKind;
    // These pictures are asked for as textures, so each gets an Image made here before it can be
    // placed.
    for (IconKind k : {IconKind::PowerWarCry, IconKind::PowerBoulders, IconKind::PowerArrows, IconKind::TowerFire,
                       IconKind::CatapultFire, IconKind::HeroSlot}) {
        engine::Image& image = engine::UiFactory::CreateImage(canvas.gameObject(), "Hud", engine::Color::white(),
                                                              game::art::IconTexture(k));
        place(&image.gameObject());
    }
    for (UnitType l : {UnitType::Archer, UnitType::Spear, UnitType::Sword, UnitType::Mounted}) {
        engine::Image& image = engine::UiFactory::CreateImage(canvas.gameObject(), "Slot", engine::Color::white(),
                                                              game::art::IconTexture(IconKind::SpawnSlot, Faction::Roman, l));
        place(&image.gameObject());
    }
    Frames(2);
    auto px = Shot("icons");
    // The sheet holds 25 badges, the elephant, 6 display icons and 4 slots. These 36 fill three
    // rows, which end within the upper 400 pixels.
    EXPECT_GT(Colours(px, 0, 0, 1280, 400), 40);
}

}  // namespace

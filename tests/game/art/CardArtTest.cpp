#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Screenshot.h"
#include "engine/render/Graphics.h"
#include "game/art/CardArt.h"
#include "game/art/Palette.h"
#include "game/art/PixelCanvas.h"
#include "game/data/RomanUnitLine.h"
#include "support/GameTest.h"

using game::ArmyMercenaryType;
using game::CardEffect;
using game::CardGrade;
using game::HeroeType;

namespace {

class CardArtTest : public testsupport::GameTest {};

constexpr CardGrade kGrades[] = {CardGrade::Bronze, CardGrade::Silver, CardGrade::Gold};

// How many pixels of a picture are drawn (not clear).
int Drawn(const engine::Texture& t) {
    int n = 0;
    for (size_t i = 3; i < t.pixels().size(); i += 4) n += t.pixels()[i] > 0;
    return n;
}

// Every card picture, each distinct from every other, so a player tells the effects and the grades
// apart; asked again, the same picture comes back from the cache.
TEST_F(CardArtTest, EachEffectAndGradeHasItsOwnPicture) {
    std::set<std::vector<uint8_t>> seen;
    for (int e = 1; e <= 10; ++e)
        for (CardGrade g : kGrades) {
            auto t = game::art::CardPicture(static_cast<CardEffect>(e), g);
            ASSERT_TRUE(t) << e;
            EXPECT_EQ(t->width(), game::art::kCardPictureSize);
            EXPECT_TRUE(seen.insert(t->pixels()).second)
                << "effect " << e << " grade " << static_cast<int>(g);
            EXPECT_EQ(t, game::art::CardPicture(static_cast<CardEffect>(e), g));
        }
    // The emblem is drawn over the medallion: a blank card differs from every effect's.
    EXPECT_TRUE(seen.insert(game::art::CardPicture(CardEffect::None, CardGrade::Gold)->pixels()).second);
}

TEST_F(CardArtTest, EveryHeroAndMercenaryHasADistinctPortrait) {
    std::set<std::vector<uint8_t>> seen;
    for (int h = 1; h <= 7; ++h) {
        auto t = game::art::HeroPortrait(static_cast<HeroeType>(h));
        ASSERT_TRUE(t);
        EXPECT_GT(Drawn(*t), 100) << "hero " << h;
        EXPECT_TRUE(seen.insert(t->pixels()).second) << "hero " << h;
    }
    for (int m = 0; m <= 8; ++m) {
        auto t = game::art::MercenaryPortrait(static_cast<ArmyMercenaryType>(m));
        ASSERT_TRUE(t);
        EXPECT_GT(Drawn(*t), 100) << "mercenary " << m;
        EXPECT_TRUE(seen.insert(t->pixels()).second) << "mercenary " << m;
    }
}

// A cavalryman's portrait shows him on his horse (the battle draws the two apart), in every tier:
// the guard cavalry is no foot soldier.
TEST_F(CardArtTest, EveryCavalryTierIsPortrayedOnItsHorse) {
    auto isHorse = [](const uint8_t* p) {
        for (const game::art::Rgba& c : {game::art::pal::Horse, game::art::pal::HorseDark})
            if (p[0] == c.r && p[1] == c.g && p[2] == c.b) return true;
        return false;
    };
    const auto foot = game::art::RomanUnitPortrait(game::RomanUnitLine::Melee, 0);
    for (int tier = 0; tier < game::RomanUnitTierCount(game::RomanUnitLine::Mounted); ++tier) {
        auto t = game::art::RomanUnitPortrait(game::RomanUnitLine::Mounted, tier);
        int horsePixels = 0;
        for (size_t i = 0; i + 3 < t->pixels().size(); i += 4)
            horsePixels += isHorse(&t->pixels()[i]);
        EXPECT_GT(horsePixels, 60) << "tier " << tier;
        EXPECT_GT(t->width(), foot->width() + 10) << "tier " << tier;
    }
}

// The contact sheet of the card pictures, a row per grade, kept for review when asked for.
TEST_F(CardArtTest, ContactSheetOfCardPictures) {
    const char* keep = std::getenv("CASTRA_SHOTS_DIR");
    if (!keep || !*keep) GTEST_SKIP() << "CASTRA_SHOTS_DIR not set";
    constexpr int kS = game::art::kCardPictureSize, kCell = kS + 8;
    const int w = kCell * 10, h = kCell * 3;
    std::vector<uint8_t> sheet(static_cast<size_t>(w * h * 4), 0);
    for (size_t i = 0; i < sheet.size(); i += 4)
        sheet[i] = 226, sheet[i + 1] = 214, sheet[i + 2] = 184, sheet[i + 3] = 255;
    for (int e = 1; e <= 10; ++e)
        for (int g = 0; g < 3; ++g) {
            auto t = game::art::CardPicture(static_cast<CardEffect>(e), static_cast<CardGrade>(g));
            for (int y = 0; y < kS; ++y)
                for (int x = 0; x < kS; ++x) {
                    const size_t from = static_cast<size_t>((y * kS + x) * 4);
                    if (t->pixels()[from + 3] == 0) continue;
                    const size_t to =
                        static_cast<size_t>((((g * kCell + 4 + y) * w) + (e - 1) * kCell + 4 + x) * 4);
                    for (int k = 0; k < 4; ++k)
                        sheet[to + static_cast<size_t>(k)] = t->pixels()[from + static_cast<size_t>(k)];
                }
        }
    EXPECT_TRUE(engine::SavePng(sheet, w, h, std::string(keep) + "/card-pictures.png"));
}

}  // namespace

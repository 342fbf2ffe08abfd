/*
 * Checks the supply offers twice over: first as plain calculations from the player's coins, gems
 * and unit tiers, then as panels opened from the badge in the running camp. The calculation tests
 * need no scene, since they pass balances in or write the player's static tier arrays. The scene
 * tests press the badge, take the panel it holds, step time by known amounts and read back money,
 * cohorts, icons and the time scale. The last ones follow the badge itself, from its appearance in
 * a wave to the flip-book that makes it shine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../battle/BattleSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/art/CardArt.h"
#include "game/battle/MainController.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UpgradesController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/data/RomanUnitLine.h"
#include "game/publisher/CanvasSupply.h"
#include "game/publisher/JingBingQiangJiang.h"
#include "game/publisher/LiangCaoXianXing.h"
#include "game/publisher/PlayerPrefsManager.h"
#include "game/publisher/UITeXiao.h"

namespace {

using game::JingBingQiangJiang;
using game::LiangCaoXianXing;
using game::PlayerPrefsManager;
using game::WorldScreen;
using Player = game::PlayerPrefsController;

// ---- Amounts and offers ----

struct AmountCase {
    // The balance goes in as coins and gems, and the offer expected for it comes out as
    // offeredCoins and offeredGems; the two currencies are worked out apart from each other.
    const char* name;
    float coins;
    int gems;
    int offeredCoins, offeredGems;
};
void PrintTo(const AmountCase& c, std::ostream* os) {
    *os << c.name;
}

class SupplyAmounts : public ::testing::TestWithParam<AmountCase> {};

// A tenth with the fraction dropped, but at least 1000 coins and 10 gems: 12345 coins give 1234,
// while 57 gems would give 5 and are raised to 10.
TEST_P(SupplyAmounts, ATenthOfTheCoinsAndGemsWithTheirFloors) {
    EXPECT_EQ(LiangCaoXianXing::OfferedCoins(GetParam().coins), GetParam().offeredCoins);
    EXPECT_EQ(LiangCaoXianXing::OfferedGems(GetParam().gems), GetParam().offeredGems);
}

// At 10000 coins and 100 gems the tenth equals the floor, so this case holds the border between
// the two rules; an empty purse still gets both floors.
INSTANTIATE_TEST_SUITE_P(, SupplyAmounts,
                         ::testing::Values(AmountCase{"RichInCoins", 12345.0f, 57, 1234, 10},
                                           AmountCase{"RichInGems", 5000.0f, 250, 1000, 25},
                                           AmountCase{"ExactlyTheFloors", 10000.0f, 100, 1000, 10},
                                           AmountCase{"Nothing", 0.0f, 0, 1000, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

struct OfferCase {
    const char* name;
    int melee, spear, ranged, mounted;  // completed tiers
    // Melee has no flag of its own, as it is in each expected offer. The offer lists the names in
    // the order they must come, weakest line first.
    bool spearOpen, rangedOpen, mountedOpen;
    std::vector<std::string> offer;
};
void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << c.name;
}

// The saved tiers for the counts; a line is opened by the army's unlock tiers.
void SetTiers(const OfferCase& c) {
    // The tiers are static and keep what an earlier test wrote, so all four lines are cleared
    // before the case is laid down.
    Player::UnitsTechMelee.fill(0);
    Player::UnitsTechSpear.fill(0);
    Player::UnitsTechRanged.fill(0);
    Player::UnitsTechMounted.fill(0);
    // A tier counts as completed at 3. The completed ones are filled from the first entry on, so a
    // count of 2 sets entries 0 and 1.
    for (int i = 0; i < c.melee; ++i) Player::UnitsTechMelee[static_cast<std::size_t>(i)] = 3;
    for (int i = 0; i < c.spear; ++i) Player::UnitsTechSpear[static_cast<std::size_t>(i)] = 3;
    for (int i = 0; i < c.ranged; ++i) Player::UnitsTechRanged[static_cast<std::size_t>(i)] = 3;
    for (int i = 0; i < c.mounted; ++i) Player::UnitsTechMounted[static_cast<std::size_t>(i)] = 3;
    // The unlock tiers, kept below "complete" when the line should not count them.
    if (!c.spearOpen) Player::UnitsTechMelee[0] = std::min(Player::UnitsTechMelee[0], 2);
    // These two writes land in the same entries that the spear count fills. With spear at 3 they
    // change nothing; a case that opens ranged or mounted with fewer spear tiers would end up with
    // more completed than it states.
    if (c.rangedOpen) Player::UnitsTechSpear[1] = 3;
    if (c.mountedOpen) Player::UnitsTechSpear[2] = 3;
}

class EliteOffer : public ::testing::TestWithParam<OfferCase> {};

TEST_P(EliteOffer, TheTwoWeakestLinesEqualCountsInTheLinesOrder) {
    const OfferCase& c = GetParam();
    SetTiers(c);
    std::vector<std::string> names;
    // The whole list is compared, not just the two lines a panel shows, so the order of the
    // stronger lines is checked as well.
    for (const game::UtisTech& t : JingBingQiangJiang::BuildOffer()) names.push_back(t.name);
    EXPECT_EQ(names, c.offer);
}

// Counts 4, 3, 1, 0 come out reversed, from Mounted to Melee. With 1 and 1 the lines' own order
// decides, so Melee precedes Spear. When melee is the only open line it is offered twice, which
// keeps two entries for the panel's two cards.
INSTANTIATE_TEST_SUITE_P(
    , EliteOffer,
    ::testing::Values(
        OfferCase{"AllFourLines", 4, 3, 1, 0, true, true, true, {"Mounted", "Ranged", "Spear", "Melee"}},
        OfferCase{"EqualCountsKeepTheOrder", 1, 1, 0, 0, true, false, false, {"Melee", "Spear"}},
        OfferCase{"SpearWeaker", 2, 1, 0, 0, true, false, false, {"Spear", "Melee"}},
        OfferCase{"MeleeAloneTwice", 0, 0, 0, 0, false, false, false, {"Melee", "Melee"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The panels in the camp's battle ----

class SupplyPanelsTest : public battletest::BattleSceneTest {
  protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        listener_ = engine::Log::AddListener([this](const engine::LogMessage& m) { log.push_back(m.text); });
        LoadMainScene(WorldScreen::Upgrade);
        // The camp holds its next-wave button back during the first second, so the set-up plays
        // just past it.
        Play(1.1f);
    }
    void TearDown() override {
        engine::Log::RemoveListener(listener_);
        BattleSceneTest::TearDown();
    }
    static game::CanvasSupply& Badge() {
        auto* panel = engine::GameObject::Find("MainController")->GetComponent<game::UICampPanel>();
        return *panel->canvasSupply->GetComponent<game::CanvasSupply>();
    }
    // The badge keeps its panels as game objects. Closing a panel only switches its object off, so
    // the reference stays usable afterwards, and tests use it to read the closed panel or to send
    // it a late answer.
    template <class P>
    static P& Panel(const engine::Ref<engine::GameObject>& object) {
        return *object->GetComponent<P>();
    }
    int Logged(const std::string& part) const {
        return static_cast<int>(std::count_if(
            log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    std::vector<std::string> log;

  private:
    int listener_ = 0;
};

TEST_F(SupplyPanelsTest, TheSuppliesPanelFreezesPaysOnceAndRestoresTheSpeed) {
    // With these balances one reward follows the tenth (1234 coins) and the other the floor (10
    // gems), so the sums below cover both rules.
    Player::playerMoneyDirect(12345.0f);
    Player::playerGemsDirect(57);
    const bool fast = Player::isFastForward;
    Badge().LiangCaoButtonClicked();
    auto& panel = Panel<LiangCaoXianXing>(Badge().canvasLiangCao);
    Step();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(PlayerPrefsManager::isPause);
    EXPECT_EQ(panel.goldText->text(), "1234");
    EXPECT_EQ(panel.gemText->text(), "10");
    EXPECT_FALSE(panel.closeButton->activeSelf());
    // 2.1 s of steps while the time scale is 0: the close button can only appear if the panel
    // counts unscaled time.
    Step(21, 0.1f);
    EXPECT_TRUE(panel.closeButton->activeSelf() && panel.shaohoulingqu->activeSelf());
    Step(15, 0.1f);
    Step(30, 0.1f);
    // The interstitial is recognised by its state query for 125 in the log. Another 4.5 s have
    // passed since the close button came, time enough for a repeated offer to show.
    EXPECT_EQ(Logged("VyrCallIOSBackString(125"), 1) << "the interstitial is offered once";
    panel.GetAssetButtonClicked();
    Step(60);
    EXPECT_FLOAT_EQ(Player::playerMoney(), 12345.0f + 1234.0f);
    EXPECT_EQ(Player::playerGems(), 67);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(PlayerPrefsManager::isPause);
    EXPECT_EQ(Player::isFastForward, fast);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    // An answer for a closed panel pays nothing.
    panel.GetAssetButtonClickedCallBack();
    // 57 and the one reward of 10 make 67; a second payment would make 77.
    EXPECT_EQ(Player::playerGems(), 67);
}

// The video is asked for and the panel closed before it ends; the 60 frames then let the answer
// come. Had it been paid, the floor of 1000 would have turned 100 coins into 1100.
TEST_F(SupplyPanelsTest, ClosingWithoutTheVideoPaysNothingAndAnswerAfterwardsIsDropped) {
    Player::playerMoneyDirect(100.0f);
    Badge().LiangCaoButtonClicked();
    auto& panel = Panel<LiangCaoXianXing>(Badge().canvasLiangCao);
    Step();
    panel.GetAssetButtonClicked();
    panel.BackButtonClicked();
    Step(60);
    EXPECT_FLOAT_EQ(Player::playerMoney(), 100.0f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SupplyPanelsTest, MeleeAloneSpawnsTwoMeleeCohortsATenthOfASecondApart) {
    // Only the counts and flags matter to SetTiers, so the name and the expected offer stay empty.
    SetTiers(OfferCase{"", 0, 0, 0, 0, false, false, false, {}});
    Main().StartWave(WorldScreen::Upgrade);
    Step();
    Upgrades().timeSpawn = 1.0f;
    Badge().JingBingButtonClicked();
    auto& panel = Panel<JingBingQiangJiang>(Badge().canvasJingBing);
    Step();
    ASSERT_EQ(panel.tempList.size(), 2u);
    // Melee alone: both cards show the melee soldier of its first tier.
    const auto melee = game::art::RomanUnitPortrait(game::RomanUnitLine::Melee, 0);
    EXPECT_EQ(panel.firstIcon->sprite(), melee);
    EXPECT_EQ(panel.secondIcon->sprite(), melee);
    panel.SummonButtonClicked();
    // The desktop publisher's video lasts 1.5 s of the clock.
    for (int i = 0; i < 400 && Upgrades().cohortsFriendArray.empty(); ++i) {
        // Each pass lets 10 ms of the clock and 0.01 s of the game go by, so 400 passes give the
        // video at least 4 s. The small step also ends the loop soon after the first cohort,
        // before the second is due.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Step(1, 0.01f);
    }
    ASSERT_EQ(Upgrades().cohortsFriendArray.size(), 1u);
    // 0.05 s after the first cohort is too early for the second; the next step brings it to 0.11
    // s, past the tenth of a second.
    Step(1, 0.05f);
    EXPECT_EQ(Upgrades().cohortsFriendArray.size(), 1u);
    Step(1, 0.06f);
    EXPECT_EQ(Upgrades().cohortsFriendArray.size(), 2u);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_FALSE(PlayerPrefsManager::isAdsSummon);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SupplyPanelsTest, ASecondOpeningAfterAnUpgradeOffersTheNewCounts) {
    SetTiers(OfferCase{"", 2, 1, 0, 0, true, false, false, {}});
    auto& panel = Panel<JingBingQiangJiang>(Badge().canvasJingBing);
    Badge().JingBingButtonClicked();
    Step();
    EXPECT_EQ(panel.tempList[0].name, "Spear");
    // Each card shows its line's soldier at the first tier still to complete.
    using game::RomanUnitLine;
    using game::art::RomanUnitPortrait;
    ASSERT_TRUE(panel.firstIcon && panel.secondIcon);
    // Tiers are numbered from 0, so the count of completed tiers is also the index of the next
    // one: spear with 1 done shows tier 1, melee with 2 done shows tier 2.
    EXPECT_EQ(panel.firstIcon->sprite(), RomanUnitPortrait(RomanUnitLine::Spear, 1));
    EXPECT_EQ(panel.secondIcon->sprite(), RomanUnitPortrait(RomanUnitLine::Melee, 2));
    panel.BackButtonClicked();
    Player::UnitsTechSpear[1] = 3;
    Player::UnitsTechSpear[2] = 3;  // spear 3 tiers: ranged and mounted open at 0
    Badge().gameObject().SetActive(true);
    Badge().JingBingButtonClicked();
    Step();
    // The same panel object opens again, so a list kept from the first time would still begin with
    // Spear. The counts are now melee 2, spear 3, ranged 0 and mounted 0, and the tie at 0 falls
    // to Ranged by the lines' order.
    ASSERT_GE(panel.tempList.size(), 2u);
    EXPECT_EQ(panel.tempList[0].name, "Ranged");
    EXPECT_EQ(panel.tempList[1].name, "Mounted");
    EXPECT_EQ(panel.actualSpearIndex, 3);
    EXPECT_EQ(panel.firstIcon->sprite(), RomanUnitPortrait(RomanUnitLine::Ranged, 0));
    EXPECT_EQ(panel.secondIcon->sprite(), RomanUnitPortrait(RomanUnitLine::Mounted, 0));
    // Guards the two checks above: if the art gave one and the same picture for both lines, they
    // would pass without telling the cards apart.
    EXPECT_NE(panel.firstIcon->sprite(), panel.secondIcon->sprite());
}

TEST_F(SupplyPanelsTest, TheBadgeGoesWhenTheWaveEnds) {
    PlayerPrefsManager::isFighting = true;
    Badge().gameObject().SetActive(true);
    Step();
    // Unequal flags mean that exactly one of the two offers is on the badge, whichever it is.
    EXPECT_NE(Badge().liangcao->activeSelf(), Badge().jingbing->activeSelf());
    PlayerPrefsManager::isFighting = false;
    Step();
    EXPECT_FALSE(Badge().gameObject().activeSelf());
}

// Ten seconds into a home wave the badge shows; the shown badge hops along its path back to its rest,
// while the band of light crosses it frame by frame.
TEST_F(SupplyPanelsTest, TheShownBadgeHopsAlongItsPathFromTheNextFrameAndShines) {
    engine::PlayerPrefs::SetInt("IsOverTutorial", 1);
    auto* camp = engine::GameObject::Find("MainController")->GetComponent<game::UICampPanel>();
    camp->ButtonPressNextWave();
    for (int i = 0; i < 400 && !Badge().gameObject().activeSelf(); ++i) Step();
    ASSERT_TRUE(Badge().gameObject().activeSelf()) << "the badge 10 s into the wave";
    engine::GameObject& shown = Badge().liangcao->activeSelf() ? *Badge().liangcao : *Badge().jingbing;
    // The rest height is read in the frame the badge appears, before the hop has moved it; a frame
    // later it could already be too high.
    const float rest = shown.transform().localPosition().y;
    float highest = rest;
    engine::Transform* shineObject = shown.transform().Find("Shine");
    ASSERT_TRUE(shineObject) << "the badge's shine";
    auto* shine = shineObject->gameObject().GetComponent<game::UITeXiao>();
    ASSERT_TRUE(shine);
    ASSERT_GT(shine->sprites.size(), 2u);
    std::vector<int> framesSeen;
    for (int i = 0; i < 45; ++i) {
        Step();
        highest = std::max(highest, shown.transform().localPosition().y);
        // A frame is noted only when it differs from the one before, so 0, 0, 1, 1, 2 gives three
        // entries. The check for more than two therefore needs at least two changes of picture.
        if (framesSeen.empty() || framesSeen.back() != shine->frame()) framesSeen.push_back(shine->frame());
    }
    EXPECT_GT(highest, rest + 10.0f) << "the hop";
    EXPECT_NEAR(shown.transform().localPosition().y, rest, 0.01f) << "back at rest after the path";
    EXPECT_GT(framesSeen.size(), 2u) << "the shine runs through its frames";
}

TEST_F(SupplyPanelsTest, AFlipBookCyclesOnRealTimeAndOneWithoutFramesDoesNothing) {
    engine::Image& still = engine::UiFactory::CreateImage(*engine::GameObject::Create("Still"), "Image");
    auto* empty = still.gameObject().AddComponent<game::UITeXiao>();
    engine::Image& image = engine::UiFactory::CreateImage(*engine::GameObject::Create("Book"), "Image");
    auto* book = image.gameObject().AddComponent<game::UITeXiao>();
    // Three empty sprites are enough, as the test follows the frame number and not the picture.
    book->sprites.resize(3);
    engine::Time::SetTimeScale(0.0f);
    // One frame's 0.05 s passes in each step of 0.06 s, also over a frozen game.
    Step(1, 0.06f);
    EXPECT_EQ(book->frame(), 0);
    EXPECT_EQ(empty->frame(), -1);
    Step(1, 0.06f);
    EXPECT_EQ(book->frame(), 1);
    Step(2, 0.06f);
    // The four steps make 0.24 s, which holds four whole frames of 0.05 s: 0, 1, 2 and then 0
    // again. The book without sprites stays at -1 throughout.
    EXPECT_EQ(book->frame(), 0) << "after the last frame it begins again";
    EXPECT_EQ(empty->frame(), -1);
}

}  // namespace

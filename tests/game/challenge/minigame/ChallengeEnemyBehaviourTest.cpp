// Enemies and their hit zones, made from the real templates in the running scene.
#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "engine/core/Engine.h"
#include "game/challenge/minigame/ChallengeArrowReciever.h"
#include "game/challenge/minigame/ChallengeDestroyOnUnitDeath.h"
#include "game/challenge/minigame/ChallengeSiegeCriticalSetup.h"

namespace minigametest {
namespace {

using game::ChallengeArrowReciever;
using game::ChallengeEnemyBehaviour;
using game::ChallengeEnemyPart;

// Both shield cases use this one template. The data asset decides the outcome: with kSoldierData
// the shield is gone once the unit has started, with kShieldData it stays.
constexpr const char* kSoldier = "Challenge/ChallengeEnemySoldierBase";
constexpr const char* kSoldierData = "Challenge/SoldierData/Italian/Basic/Soldier";
constexpr const char* kShieldData = "Challenge/SoldierData/Italian/Basic/ShieldedSoldier";

class ChallengeEnemyBehaviourTest : public MiniGameTest {
  protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        EnterMiniGame(0);
        QuietField();
    }
    // Both lookups are dereferenced unchecked, so the name must match a child that carries a
    // receiver, and the call must come while that child still exists. Zones disappear within a
    // frame of the unit's death or expiry.
    static ChallengeArrowReciever& ZoneOf(ChallengeEnemyBehaviour& enemy, const std::string& name) {
        return *enemy.transform().Find(name)->gameObject().GetComponent<ChallengeArrowReciever>();
    }
};

TEST_F(ChallengeEnemyBehaviourTest, CriticalPointsShareTheEnginesHealth) {
    struct Case {
        int count;
        float share;
    };
    // A share is one divided by the count, rounded up to two decimals: 1/3 gives 0.34 and 1/7
    // gives 0.15. Together the points therefore reach full health (3 x 0.34 = 1.02), while one
    // point fewer falls short (2 x 0.34 = 0.68).
    for (Case c : {Case{3, 0.34f}, Case{4, 0.25f}, Case{7, 0.15f}}) EXPECT_FLOAT_EQ(game::ChallengeSiegeCriticalSetup::ShareOf(c.count), c.share);
}

// One template per people serves both levels; each engine shows the points its own numbers give (basic
// 3, advanced 4), and feeble arrows on them all destroy it at the last one, not before.
TEST_F(ChallengeEnemyBehaviourTest, EachSiegeEngineShowsThePointsOfItsOwnLevel) {
    struct Case {
        int people;
        const char* folder;
        const char* level;
        size_t points;
        float share;
    };
    const Case cases[] = {
        {1, "Italian/", "Basic/", 3, 0.34f},      {1, "Italian/", "Advanced/", 4, 0.25f},
        {2, "Gaul/", "Basic/", 3, 0.34f},         {2, "Gaul/", "Advanced/", 4, 0.25f},
        {3, "Iberian/", "Basic/", 3, 0.34f},      {3, "Iberian/", "Advanced/", 4, 0.25f},
        {4, "Carthaginian/", "Basic/", 3, 0.34f}, {4, "Carthaginian/", "Advanced/", 4, 0.25f},
    };
    Manager().waveTotalUnits = 100;  // eight wrecks do not end the wave under the test
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + c.level);
        // The people number picks the template and the folder and level pick the data, so the
        // first case joins ChallengeEnemySiege1 with Italian/Basic/Siege and the second changes
        // only the data.
        ChallengeEnemyBehaviour& siege =
            Place("Challenge/ChallengeEnemySiege" + std::to_string(c.people),
                  std::string("Challenge/SoldierData/") + c.folder + c.level + "Siege", 3.0f);
        Started();
        // Collected after the start, because both levels share a template and only the started
        // engine can tell three points from four.
        std::vector<ChallengeArrowReciever*> shown;
        for (auto* zone : siege.gameObject().GetComponentsInChildren<ChallengeArrowReciever>())
            if (zone->bodyPart == ChallengeEnemyPart::CriticalHitpoint) shown.push_back(zone);
        ASSERT_EQ(shown.size(), c.points);
        // Read afresh for each engine, since the count keeps growing across the cases.
        const int before = Manager().unitsExpired();
        for (auto* zone : shown) {
            EXPECT_FLOAT_EQ(zone->hitDamageMultiplier, c.share);
            EXPECT_TRUE(siege.alive());
            // Scaled by the share, this hit would be worth only 0.01 x 0.34 = 0.0034. Death at the
            // last point thus shows that a critical point takes its whole share however weak the
            // arrow is.
            zone->ArrowHit(0.01f);
        }
        EXPECT_FALSE(siege.alive());
        EXPECT_EQ(Manager().unitsExpired(), before + 1);
        Frames(40);  // the wreck goes before the next engine is placed
    }
}

TEST_F(ChallengeEnemyBehaviourTest, AKillWhileReelingFromAHeadHitPlaysDieThenHeadShot) {
    ChallengeEnemyBehaviour& reeling = Place(kSoldier, kSoldierData, 2.0f);
    ChallengeEnemyBehaviour& walking = Place(kSoldier, kSoldierData, 4.0f);
    Started();
    // Both soldiers get the same non-lethal head hit, so what differs later is only whether they
    // are still stopped when the lethal one lands.
    for (auto* enemy : {&reeling, &walking}) ZoneOf(*enemy, "ZoneHead").ArrowHit(0.3f);
    EXPECT_EQ(reeling.lastTriggerName, "HeadHit");
    EXPECT_FALSE(reeling.moving);
    ZoneOf(reeling, "ZoneBody").ArrowHit(1.0f);
    // lastTriggerName keeps just the latest trigger, so Die is checked on the animator and
    // HeadShot by name; together they prove the order.
    EXPECT_TRUE(reeling.animator->IsTriggerSet("Die"));
    EXPECT_EQ(reeling.lastTriggerName, "HeadShot");
    // Walking again before the lethal hit: only the plain death.
    Frames(static_cast<int>(walking.normalStopTime / kFrame) + 2);
    EXPECT_TRUE(walking.moving);
    ZoneOf(walking, "ZoneBody").ArrowHit(1.0f);
    EXPECT_EQ(walking.lastTriggerName, "Die");
    EXPECT_FALSE(walking.animator->IsTriggerSet("HeadShot"));
}

TEST_F(ChallengeEnemyBehaviourTest, DeathExpiresOnceAndTakesTheZonesWithTheArrowsInThem) {
    ChallengeEnemyBehaviour& enemy = Place(kSoldier, kSoldierData, 2.0f, 2.0f);
    Started();
    EXPECT_FLOAT_EQ(enemy.currentHealth, 2.0f);
    ZoneOf(enemy, "ZoneBody").ArrowHit(1.0f);
    EXPECT_FLOAT_EQ(enemy.currentHealth, 1.0f);
    EXPECT_EQ(enemy.lastTriggerName, "ChestHit");
    // An arrow stuck in the body goes with it.
    engine::GameObject* stuck = engine::GameObject::Create("StuckArrow", enemy.transform().Find("ZoneBody"));
    // The Ref turns false once its object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::GameObject> stuckRef(stuck);
    // Fetched before the kill, so that a zone of the dead unit can still be hit in the same frame.
    ChallengeArrowReciever& legs = ZoneOf(enemy, "ZoneLegs");
    const int before = Manager().unitsExpired();
    ZoneOf(enemy, "ZoneBody").ArrowHit(1.0f);
    EXPECT_FALSE(enemy.alive());
    EXPECT_EQ(Manager().unitsExpired(), before + 1);
    // A zone still reachable this frame cannot kill it twice.
    legs.ArrowHit(1.0f);
    EXPECT_EQ(Manager().unitsExpired(), before + 1);
    engine::Ref<ChallengeEnemyBehaviour> ref(&enemy);
    // One frame removes the zones and whatever hangs under them, but the unit itself stays until
    // deathDestroyTime has passed.
    Frames(1);
    EXPECT_FALSE(stuckRef);
    EXPECT_EQ(enemy.gameObject().GetComponentsInChildren<ChallengeArrowReciever>().size(), 0u);
    // The cast drops the fraction of a frame, and the two extra frames make up for it: 0.5 s would
    // give 15 + 2 = 17 frames.
    Frames(static_cast<int>(enemy.deathDestroyTime / kFrame) + 2);
    EXPECT_FALSE(ref);
}

TEST_F(ChallengeEnemyBehaviourTest, AShieldSlowsItsBearerUntilItBreaks) {
    ChallengeEnemyBehaviour& plain = Place(kSoldier, kSoldierData, 4.0f);
    ChallengeEnemyBehaviour& shielded = Place(kSoldier, kShieldData, 2.0f);
    Started();
    // Without shield health the shield goes at the start, with no break and no "HasShield".
    EXPECT_FALSE(plain.shieldCollider);
    EXPECT_FALSE(plain.hasShield());
    ASSERT_TRUE(shielded.shieldCollider);
    EXPECT_TRUE(shielded.animator->GetBool("HasShield"));
    EXPECT_FLOAT_EQ(shielded.speed(), shielded.enemyData->speed * shielded.enemyData->shieldSpeedModifier);
    const float x0 = shielded.transform().position().x;
    Frames(15);  // 0.5 s = 25 fixed steps
    // Units walk towards smaller x, so the distance covered is the start minus the present
    // position.
    EXPECT_NEAR(x0 - shielded.transform().position().x, shielded.speed() * 0.5f, 0.03f);

    ZoneOf(shielded, "Shield").ArrowHit(1.0f);
    EXPECT_EQ(shielded.lastTriggerName, "ShieldBroken");
    EXPECT_TRUE(shielded.hasShield());  // the break reaction still counts as shielded
    // The shield takes the whole hit, even the one that breaks it; nothing carries over to the
    // bearer's health.
    EXPECT_FLOAT_EQ(shielded.currentHealth, shielded.maxHealth());
    ASSERT_TRUE(shielded.shieldAnimator);
    EXPECT_TRUE(shielded.shieldAnimator->gameObject().activeSelf());
    // The broken shield has no parent any more, so it does not walk on with the soldier.
    EXPECT_EQ(shielded.shieldAnimator->gameObject().transform().parent(), nullptr);
    // The trigger carries the name of the bearer's people, here the Italian of kShieldData.
    EXPECT_TRUE(shielded.shieldAnimator->IsTriggerSet("Italian"));
    Frames(static_cast<int>(shielded.normalStopTime / kFrame) + 2);
    EXPECT_TRUE(shielded.moving);
    // The shield's slowdown ends with the break reaction, not at the hit, so full speed returns
    // only when the unit moves again.
    EXPECT_FALSE(shielded.hasShield());
    EXPECT_FALSE(shielded.animator->GetBool("HasShield"));
    EXPECT_FLOAT_EQ(shielded.speed(), shielded.enemyData->speed);
    EXPECT_FALSE(shielded.transform().Find("Shield"));
}

TEST_F(ChallengeEnemyBehaviourTest, TheBarrierCostsOneLifePerUnitAndTheUnitLeavesOutOfView) {
    ChallengeEnemyBehaviour& enemy = Place(kSoldier, kSoldierData, -4.0f);
    engine::Ref<ChallengeEnemyBehaviour> ref(&enemy);
    Started();
    const int lives = Manager().playerLives();
    const int expiredBefore = Manager().unitsExpired();
    for (int i = 0; i < 60 && !enemy.expired; ++i) Frames(1);
    ASSERT_TRUE(enemy.expired);
    EXPECT_EQ(Manager().playerLives(), lives - 1);
    EXPECT_EQ(Manager().unitsExpired(), expiredBefore + 1);
    Frames(1);
    EXPECT_EQ(enemy.gameObject().GetComponentsInChildren<ChallengeArrowReciever>().size(), 0u);
    // Walked back through the barrier and in again: no second life.
    enemy.transform().SetPosition({-3.5f, enemy.transform().position().y, 0});
    // These frames let the unit be seen outside the barrier, so that the next move counts as a new
    // entry.
    Frames(3);
    enemy.transform().SetPosition({-4.0f, enemy.transform().position().y, 0});
    for (int i = 0; i < 60; ++i) Frames(1);
    EXPECT_EQ(Manager().playerLives(), lives - 1);
    EXPECT_EQ(Manager().unitsExpired(), expiredBefore + 1);
    // Waits up to 300 frames, or 10 s, for the unit to walk out of view and be removed. The loop
    // ends early through the Ref, as enemy must not be touched after that.
    for (int i = 0; i < 10 * 30 && ref; ++i) Frames(1);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace minigametest

namespace minigametest {
namespace {

TEST_F(ChallengeEnemyBehaviourTest, ObjectsMarkedToGoLeaveAtTheFirstExpiryAfterTheyStarted) {
    engine::GameObject* marker = engine::GameObject::Create("TutorialHint");
    marker->AddComponent<game::ChallengeDestroyOnUnitDeath>();
    engine::GameObject* early = engine::GameObject::Create("GoneBefore");
    early->AddComponent<game::ChallengeDestroyOnUnitDeath>();
    engine::Ref<engine::GameObject> markerRef(marker), earlyRef(early);
    // The markers need a frame to start before an expiry can reach them.
    Frames(1);
    // One destroyed before any expiry must not be called afterwards.
    engine::Destroy(early);
    Frames(1);
    EXPECT_FALSE(earlyRef);
    EXPECT_TRUE(markerRef);
    // Raising the count through the setter stands for a unit's expiry, with no enemy needed.
    Manager().unitsExpired(Manager().unitsExpired() + 1);
    Frames(1);
    EXPECT_FALSE(markerRef);
    Manager().unitsExpired(Manager().unitsExpired() + 1);  // nothing left listening
}

}  // namespace
}  // namespace minigametest

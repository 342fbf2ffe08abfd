#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "BattlefieldFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "game/battle/ArrowBehaviour.h"
#include "game/battle/CohortSoldier.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using game::Cohort;
using game::CohortSoldier;
using game::CohortStance;
using State = game::CohortSoldierState;

constexpr const char* kSword = "Soldiers/Gaul/Melee/Cohort_Melee_0";
constexpr const char* kRomanSword = "Soldiers/Roman/Melee/Cohort_Melee_0";
constexpr const char* kRomanArcher = "Soldiers/Roman/Ranged/Cohort_Ranged_0";
constexpr const char* kArcher = "Soldiers/Gaul/Ranged/Cohort_Ranged_0";
constexpr const char* kRam = "Soldiers/Siege/BatteringRam_0";

class CohortSoldierTest : public battletest::BattlefieldTest {
  protected:
    // One soldier of a fresh squad, standing at a place of its own.
    CohortSoldier& Soldier(const char* path, CohortStance stance, Vector3 at, float hp = 100.0f) {
        Cohort& cohort = Spawn(path, at, stance, 1, hp);
        CohortSoldier& soldier = *cohort.soldiersArray[0];
        Place(soldier, at);
        return soldier;
    }
    static Vector3 Velocity(const CohortSoldier& s) {
        return s.rigidbody ? s.rigidbody->velocity() : Vector3{};
    }
};

// The small bar over a soldier turns with him whenever he turns, before any wound shows it.
TEST_F(CohortSoldierTest, TheHealthBarTurnsWithTheSoldierOnEveryChangeOfFacing) {
    struct Case {
        const char* name;
        CohortStance stance;
        float x;             // where the soldier stands; an enemy stands 3 beyond it at greater x
        bool enemy, flees;
        State state;         // what he does next
        float barYaw;        // the holder's turn that keeps the bar readable
    };
    for (const Case& c : {Case{"AttackerTurnsToThrowAtAnEnemyBehindIt", CohortStance::Attacker, 20, true, false,
                               State::Shooting, 0},
                          Case{"DefenderRetreatsToItsLine", CohortStance::Defender, 20, false, false,
                               State::Retreating, 180},
                          Case{"AttackerFlees", CohortStance::Attacker, 20, false, true, State::Flee, 0}}) {
        SCOPED_TRACE(c.name);
        CohortSoldier& soldier = Soldier(kSword, c.stance, {c.x, 0, 0});
        Cohort* enemy = nullptr;
        if (c.enemy) {
            const CohortStance other = c.stance == CohortStance::Attacker ? CohortStance::Defender
                                                                          : CohortStance::Attacker;
            enemy = Soldier(kSword, other, {c.x + 3, 0, 0}).cohortParent.get();
        }
        auto barTurnedBy = [&soldier](float yaw) {
            return Quaternion::Angle(soldier.transformMainHealth->localRotation(), Quaternion::Euler(0, yaw, 0)) < 0.5f;
        };
        ASSERT_FALSE(barTurnedBy(c.barYaw)) << "placed as it first faces";
        if (c.flees) soldier.Surrender();
        Run(0.5f);
        EXPECT_EQ(soldier.state, c.state);
        EXPECT_GT(soldier.statsHP, 99.0f) << "not a wound";
        EXPECT_TRUE(barTurnedBy(c.barYaw));
        engine::Destroy(&soldier.cohortParent->gameObject());
        if (enemy) engine::Destroy(&enemy->gameObject());
        Step();
    }
}

// A soldier standing on its line re-enters its state at every periodic check. Those checks turn nothing,
// so nothing on him may be written: a write moves the physics layer to look through every collider at
// the next soldier's search, which made a crowded field's frames grow with the square of its soldiers.
TEST_F(CohortSoldierTest, APeriodicCheckThatTurnsNothingWritesNoTransform) {
    CohortSoldier& soldier = Soldier(kRomanSword, CohortStance::Defender, {5, 0, 0});
    Run(1.0f);
    ASSERT_EQ(soldier.state, State::Idle);
    const Vector3 stood = soldier.transform().position();
    const uint64_t bar = soldier.transformMainHealth->version();
    Run(2.0f);  // five periodic checks
    EXPECT_EQ(soldier.state, State::Idle);
    EXPECT_EQ(soldier.transform().position(), stood);
    EXPECT_EQ(soldier.transformMainHealth->version(), bar);
}

TEST_F(CohortSoldierTest, ARangedDefenderBacksAwayFromACloseEnemyUnlessItStandsNearTheGate) {
    struct Case {
        const char* name;
        float defenderX;
        State expected;
    };
    for (const Case& c :
         {Case{"OnTheField", 8.0f, State::Retreating}, Case{"NearTheGate", 5.0f, State::Shooting}}) {
        SCOPED_TRACE(c.name);
        CohortSoldier& archer = Soldier(kRomanArcher, CohortStance::Defender, {c.defenderX, 0, 0});
        CohortSoldier& enemy = Soldier(kSword, CohortStance::Attacker, {c.defenderX + 2.5f, 0, 0});
        enemy.javalinesAmount = 0;
        // Up to the archer's first periodic check.
        for (int frame = 0; frame < 30 && archer.state == State::Idle; ++frame) Step();
        EXPECT_EQ(archer.state, c.expected);
        EXPECT_EQ(archer.targetScript.get(), &enemy);
        if (c.expected == State::Retreating) {
            EXPECT_LT(Velocity(archer).x, 0.0f);  // away, towards the camp
        }
        engine::Destroy(&archer.cohortParent->gameObject());
        engine::Destroy(&enemy.cohortParent->gameObject());
        Step();
    }
}

TEST_F(CohortSoldierTest, ARangedAttackerStopsAtItsRangeFromTheGateAndThrowsAtIt) {
    CohortSoldier& archer = Soldier(kArcher, CohortStance::Attacker, {20, 0, 0});
    const float range = archer.cohortParent->javalineRange;
    Run(9.0f);
    const float x = archer.transform().position().x;
    EXPECT_LE(x, range);
    EXPECT_GT(x, range - 1.0f);
    EXPECT_TRUE(archer.state == State::ShootingGate || archer.state == State::Idle);
    EXPECT_FLOAT_EQ(Velocity(archer).x, 0.0f);
    Run(4.0f);
    EXPECT_LT(gate->gateLifeActual, 1000.0f);  // its javelins struck the gate
    EXPECT_NEAR(archer.transform().position().x, x, 0.01f);
}

// On its way it touches the floor and a comrade walking beside it, neither of which it could batter: it asks
// for no stay calls about them.
TEST_F(CohortSoldierTest, AMixedAttackerWalksOnUntilItTouchesTheGateAndBattersIt) {
    CohortSoldier& sword = Soldier(kSword, CohortStance::Attacker, {8, 0, 0});
    CohortSoldier& comrade = Soldier(kSword, CohortStance::Attacker, {8, 0, 0.3f});
    bool wantedStaysOnTheWay = false;
    for (int frame = 0; frame < 420 && sword.state != State::AttackingGate; ++frame) {
        Step();
        if (sword.transform().position().x > 4.0f)
            wantedStaysOnTheWay = wantedStaysOnTheWay || sword.wantsTriggerStay() || comrade.wantsTriggerStay();
    }
    EXPECT_FALSE(wantedStaysOnTheWay);
    Run(1.0f);
    EXPECT_EQ(sword.state, State::AttackingGate);
    EXPECT_TRUE(sword.gateScript);
    EXPECT_LT(gate->gateLifeActual, 1000.0f);
}

// While battering or fighting, a soldier touching the gate asks for no stay calls; once its fight is over
// it wants them again, and the gate it never stopped touching draws it back to battering. (A foe that
// dies is seen off otherwise: the soldier's collider goes out for a frame and meets the gate anew.)
TEST_F(CohortSoldierTest, ABattererWhoseFoeIsGoneGoesBackToTheGateItStillTouches) {
    CohortSoldier& sword = Soldier(kSword, CohortStance::Attacker, {3, 0, 0});
    Run(4.0f);
    ASSERT_EQ(sword.state, State::AttackingGate);
    EXPECT_FALSE(sword.wantsTriggerStay());

    // A defender comes at it along the wall and draws it into a fight.
    const Vector3 at = sword.transform().position();
    CohortSoldier& defender = Soldier(kRomanSword, CohortStance::Defender, at + Vector3(0.3f, 0, 1.5f), 1e5f);
    defender.javalinesAmount = 0;
    bool fought = false;
    for (int frame = 0; frame < 300 && !fought; ++frame) {
        Step();
        fought = sword.state == State::Fighting;
    }
    ASSERT_TRUE(fought);
    EXPECT_FALSE(sword.wantsTriggerStay());
    EXPECT_EQ(sword.targetScript.get(), &defender);

    // Its squad is taken off the field.
    engine::Destroy(&defender.cohortParent->gameObject());
    Step();
    bool backAtTheGate = false;
    bool wantedStays = false;
    for (int frame = 0; frame < 300 && !backAtTheGate; ++frame) {
        Step();
        wantedStays = wantedStays || sword.wantsTriggerStay();
        backAtTheGate = sword.state == State::AttackingGate;
    }
    EXPECT_TRUE(wantedStays);
    ASSERT_TRUE(backAtTheGate);
    EXPECT_FALSE(sword.wantsTriggerStay());
    const float life = gate->gateLifeActual;
    Run(3.0f);
    EXPECT_LT(gate->gateLifeActual, life);
}

TEST_F(CohortSoldierTest, AMixedDefenderInsideTheCampWalksOutWhateverEnemyIsNear) {
    CohortSoldier& defender = Soldier(kRomanSword, CohortStance::Defender, {-3, 0, 0});
    CohortSoldier& enemy = Soldier(kSword, CohortStance::Attacker, {3, 0, 0});
    enemy.javalinesAmount = 0;
    Run(0.5f);
    EXPECT_FALSE(defender.targetObject);
    EXPECT_EQ(defender.state, State::Advancing);
    EXPECT_GT(Velocity(defender).x, 0.0f);
}

TEST_F(CohortSoldierTest, WhenTheGateFallsItsBatterersTurnIdleAndAdvanceButTheRamBattersOn) {
    CohortSoldier& sword = Soldier(kSword, CohortStance::Attacker, {3, 0, 0});
    CohortSoldier& ram = Soldier(kRam, CohortStance::Attacker, {3, 0, 4});
    Run(4.0f);
    ASSERT_EQ(sword.state, State::AttackingGate);
    ASSERT_EQ(ram.state, State::AttackingGate);
    gate->Hitted(1e6f);
    Step();
    EXPECT_EQ(sword.state, State::Idle);
    EXPECT_FALSE(sword.rigidbody->isKinematic());
    Run(0.5f);
    EXPECT_EQ(sword.state, State::Advancing);
    EXPECT_LT(Velocity(sword).x, 0.0f);
    EXPECT_NEAR(Velocity(sword).z, 0.0f, 1e-4f);
    EXPECT_EQ(ram.state, State::AttackingGate);
}

TEST_F(CohortSoldierTest, WhenTheGateObjectIsGoneItsBatterersLetGoAndWalkOn) {
    CohortSoldier& sword = Soldier(kSword, CohortStance::Attacker, {3, 0, 0});
    Run(4.0f);
    ASSERT_EQ(sword.state, State::AttackingGate);
    engine::Destroy(&gate->gameObject());
    EXPECT_TRUE(sword.gateScript);  // the destroy waits for the frame's end
    Step();
    EXPECT_FALSE(sword.gateScript);
    EXPECT_FALSE(sword.cohortParent->gateController);
    EXPECT_NO_THROW(sword.HitEnemyMeelee());
    Run(0.5f);
    EXPECT_EQ(sword.state, State::Advancing);
    EXPECT_LT(Velocity(sword).x, 0.0f);
}

TEST_F(CohortSoldierTest, OfTwoEnemiesAtTheSameDistanceTheOneMadeFirstIsChosen) {
    for (bool firstOnTheLeft : {true, false}) {
        SCOPED_TRACE(firstOnTheLeft ? "FirstMadeOnTheLeft" : "FirstMadeOnTheRight");
        CohortSoldier& defender = Soldier(kRomanSword, CohortStance::Defender, {20, 0, 0});
        CohortSoldier& first = Soldier(kSword, CohortStance::Attacker, {22, 0, 0});
        CohortSoldier& second = Soldier(kSword, CohortStance::Attacker, {22, 0, 0});
        Step();  // the squads give their soldiers their tags
        Place(first, {23, 0, firstOnTheLeft ? 1.0f : -1.0f});
        Place(second, {23, 0, firstOnTheLeft ? -1.0f : 1.0f});
        defender.SearchEnemies();
        EXPECT_EQ(defender.targetScript.get(), &first);
        for (CohortSoldier* s : {&defender, &first, &second}) engine::Destroy(&s->cohortParent->gameObject());
        Step();
    }
}

// The searches find an object's soldier through CohortSoldier::Of: the soldier while it lasts, nobody once
// it is destroyed (at once, before the frame ends) or on an object that never had one.
TEST_F(CohortSoldierTest, AnObjectsSoldierIsFoundUntilItIsDestroyed) {
    CohortSoldier& a = Soldier(kSword, CohortStance::Attacker, {22, 0, 0});
    CohortSoldier& b = Soldier(kSword, CohortStance::Attacker, {24, 0, 0});
    engine::GameObject& objectA = a.gameObject();
    engine::GameObject& objectB = b.gameObject();
    auto* plain = engine::GameObject::Create("Plain");
    EXPECT_EQ(CohortSoldier::Of(objectA), &a);
    EXPECT_EQ(CohortSoldier::Of(objectB), &b);
    EXPECT_EQ(CohortSoldier::Of(*plain), nullptr);
    engine::Destroy(&a);
    EXPECT_EQ(CohortSoldier::Of(objectA), nullptr) << "asked to go";
    Step();
    EXPECT_EQ(CohortSoldier::Of(objectA), nullptr) << "gone, its object left";
    EXPECT_EQ(CohortSoldier::Of(objectB), &b);
    // A soldier added to an object afterwards is its soldier from then on.
    auto* added = objectA.AddComponent<CohortSoldier>();
    EXPECT_EQ(CohortSoldier::Of(objectA), added);
    EXPECT_EQ(objectA.GetComponent<CohortSoldier>(), added);
    engine::Destroy(b.cohortParent.get() ? &b.cohortParent->gameObject() : &objectB);
    Step();
    engine::Destroy(plain);
}

// How the comrades came to stand where they do, since the physics last looked at the world.
enum class Arrival {
    Made,           // made there just now
    MovedIn,        // stood far off, moved there just now
    Trigger,        // made there just now, a trigger
    IgnoreRaycast,  // made there just now, on the layer rays pass by
    Destroyed,      // stood there, destroyed just now
};
struct SteeringCase {
    const char* name;
    std::vector<float> blockers;  // degrees from the way ahead at which comrades stand
    bool front, left, right;
    float turn;  // degrees the walk turns by; NaN when the soldier stands
    Arrival arrival = Arrival::Made;
};
void PrintTo(const SteeringCase& c, std::ostream* os) {
    *os << c.name;
}

class CohortSoldierSteeringTest : public CohortSoldierTest,
                                  public ::testing::WithParamInterface<SteeringCase> {};

TEST_P(CohortSoldierSteeringTest, ComradesAheadTurnTheWalkOrStopIt) {
    const SteeringCase& c = GetParam();
    // Heading for "BattlefieldEnd", that is along -x.
    CohortSoldier& soldier = Soldier(kRomanSword, CohortStance::Defender, {20, 0, 0});
    soldier.SetSoldierTags(CohortSoldier::kTagDefence, CohortSoldier::kReceiverTagDefence);
    const Vector3 ahead{-1, 0, 0};
    const bool before = c.arrival == Arrival::MovedIn || c.arrival == Arrival::Destroyed;
    std::vector<engine::GameObject*> comrades;
    for (float degrees : c.blockers) {
        auto* comrade = engine::GameObject::Create("Comrade");
        comrade->SetTag(CohortSoldier::kTagDefence);
        const Vector3 place = Vector3(20, 0, 0) + Quaternion::Euler(0, degrees, 0) * ahead * 0.9f;
        comrade->transform().SetPosition(c.arrival == Arrival::MovedIn ? place + Vector3(0, 0, 5) : place);
        if (c.arrival == Arrival::IgnoreRaycast) comrade->SetLayer(engine::LayerMask::kIgnoreRaycast);
        auto* box = comrade->AddComponent<engine::BoxCollider>();
        box->SetSize({0.3f, 1.6f, 0.3f});
        box->SetCenter({0, 0.8f, 0});
        box->SetIsTrigger(c.arrival == Arrival::Trigger);
        comrades.push_back(comrade);
    }
    if (before) {
        engine::Physics::SyncTransforms();  // the physics has them where they stood
        for (size_t i = 0; i < comrades.size(); ++i) {
            if (c.arrival == Arrival::Destroyed)
                engine::Destroy(comrades[i]);
            else
                comrades[i]->transform().SetPosition(
                    Vector3(20, 0, 0) + Quaternion::Euler(0, c.blockers[i], 0) * ahead * 0.9f);
        }
    }
    soldier.UpdateSituation(State::Advancing);
    EXPECT_EQ(soldier.obstacleFront, c.front);
    EXPECT_EQ(soldier.obstacleLeft, c.left);
    EXPECT_EQ(soldier.obstacleRight, c.right);
    const Vector3 v = Velocity(soldier);
    if (std::isnan(c.turn)) {
        EXPECT_FLOAT_EQ(v.magnitude(), 0.0f);
        EXPECT_TRUE(soldier.animator->IsTriggerSet("Idle"));
        EXPECT_FALSE(soldier.animator->IsTriggerSet("Run"));
    } else {
        const Vector3 expected = Quaternion::Euler(0, c.turn, 0) * ahead * soldier.moveSpeed;
        EXPECT_NEAR(v.x, expected.x, 1e-4f);
        EXPECT_NEAR(v.z, expected.z, 1e-4f);
        EXPECT_TRUE(soldier.animator->IsTriggerSet("Run"));
    }
}

constexpr float kStands = std::numeric_limits<float>::quiet_NaN();
INSTANTIATE_TEST_SUITE_P(
    Steering, CohortSoldierSteeringTest,
    ::testing::Values(SteeringCase{"ClearWayLooksNotAside", {70, -70}, false, false, false, 0},
                      SteeringCase{"FrontBlockedTurnsLeft", {0}, true, false, false, 70},
                      // The right is not looked at while the left is open.
                      SteeringCase{"FrontAndRightBlockedTurnsLeft", {0, -70}, true, false, false, 70},
                      SteeringCase{"FrontAndLeftBlockedTurnsRight", {0, 35}, true, true, false, -70},
                      SteeringCase{"AllBlockedStands", {0, 70, -35}, true, true, true, kStands},
                      // Whatever changed since the physics last looked counts at once.
                      SteeringCase{"ComradesMovedInJustNowStopIt", {0, 70, -35}, true, true, true, kStands,
                                   Arrival::MovedIn},
                      SteeringCase{"ATriggerAheadTurnsLeft", {0}, true, false, false, 70, Arrival::Trigger},
                      SteeringCase{"ComradesRaysPassByAreNoObstacle", {0, 70, -35}, false, false, false, 0,
                                   Arrival::IgnoreRaycast},
                      SteeringCase{"ComradesDestroyedJustNowAreNoObstacle", {0, 70, -35}, false, false, false, 0,
                                   Arrival::Destroyed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CohortSoldierTest, AfterItsTargetDiesASoldierTakesOnTheEnemyAlreadyTouchingIt) {
    CohortSoldier& defender = Soldier(kRomanSword, CohortStance::Defender, {20, 0, 0}, 1e5f);
    CohortSoldier& a = Soldier(kSword, CohortStance::Attacker, {20.55f, 0, 0});
    CohortSoldier& b = Soldier(kSword, CohortStance::Attacker, {20, 0, 0.55f});
    Run(0.2f);
    ASSERT_EQ(defender.state, State::Fighting);
    CohortSoldier& fought = *defender.targetScript;
    CohortSoldier& other = &fought == &a ? b : a;
    fought.Hitted(1e6f, false, nullptr);
    Run(0.2f);  // still before the next periodic search
    EXPECT_EQ(defender.state, State::Fighting);
    EXPECT_EQ(defender.targetScript.get(), &other);
}

TEST_F(CohortSoldierTest, ATargetDestroyedBetweenTwoSearchesIsTreatedAsGone) {
    CohortSoldier& defender = Soldier(kRomanSword, CohortStance::Defender, {20, 0, 0});
    CohortSoldier& enemy = Soldier(kSword, CohortStance::Attacker, {20.55f, 0, 0});
    Run(0.2f);
    ASSERT_EQ(defender.targetScript.get(), &enemy);
    engine::Destroy(&enemy.cohortParent->gameObject());
    Step();  // gone at this frame's end
    Step();
    EXPECT_FALSE(defender.targetScript);
    EXPECT_EQ(defender.state, State::Idle);
    EXPECT_NO_THROW(defender.HitEnemyMeelee());
}

TEST_F(CohortSoldierTest, AMixedSoldierWithoutJavelinsClosesInAndFightsOnContact) {
    CohortSoldier& defender = Soldier(kRomanSword, CohortStance::Defender, {20, 0, 0});
    CohortSoldier& enemy = Soldier(kSword, CohortStance::Attacker, {24, 0, 0});
    defender.javalinesAmount = 0;
    enemy.javalinesAmount = 0;
    Run(0.5f);
    EXPECT_EQ(defender.state, State::Predating);
    EXPECT_GT(Velocity(defender).x, 0.0f);
    Run(2.0f);
    EXPECT_EQ(defender.state, State::Fighting);
    EXPECT_EQ(defender.targetScript.get(), &enemy);
}

TEST_F(CohortSoldierTest, AThrownJavelinPassesThroughItsOwnSideAndHurtsTheEnemy) {
    CohortSoldier& archer = Soldier(kRomanArcher, CohortStance::Defender, {5, 0, 0});
    CohortSoldier& comrade = Soldier(kRomanSword, CohortStance::Defender, {8.5f, 0, 0});
    CohortSoldier& enemy = Soldier(kSword, CohortStance::Attacker, {12, 0, 0});
    Step();  // tags
    for (CohortSoldier* s : {&comrade, &enemy}) {
        s->moveSpeed = 0;
        s->javalinesAmount = 0;
    }
    archer.precisionRadiusError = 0;
    archer.SearchEnemies();
    ASSERT_EQ(archer.targetScript.get(), &enemy);
    archer.ShootJavaline();
    EXPECT_GT(archer.javalineReloadCounter, 0.0f);
    Run(2.0f);
    EXPECT_FLOAT_EQ(comrade.statsHP, 100);
    EXPECT_FLOAT_EQ(enemy.statsHP, 90);
}

TEST_F(CohortSoldierTest, AnArrowWhoseTargetIsGoneLandsWithoutHurtingAnyone) {
    CohortSoldier& enemy = Soldier(kSword, CohortStance::Attacker, {20, 0, 0});
    engine::GameObject* arrow =
        engine::Instantiate(engine::Resources::Load(game::ArrowBehaviour::kJavalinePath), Vector3(5, 1.5f, 0),
                            Quaternion::identity());
    arrow->SetTag("ArrowDefence");
    auto* flight = arrow->GetComponent<game::ArrowBehaviour>();
    flight->SetTarget({10, 2, 6}, {14, 0, 6}, 0.5f, 50, &enemy);
    engine::Destroy(&enemy.cohortParent->gameObject());
    Step();
    EXPECT_FALSE(flight->wallArcherTarget);
    EXPECT_NO_THROW(Run(1.0f));
    EXPECT_TRUE(flight->isStucked);
}

TEST_F(CohortSoldierTest, AWarElephantWaitsUntilTheOneAheadIsFiveUnitsOn) {
    Cohort& first = Spawn("Soldiers/Siege/WarElephant_0", {30, 0, 0}, CohortStance::Attacker, 1);
    Run(3.0f);
    Cohort& second = Spawn("Soldiers/Siege/WarElephant_0", {30, 0, 0}, CohortStance::Attacker, 1);
    CohortSoldier& waiting = *second.soldiersArray[0];
    const float start = waiting.transform().position().x;
    Run(1.0f);
    EXPECT_FALSE(waiting.siegeAlreadyAdvancing);
    EXPECT_FLOAT_EQ(waiting.transform().position().x, start);
    Run(3.0f);  // the first is now more than five units on
    EXPECT_TRUE(waiting.siegeAlreadyAdvancing);
    EXPECT_LT(waiting.transform().position().x, start);
    EXPECT_LT(first.soldiersArray[0]->transform().position().x, waiting.transform().position().x);
}

// An elephant held behind another walks on as soon as the one ahead stops counting, whatever took it out,
// and stops again when it counts once more: the look ahead never answers from what stood there before.
TEST_F(CohortSoldierTest, AWaitingElephantHeedsTheOneAheadAsItIsNow) {
    struct Case {
        const char* name;
        void (*takeOut)(CohortSoldier& ahead);
    };
    const Case cases[] = {
        {"Killed", [](CohortSoldier& a) { a.Hitted(1e9f, false, nullptr); }},
        {"Destroyed", [](CohortSoldier& a) { engine::Destroy(&a.gameObject()); }},
        {"SwitchedOff", [](CohortSoldier& a) { a.gameObject().SetActive(false); }},
        {"MovedOn", [](CohortSoldier& a) { Place(a, a.transform().position() - Vector3(20, 0, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cohort& first = Spawn("Soldiers/Siege/WarElephant_0", {30, 0, 0}, CohortStance::Attacker, 1);
        Run(3.0f);
        Cohort& second = Spawn("Soldiers/Siege/WarElephant_0", {30, 0, 0}, CohortStance::Attacker, 1);
        CohortSoldier& waiting = *second.soldiersArray[0];
        Run(1.0f);
        ASSERT_FALSE(waiting.siegeAlreadyAdvancing);
        c.takeOut(*first.soldiersArray[0]);
        Step(2);
        EXPECT_TRUE(waiting.siegeAlreadyAdvancing);
        engine::Destroy(&first.gameObject());
        engine::Destroy(&second.gameObject());
        Step();
    }
}

TEST_F(CohortSoldierTest, AnElephantSwitchedOffAndBackOnHoldsTheOneBehindAgain) {
    Cohort& first = Spawn("Soldiers/Siege/WarElephant_0", {30, 0, 0}, CohortStance::Attacker, 1);
    Run(3.0f);
    Cohort& second = Spawn("Soldiers/Siege/WarElephant_0", {30, 0, 0}, CohortStance::Attacker, 1);
    CohortSoldier& waiting = *second.soldiersArray[0];
    engine::GameObject& ahead = first.soldiersArray[0]->gameObject();
    Run(1.0f);
    ahead.SetActive(false);
    Step(2);
    ASSERT_TRUE(waiting.siegeAlreadyAdvancing);
    // Something else goes while the one ahead is off: the elephants look at a fresh field.
    engine::Destroy(engine::GameObject::Create("Bystander"));
    Step(2);
    ahead.SetActive(true);
    Step(2);
    EXPECT_FALSE(waiting.siegeAlreadyAdvancing);
}

TEST_F(CohortSoldierTest, TwoMeleeLinesMeetAndFightUntilOneSideIsGone) {
    Cohort& romans = Spawn(kRomanSword, {12, 0, 0}, CohortStance::Defender, 8, 100, 12);
    Cohort& gauls = Spawn(kSword, {30, 0, 0}, CohortStance::Attacker, 8, 100, 10);
    engine::Ref<Cohort> r = &romans, g = &gauls;
    for (int second = 0; second < 90 && r && g && r->IsAnySoldierAlive() && g->IsAnySoldierAlive(); ++second)
        Run(1.0f);
    EXPECT_NE(r && r->IsAnySoldierAlive(), g && g->IsAnySoldierAlive());
    EXPECT_GT(gate->gateLifeActual, 0.0f);  // the attackers were met in front of the gate
}

}  // namespace

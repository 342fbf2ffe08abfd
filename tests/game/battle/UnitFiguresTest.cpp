#include "game/battle/UnitFigures.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "BattleShots.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/FigurePainter.h"
#include "support/GameTest.h"

namespace {

using engine::GameObject;
using game::Faction;
using game::FigureSpec;
using game::HeroeType;
using game::UnitType;

// Records the clip events that reach the figure, with the picture shown at that moment.
class EventLog : public engine::Behaviour {
  public:
    struct Entry {
        std::string method;
        const engine::Texture* shown;
    };
    std::vector<Entry> events;
    bool OnMessage(const std::string& method, const std::string&) override {
        auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>();
        events.push_back({method, sprite ? sprite->sprite.get() : nullptr});
        return true;
    }
};

struct DressCase {
    const char* name;
    FigureSpec spec;
    int animators;  // on the soldier and under it
    bool horse;
    int riders;
};
void PrintTo(const DressCase& c, std::ostream* os) { *os << c.name; }

const DressCase kDressCases[] = {
    {"RomanSwordsman", {Faction::Roman, UnitType::Sword, 9, false, HeroeType::None, false}, 1, false, 0},
    {"ItalianArcher", {Faction::Italian, UnitType::Archer, 0, false, HeroeType::None, false}, 1, false, 0},
    {"GallicHorseman", {Faction::Gallic, UnitType::Mounted, 1, true, HeroeType::None, false}, 2, true, 0},
    {"CarthaginianElephant", {Faction::Carthaginian, UnitType::Siege, 1, false, HeroeType::None, true}, 4, false, 3},
    {"IberianRam", {Faction::Iberian, UnitType::Siege, 2, false, HeroeType::None, false}, 1, false, 0},
    {"GladiatorHero", {Faction::Roman, UnitType::Sword, 0, false, HeroeType::Gladiator, false}, 1, false, 0},
};

class UnitFiguresTest : public testsupport::GameTest, public ::testing::WithParamInterface<DressCase> {};

TEST_P(UnitFiguresTest, DressesTheSoldierWithFigureFirstAndEveryClipOnItsTrigger) {
    const DressCase& c = GetParam();
    GameObject* soldier = GameObject::Create("Soldier");
    game::DressSoldierFigure(*soldier, c.spec);

    auto animators = soldier->GetComponentsInChildren<engine::Animator>();
    ASSERT_EQ(static_cast<int>(animators.size()), c.animators);
    GameObject& figure = animators[0]->gameObject();
    EXPECT_EQ(figure.name(), game::kFigureChild);
    EXPECT_EQ(figure.transform().parent(), &soldier->transform());
    if (c.horse) {
        EXPECT_EQ(animators[1]->gameObject().name(), game::kHorseChild);
    }
    int riders = 0;
    for (auto* a : animators) riders += a->gameObject().transform().parent() &&
                                        a->gameObject().transform().parent()->gameObject().name().rfind(
                                            game::kElephantRiderChild, 0) == 0;
    EXPECT_EQ(riders, c.riders);

    auto* sprite = figure.GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    Step();
    EXPECT_EQ(animators[0]->currentStateName(), "Idle");
    std::set<const engine::Texture*> pictures;
    for (const char* trigger : {"Run", "Attack", "AttackB", "Javaline", "Die", "Idle"}) {
        SCOPED_TRACE(trigger);
        for (auto* a : animators)
            if (a->controller()->StateIndex(trigger) >= 0) a->SetTrigger(trigger);
        Step(3);
        EXPECT_EQ(animators[0]->currentStateName(), trigger);
        if (c.horse) {
            EXPECT_EQ(animators[1]->currentStateName(), trigger);
        }
        ASSERT_NE(sprite->sprite, nullptr);
        pictures.insert(sprite->sprite.get());
    }
    EXPECT_GE(pictures.size(), 5u) << "each clip shows its own pictures";
    EXPECT_TRUE(animators[0]->controller()->Validate());
}

INSTANTIATE_TEST_SUITE_P(Figures, UnitFiguresTest, ::testing::ValuesIn(kDressCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct EventCase {
    const char* name;
    const char* trigger;
    const char* event;
    game::art::FigurePose pose;
};
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

class UnitFigureEventsTest : public testsupport::GameTest, public ::testing::WithParamInterface<EventCase> {};

// The soldier's blow and throw follow the clip: one event per pass, raised while the picture of the
// blow (frame 2) is on screen.
TEST_P(UnitFigureEventsTest, FiresOncePerPassOnTheBlowFrame) {
    const EventCase& c = GetParam();
    const FigureSpec spec{Faction::Gallic, UnitType::Spear, 1, false, HeroeType::None, false};
    GameObject* soldier = GameObject::Create("Soldier");
    game::DressSoldierFigure(*soldier, spec);
    GameObject& figure = soldier->transform().GetChild(0)->gameObject();
    auto* log = figure.AddComponent<EventLog>();
    auto* animator = figure.GetComponent<engine::Animator>();
    Step();
    animator->SetTrigger(c.trigger);
    Step(60, 1.0f / 60.0f);  // one second, a little more than one pass of each clip
    ASSERT_FALSE(log->events.empty());
    const engine::Texture* blow =
        game::art::FigureFrame({game::art::FigureBody::Foot, spec.faction, spec.line, spec.tier, spec.hero}, c.pose, 2)
            .get();
    int passes = 0;
    for (const auto& e : log->events) {
        EXPECT_EQ(e.method, c.event);
        EXPECT_EQ(e.shown, blow);
        ++passes;
    }
    EXPECT_LE(passes, 2);
}

INSTANTIATE_TEST_SUITE_P(Clips, UnitFigureEventsTest,
                         ::testing::Values(EventCase{"Attack", "Attack", "HitEnemyMeelee", game::art::FigurePose::Attack},
                                           EventCase{"AttackB", "AttackB", "HitEnemyMeelee",
                                                     game::art::FigurePose::AttackB},
                                           EventCase{"Javaline", "Javaline", "SpawnJavaline",
                                                     game::art::FigurePose::Javaline}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every people, line and tier is its own picture; the lines differ by silhouette, not by colour alone.
TEST(UnitFigurePictures, EveryPeopleLineAndTierIsToldApart) {
    using game::art::FigureBody;
    using game::art::FigurePose;
    std::map<std::vector<uint8_t>, std::string> seen;
    for (int f = 0; f < 5; ++f) {
        std::set<std::vector<uint8_t>> silhouettes;
        for (int l = 0; l < 4; ++l) {
            const auto line = static_cast<UnitType>(l);
            for (int tier = 0; tier < (f == 0 ? 10 : 2); ++tier) {
                const auto body = line == UnitType::Mounted ? FigureBody::Rider : FigureBody::Foot;
                auto t = game::art::FigureFrame({body, static_cast<Faction>(f), line, tier, HeroeType::None},
                                                FigurePose::Idle, 0);
                const std::string name = std::to_string(f) + "/" + std::to_string(l) + "/" + std::to_string(tier);
                auto [it, added] = seen.emplace(t->pixels(), name);
                EXPECT_TRUE(added) << name << " looks like " << it->second;
                if (tier == 0) {
                    std::vector<uint8_t> mask;
                    for (size_t i = 3; i < t->pixels().size(); i += 4) mask.push_back(t->pixels()[i] > 127);
                    silhouettes.insert(mask);
                }
            }
        }
        EXPECT_EQ(silhouettes.size(), 4u) << "people " << f;
    }
}

}  // namespace

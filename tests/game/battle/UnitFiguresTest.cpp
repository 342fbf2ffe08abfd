/*
 * Dresses bare objects as soldiers, wall archers and generals and checks the result at three
 * depths. The parameterised tests follow the animators: which children exist, which clip a trigger
 * starts, and which picture is up when an event fires. The picture test skips the scene and
 * compares frames straight from the painter, byte by byte. The sheet tests freeze dressed figures
 * at chosen frames, lay the copies out on a grid in an offscreen window, and keep the shot.
 * Factions, lines and hero types are often cast from loop counters, so the tests depend on the
 * numeric order of those enums.
 */
#include "game/battle/UnitFigures.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    // The picture is read during the call, because the animator moves on afterwards. The log must
    // sit on the object that also carries the sprite renderer; without one the entry holds null.
    // No method is filtered out, so an unexpected event fails the test too.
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
};
void PrintTo(const DressCase& c, std::ostream* os) { *os << c.name; }

const DressCase kDressCases[] = {
    {"RomanSwordsman", {Faction::Roman, UnitType::Sword, 9, false, HeroeType::None, false}, 1, false},
    {"ItalianArcher", {Faction::Italian, UnitType::Archer, 0, false, HeroeType::None, false}, 1, false},
    {"GallicHorseman", {Faction::Gallic, UnitType::Mounted, 1, true, HeroeType::None, false}, 2, true},
    {"CarthaginianElephant", {Faction::Carthaginian, UnitType::Siege, 1, false, HeroeType::None, true}, 1, false},
    {"IberianRam", {Faction::Iberian, UnitType::Siege, 2, false, HeroeType::None, false}, 1, false},
    {"GladiatorHero", {Faction::Roman, UnitType::Sword, 0, false, HeroeType::Gladiator, false}, 1, false},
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

    auto* sprite = figure.GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    Step();
    EXPECT_EQ(animators[0]->currentStateName(), "Idle");
    std::set<const engine::Texture*> pictures;
    // Idle comes last so that it is also reached through its trigger and not just as the state the
    // animator starts in.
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
    // Six clips are sampled, so at most one picture may be shared between two of them.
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
    // Child 0 is the figure. The log goes there, and not on the soldier, because clip events are
    // delivered to the object with the animator.
    GameObject& figure = soldier->transform().GetChild(0)->gameObject();
    auto* log = figure.AddComponent<EventLog>();
    auto* animator = figure.GetComponent<engine::Animator>();
    Step();
    animator->SetTrigger(c.trigger);
    Step(60, 1.0f / 60.0f);  // one second, a little more than one pass of each clip
    ASSERT_FALSE(log->events.empty());
    // Asks the painter for the frame the clip should be showing. Comparing addresses works because
    // the same key, pose and frame give back the same texture.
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
    // Keyed by the full pixel bytes, with the figure's name as value, so that a repeat can be
    // reported with its twin. The loops put in 4 * 10 Roman pictures and 4 * 4 * 2 others, 72 in
    // all.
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
                    // Byte 3 of each group of four is the alpha: 200 gives 1 and 100 gives 0.
                    // Colour is left out, so a line that was merely recoloured would repeat a mask
                    // and the set would stay under 4.
                    for (size_t i = 3; i < t->pixels().size(); i += 4) mask.push_back(t->pixels()[i] > 127);
                    silhouettes.insert(mask);
                }
            }
        }
        EXPECT_EQ(silhouettes.size(), 4u) << "people " << f;
    }
}

// The contact sheets: every figure in every clip, frame by frame, kept for review.
class UnitFiguresSheetTest : public battletest::BattleShotTest {
  protected:
    static constexpr float kPixelsPerUnit = 52;
    void SetUp() override {
        BattleShotTest::SetUp();
        MakeCamera();
    }
    // Static so that the captureless lambda given to LoadScene can call it: each new scene needs a
    // camera of its own.
    static void MakeCamera() {
        GameObject* cam = GameObject::Create("Camera");
        cam->SetTag(engine::Camera::kMainCameraTag);
        cam->transform().SetPosition({0, 0, -10});
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->orthographic = true;
        // Half the view height in world units: 360 / 52 is about 6.92, so one pixel of a 720 high
        // sheet is 1 / 52 unit, as At assumes.
        camera->orthographicSize = 360 / kPixelsPerUnit;
        // Keep counts ink against this same colour, so the two have to change together.
        camera->backgroundColor = engine::Color::FromBytes(196, 206, 190);
    }
    // A world point at a screen pixel (from the top-left).
    static engine::Vector3 At(float px, float py) {
        // Screen rows count down and world y counts up, hence the swapped subtraction. Pixel (640,
        // 360) is the origin, and (30, 660) becomes about (-11.73, -5.77).
        return {(px - 640) / kPixelsPerUnit, (360 - py) / kPixelsPerUnit, 0};
    }
    // Plays each of a dressed object's animators at a frame of a state and copies what its sprite then
    // shows into a still sprite at a point; the dressed object goes. What the sheet shows is what the
    // clips play.
    void Still(GameObject& dressed, const std::string& state, int frame, engine::Vector3 at, float scale = 1) {
        for (auto* a : dressed.GetComponentsInChildren<engine::Animator>()) {
            const bool has = a->controller()->StateIndex(state) >= 0;
            // Aims at the middle of the frame, since its edge could round to the neighbour: with
            // four frames to a clip, frame 2 is played at 2.5 / 4 = 0.625. An animator without the
            // state shows Idle instead.
            a->Play(has ? state : "Idle", (static_cast<float>(frame) + 0.5f) / game::art::kFramesPerClip);
            // A step of no length makes the animator put its picture on the sprite without moving
            // the clip on.
            a->Step(0);
            auto* from = a->gameObject().GetComponent<engine::SpriteRenderer>();
            GameObject* still = GameObject::Create("Still");
            // Each part keeps its place relative to the dressed object. The offset is scaled along
            // with the picture, or horse and rider would shift against each other at scales other
            // than 1.
            engine::Vector3 offset = a->gameObject().transform().position() - dressed.transform().position();
            still->transform().SetPosition(at + offset * scale);
            still->transform().SetLocalScale({scale, scale, scale});
            auto* s = still->AddComponent<engine::SpriteRenderer>();
            s->sprite = from->sprite;
            s->size = from->size;
            s->pivot = from->pivot;
        }
    }
    void Soldier(const FigureSpec& spec, const std::string& state, int frame, engine::Vector3 at, float scale = 1) {
        GameObject* g = GameObject::Create("Dressed");
        game::DressSoldierFigure(*g, spec);
        Still(*g, state, frame, at, scale);
        // Still only makes copies, so the dressed object is removed here; left in the scene it
        // would be drawn along with them.
        engine::Destroy(g);
    }
    // Checks the shot is not a flat fill: pictures were drawn over most of the sheet.
    void Keep(const std::string& name) {
        Frames(2);
        auto px = Shot(name);
        EXPECT_GT(Colours(px, 0, 0, 1280, 720), 12) << name;
        // The ink limit is 1280 * 720 / 10 = 92160 pixels, a tenth of the sheet.
        EXPECT_GT(Ink(px, 0, 0, 1280, 720, engine::Color::FromBytes(196, 206, 190)), 1280 * 720 / 10) << name;
    }
};

// The order counts: the index picks the column on the sheets, and the siege sheet treats index 1,
// Run, differently.
const char* const kClips[] = {"Idle", "Run", "Attack", "AttackB", "Javaline", "Die"};

TEST_F(UnitFiguresSheetTest, EveryPeopleLineAndTierInEachClip) {
    if (!Open()) GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
    const char* const names[] = {"roman", "italian", "gallic", "iberian", "carthaginian"};
    const int topTier[] = {3, 6, 9, 3};  // of the Roman lines: ranged, spear, melee, mounted
    for (int f = 0; f < 5; ++f) {
        // A new scene per people clears away the stills of the one before.
        LoadScene(std::string("FigureSheet-") + names[f], [] { MakeCamera(); });
        // Twelve rows for the Romans' three tiers a line, eight for the others' two; taller when fewer.
        const float rowStep = 700.0f / (f == 0 ? 12 : 8);
        int row = 0;
        for (int l = 0; l < 4; ++l) {
            // First, middle and top tier, by integer division: the Roman tops 3, 6, 9 and 3 give 0
            // 1 3, 0 3 6, 0 4 9 and 0 1 3.
            std::vector<int> tiers = f == 0 ? std::vector<int>{0, topTier[l] / 2, topTier[l]} : std::vector<int>{0, 1};
            for (int tier : tiers) {
                FigureSpec spec{static_cast<Faction>(f), static_cast<UnitType>(l), tier, l == 3, HeroeType::None, false};
                // 24 columns of 52.5 pixels start at 26, so the last, clip 5 frame 3, stands at
                // 1233.5 of 1280. A Roman row is about 58.3 high and scales figures by 0.83; the
                // others' 87.5 gives 1.25, cut to 0.85 for horsemen.
                for (int clip = 0; clip < 6; ++clip)
                    for (int frame = 0; frame < 4; ++frame)
                        Soldier(spec, kClips[clip], frame,
                                At(26 + (clip * 4 + frame) * 52.5f, rowStep * (row + 0.85f)),
                                // horses are wide: kept to the column
                                l == 3 ? std::min(rowStep / 70.0f, 0.85f) : rowStep / 70.0f);
                ++row;
            }
        }
        Keep(std::string("figures-") + names[f]);
    }
}

TEST_F(UnitFiguresSheetTest, RomanTiersHeroesArchersAndTheGeneral) {
    if (!Open()) GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
    // Every tier of every Roman line, standing and striking.
    const int tiers[] = {5, 7, 10, 4};
    for (int l = 0; l < 4; ++l)
        for (int tier = 0; tier < tiers[l]; ++tier)
            for (int pose = 0; pose < 2; ++pose)
                Soldier({Faction::Roman, static_cast<UnitType>(l), tier, l == 3, HeroeType::None, false},
                        pose ? "Attack" : "Idle", pose ? 2 : 0, At(30 + (tier * 2 + pose) * 56.0f, 55 + l * 62.0f), 0.85f);
    // The heroes, each in its line, in every clip.
    const UnitType heroLine[] = {UnitType::Sword, UnitType::Sword,   UnitType::Archer, UnitType::Spear,
                                 UnitType::Sword, UnitType::Archer, UnitType::Mounted};
    // Heroes stand in two blocks side by side: odd h goes 6 columns and 20 pixels to the right,
    // and h / 2 picks the row. So h = 5 starts at x 362, y 426, and h = 6 returns to the left at y
    // 484. The type is h + 1, which passes over the value 0.
    for (int h = 0; h < 7; ++h)
        for (int clip = 0; clip < 6; ++clip)
            Soldier({Faction::Roman, heroLine[h], 0, heroLine[h] == UnitType::Mounted, static_cast<HeroeType>(h + 1),
                     false},
                    kClips[clip], 2, At(30 + (clip + (h % 2) * 6) * 52.0f + (h % 2) * 20, 310 + (h / 2) * 58.0f), 0.8f);
    // Wall archers of each people and model, idle and shooting, and the general's four models giving the order.
    int col = 0;
    for (int f = 0; f < 5; ++f)
        for (int tier = 0; tier < (f == 0 ? 5 : 2); ++tier)
            for (const char* state : {"Idle", "Attack"}) {
                GameObject* g = GameObject::Create("Archer");
                game::DressWallArcherFigure(*g, static_cast<Faction>(f), tier);
                // The first letter tells the states apart: Attack is shown at frame 1, Idle at
                // frame 0.
                Still(*g, state, state[0] == 'A' ? 1 : 0, At(30 + col * 46.0f, 560), 0.8f);
                engine::Destroy(g);
                ++col;
            }
    for (int model = 0; model < 4; ++model)
        for (int frame = 0; frame < 4; ++frame) {
            GameObject* g = GameObject::Create("General");
            game::DressGeneralFigure(*g, model);
            Still(*g, "Order", frame, At(30 + (model * 4 + frame) * 52.0f, 660), 0.8f);
            engine::Destroy(g);
        }
    Keep("figures-tiers-heroes");
}

// Figures form blocks of six clips, 105 pixels apart; an odd f or tier moves the block 640 to the
// right. The ram of the fifth people, f = 4, is back on the left in the third row, at y 290. Run
// is shown at frame 1 for the rams, the other clips at frame 2.
TEST_F(UnitFiguresSheetTest, SiegeUnitsInEachClip) {
    if (!Open()) GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
    // Battering rams of each people, then the war elephant of both tiers.
    for (int f = 0; f < 5; ++f)
        for (int clip = 0; clip < 6; ++clip)
            Soldier({static_cast<Faction>(f), UnitType::Siege, f, false, HeroeType::None, false}, kClips[clip],
                    clip == 1 ? 1 : 2, At(60 + clip * 105.0f + (f % 2) * 640, 90 + (f / 2) * 100.0f), 0.55f);
    for (int tier = 0; tier < 2; ++tier)
        for (int clip = 0; clip < 6; ++clip)
            Soldier({Faction::Carthaginian, UnitType::Siege, tier, false, HeroeType::None, true}, kClips[clip], 2,
                    At(60 + clip * 105.0f + (tier % 2) * 640, 520), 0.5f);
    Keep("figures-siege");
}

}  // namespace

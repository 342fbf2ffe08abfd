// The mini-game's pieces as the game builds them: every one a painted picture, none a plain shape, and
// the enemies' framed health bar emptying inside its frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MiniGameFixture.h"
#include "engine/core/Engine.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/ChallengePainter.h"
#include "game/challenge/minigame/ChallengeArrowBehaviour.h"
#include "game/challenge/minigame/ChallengeTargetDummySpawn.h"
#include "game/challenge/minigame/ChallengeUIController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/UIWindowKit.h"
#include "support/FindInTree.h"

namespace minigametest {
namespace {

class ChallengeTemplatesArtTest : public MiniGameTest {
  protected:
    // The painted picture of the part `path` ("HealthBar/Fill") of `root`, failing the test when it is
    // missing, drawn as a plain shape or flat.
    static engine::SpriteRenderer* PaintedPart(engine::GameObject& root, const std::string& path) {
        engine::Transform* part = root.transform().Find(path);
        EXPECT_TRUE(part) << path;
        if (!part) return nullptr;
        EXPECT_FALSE(part->gameObject().GetComponent<engine::ShapeRenderer>()) << path << " is a plain shape";
        auto* sprite = part->gameObject().GetComponent<engine::SpriteRenderer>();
        EXPECT_TRUE(sprite && !Flat(sprite->sprite)) << path << " is not painted";
        return sprite;
    }
    static std::vector<game::ChallengeEnemyBehaviour*> Alive() {
        std::vector<game::ChallengeEnemyBehaviour*> out;
        for (auto* enemy : engine::FindObjectsOfType<game::ChallengeEnemyBehaviour>())
            if (enemy->alive()) out.push_back(enemy);
        return out;
    }
    // Nothing in the scene is drawn as a plain shape.
    static void NoPlainShapes() {
        for (auto* shape : engine::FindObjectsOfType<engine::ShapeRenderer>())
            ADD_FAILURE() << shape->gameObject().name() << " is drawn as a plain shape";
    }
};

// The fourth quest opens with a Carthaginian shielded soldier: its shield (dressed in its people's
// colours), the shield's boss, the broken half it drops, its framed health bar, the arrow shot at it
// and the bow's string are pictures; so is the pause button, which shows no text.
TEST_F(ChallengeTemplatesArtTest, AShieldedWaveTheArrowTheBowAndThePauseButtonArePainted) {
    EnterMiniGame(3);
    ASSERT_TRUE(StepUntil([] { return !Alive().empty() && Alive().front()->transform().position().x < 5; }, 600));
    game::ChallengeEnemyBehaviour& soldier = *Alive().front();
    ASSERT_TRUE(soldier.hasShield());
    engine::GameObject& root = soldier.gameObject();
    engine::SpriteRenderer* shield = PaintedPart(root, "Shield");
    ASSERT_TRUE(shield);
    EXPECT_EQ(shield->sprite, game::art::ChallengeShieldTexture(game::Faction::Carthaginian));
    PaintedPart(root, "Shield/Boss");
    engine::SpriteRenderer* broken = PaintedPart(root, "BrokenShield");
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->sprite, game::art::ChallengeBrokenShieldTexture(game::Faction::Carthaginian));
    EXPECT_FALSE(broken->gameObject().activeSelf()) << "dropped before the shield broke";
    PaintedPart(root, "HealthBar/Frame");
    PaintedPart(root, "HealthBar/Fill");

    engine::GameObject& archer = *engine::GameObject::Find("ChallengeArcher");
    PaintedPart(archer, "Torso/BowArm/String");
    PaintedPart(archer, "Torso/BowArm/Bow");

    Press(kFlatShot);
    Frames(30);
    Release(kFlatShot);
    Frames(3);
    const auto arrows = engine::FindObjectsOfType<game::ChallengeArrowBehaviour>();
    ASSERT_EQ(arrows.size(), 1u);
    PaintedPart(arrows.front()->gameObject(), "Shaft");
    NoPlainShapes();

    auto hud = game::ZandoltInjector::the().InjectInstance<game::ChallengeUIController>();
    ASSERT_TRUE(hud && hud->pauseButton);
    auto* plate = hud->pauseButton->GetComponent<engine::Image>();
    ASSERT_TRUE(plate);
    EXPECT_FALSE(Flat(plate->sprite()));
    for (auto* label : hud->pauseButton->GetComponentsInChildren<engine::Text>(true))
        EXPECT_EQ(label->text(), "") << "text drawn over the painted pause sign";
}

// The bar keeps its frame and its show-and-hide rule: the fill shrinks with the health towards its left
// end inside a frame that keeps its size, and the whole bar goes at the death.
TEST_F(ChallengeTemplatesArtTest, TheHealthBarsFillEmptiesInsideItsFrame) {
    EnterMiniGame(0);
    QuietField();
    game::ChallengeEnemyBehaviour& enemy =
        Place(game::ChallengeConfigurableSpawner::SOLDIER_BASE_PATH, "Challenge/SoldierData/Italian/Basic/Soldier", 3.0f);
    Started();
    engine::Transform* bar = enemy.transform().Find("HealthBar");
    ASSERT_TRUE(bar);
    engine::Transform* fill = bar->Find("Fill");
    engine::SpriteRenderer* frame = PaintedPart(enemy.gameObject(), "HealthBar/Frame");
    ASSERT_TRUE(fill && frame);
    const engine::Vector3 barScale = bar->localScale(), fillScale = fill->localScale();
    const float leftEnd = fill->position().x;

    enemy.Hit(enemy.maxHealth() * 0.25f, game::ChallengeEnemyPart::Other);
    EXPECT_FLOAT_EQ(fill->localScale().x, 0.75f * fillScale.x);
    EXPECT_FLOAT_EQ(fill->localScale().y, fillScale.y);
    EXPECT_EQ(bar->localScale(), barScale) << "the frame shrank with the fill";
    EXPECT_FLOAT_EQ(fill->position().x, leftEnd) << "the fill empties towards its left end";
    // The fill's left end sits inside the frame's groove.
    const float frameLeft = frame->transform().position().x - frame->size.x / 2;
    EXPECT_GT(leftEnd, frameLeft);
    EXPECT_LT(leftEnd, frameLeft + frame->size.x / 4);

    enemy.Hit(enemy.maxHealth(), game::ChallengeEnemyPart::Body);
    Frames(1);
    EXPECT_FALSE(enemy.transform().Find("HealthBar")) << "a dead enemy's bar still shows";
}

// The first visit's straw targets: post, cross-bar, sack, head and the second one's board are pictures,
// faded in together, and the board breaks into a painted half.
TEST_F(ChallengeTemplatesArtTest, TheTutorialsTargetDummiesArePaintedAndFadeIn) {
    EnterMiniGameFirstVisit(0);
    // The guide's first step: draw the bow and let go; the first target follows.
    Frames(34);
    Press(0.55f);
    Frames(16);
    Release(0.55f);
    ASSERT_TRUE(StepUntil([] { return !Alive().empty(); }, 200));
    game::ChallengeEnemyBehaviour& plain = *Alive().front();
    auto* spawn = plain.GetComponent<game::ChallengeTargetDummySpawn>();
    ASSERT_TRUE(spawn);
    for (const char* part : {"Visual/Post", "Visual/Bar", "Visual/Sack", "Visual/Head"}) {
        SCOPED_TRACE(part);
        engine::SpriteRenderer* sprite = PaintedPart(plain.gameObject(), part);
        ASSERT_TRUE(sprite);
        EXPECT_LT(sprite->color.a, 1.0f) << "not fading in with the rest";
    }
    PaintedPart(plain.gameObject(), "HealthBar/Frame");
    NoPlainShapes();
    ASSERT_TRUE(StepUntil([&] { return !plain.GetComponent<game::ChallengeTargetDummySpawn>(); }, 60));
    EXPECT_FLOAT_EQ(plain.transform().Find("Visual/Sack")->gameObject().GetComponent<engine::SpriteRenderer>()->color.a,
                    1.0f);

    plain.Hit(100.0f, game::ChallengeEnemyPart::Body);
    ASSERT_TRUE(StepUntil(
        [] { return !Alive().empty() && Alive().front()->gameObject().name().find("Shield") != std::string::npos; },
        120));
    game::ChallengeEnemyBehaviour& shielded = *Alive().front();
    engine::SpriteRenderer* board = PaintedPart(shielded.gameObject(), "Shield");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->sprite, game::art::TargetDummyTexture(game::art::DummyPiece::Board))
        << "the dummy's board dressed as a people's shield";
    EXPECT_EQ(PaintedPart(shielded.gameObject(), "BrokenShield")->sprite,
              game::art::TargetDummyTexture(game::art::DummyPiece::BrokenBoard));
    NoPlainShapes();
}

}  // namespace
}  // namespace minigametest

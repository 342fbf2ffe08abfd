/*
 * Carries a test from start-up into the running archery scene and lets it act there as a player
 * would. The Enter methods start the services, store the quest and load the scene, in that order;
 * after that the accessors find the live objects, and Press, Release and Shoot feed touches in
 * between stepped frames. For a controlled field, QuietField comes first and Place then adds
 * single units.
 */
#include "MiniGameFixture.h"

#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/campaign/tavern/TavernController.h"
#include "game/challenge/minigame/ChallengeTutorialController.h"
#include "game/data/ConfigPrefsController.h"

namespace minigametest {

// Collects the distinct RGBA values of pixels that are not fully transparent, so a wholly
// transparent picture has none and counts as flat.
bool Flat(const std::shared_ptr<engine::Texture>& t) {
    if (!t) return true;
    std::set<std::vector<uint8_t>> colours;
    for (size_t i = 0; i + 3 < t->pixels().size(); i += 4)
        if (t->pixels()[i + 3] > 0)
            colours.insert(
                {t->pixels().begin() + static_cast<long>(i), t->pixels().begin() + static_cast<long>(i + 4)});
    return colours.size() < 3;
}

// Splits the index so that weeklies x perWeek + dailies gives it back.
void MiniGameTest::SetQuestIndex(int questIndex) {
    const int perWeek = game::ConfigPrefsController::maxAmountOfDailies;
    game::TavernController::weekliesCompleted(questIndex / perWeek);
    game::TavernController::dailiesCompleted(questIndex % perWeek);
}

void MiniGameTest::EnterMiniGame(int questIndex) {
    StartGame();
    SkipTutorial();
    SetQuestIndex(questIndex);
    engine::SceneManager::LoadScene("DailyMissionScene");
    Frames(2);
}

void MiniGameTest::EnterMiniGameFirstVisit(int questIndex) {
    StartGame();
    SetQuestIndex(questIndex);
    engine::SceneManager::LoadScene("DailyMissionScene");
    Frames(2);
}

void MiniGameTest::SkipTutorial() {
    game::ChallengeTutorialController::challengeTutorialDone(true);
}

game::ChallengeGameManager& MiniGameTest::Manager() {
    return Service<game::ChallengeGameManager>();
}

game::ChallengeArcherBehaviour& MiniGameTest::Archer() {
    return *engine::GameObject::Find("ChallengeArcher")->GetComponent<game::ChallengeArcherBehaviour>();
}

game::ChallengeConfigurableSpawner& MiniGameTest::Spawner() {
    return Service<game::ChallengeConfigurableSpawner>();
}

// Spawned units are the spawner's children, so destroying those clears the field. The spawner is
// disabled before the frame runs, so it can't add a unit meanwhile.
void MiniGameTest::QuietField() {
    game::ChallengeConfigurableSpawner& spawner = Spawner();
    for (engine::Transform* child : spawner.transform().children()) engine::Destroy(&child->gameObject());
    spawner.SetEnabled(false);
    Frames(1);
}

// No frame runs here, so the caller can still change the unit before its first one; Started()
// steps it. The height comes from the spawner, so the scene must be loaded.
game::ChallengeEnemyBehaviour& MiniGameTest::Place(const std::string& templatePath,
                                                   const std::string& dataPath, float x, float dificulty) {
    engine::GameObject* unit = engine::Instantiate(engine::Resources::Load(templatePath));
    auto* enemy = unit->GetComponent<game::ChallengeEnemyBehaviour>();
    enemy->enemyData = engine::Resources::LoadAsset<game::ChallengeEnemyData>(dataPath);
    enemy->faction = game::Faction::Italian;
    enemy->dificulty = dificulty;
    unit->transform().SetPosition({x, Spawner().transform().position().y, 0});
    return *enemy;
}

// Height is measured from the bottom: a share of 0.5 on the 720 fallback gives 360.
static engine::Vector2 At(float heightShare) {
    const engine::Camera* camera = engine::Camera::main();
    const float w = camera ? static_cast<float>(camera->pixelWidth()) : 1280.0f;
    const float h = camera ? static_cast<float>(camera->pixelHeight()) : 720.0f;
    return {w * 0.5f, h * heightShare};
}

void MiniGameTest::Press(float heightShare) {
    engine::Input::PushTouch(0, engine::TouchPhase::Began, At(heightShare));
}

void MiniGameTest::Release(float heightShare) {
    engine::Input::PushTouch(0, engine::TouchPhase::Ended, At(heightShare));
}

void MiniGameTest::Shoot(float heightShare, float seconds) {
    Press(heightShare);
    Frames(static_cast<int>(seconds / kFrame));
    Release(heightShare);
    Frames(1);
    // 1.05 s at 1/30 s a frame is 31.5, cut to 31 frames.
    Frames(static_cast<int>(1.05f / kFrame));
}

}  // namespace minigametest

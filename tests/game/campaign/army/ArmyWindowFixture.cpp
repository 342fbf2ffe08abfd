#include "ArmyWindowFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/FontTextMeasurer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/campaign/army/UISlotArmy.h"
#include "game/campaign/army/UIUnitCard.h"
#include "game/campaign/army/UIWindowAttack.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/ui/TranslationsController.h"

namespace armytest {

using Player = game::PlayerPrefsController;

void ArmyWindowTest::SetUp() {
    BattleSceneTest::SetUp();
    // The cards take the pointer's events.
    engine::UiSystem::Install();
    listener_ = engine::Log::AddListener([this](const engine::LogMessage& m) { log.push_back(m.text); });
}

void ArmyWindowTest::TearDown() {
    engine::Log::RemoveListener(listener_);
    BattleSceneTest::TearDown();
}

void ArmyWindowTest::AddAnalytics() {
    auto* analytics = engine::GameObject::Create("Analytics")->AddComponent<game::ZandoltEngineFirebase>();
    game::ZandoltInjector::the().SetObject<game::ZandoltEngineFirebase>(
        engine::Ref<game::ZandoltEngineFirebase>(analytics));
}

void ArmyWindowTest::LoadMap() {
    engine::SceneManager::LoadScene("MapScene");
    Step();
}

void ArmyWindowTest::Open(int costIndex) {
    game::EnemyPrefsController::CityCostIndex = costIndex;
    Window().OpenWindow();
    Step();
}

game::UIWindowAttack& ArmyWindowTest::Window() const {
    engine::Ref<game::UIWindowAttack> window =
        game::ZandoltInjector::the().InjectInstance<game::UIWindowAttack>();
    if (!window) throw std::runtime_error("the map has no invasion army window");
    return *window;
}

std::vector<game::UIUnitCard*> ArmyWindowTest::Cards() const {
    std::vector<game::UIUnitCard*> cards;
    for (auto& card : Window().unitCardsArray)
        if (card) cards.push_back(card.get());
    return cards;
}

game::UIUnitCard* ArmyWindowTest::CardOf(game::ArmyType type, int formationIndex) const {
    for (game::UIUnitCard* card : Cards())
        if (card->SelectedType() == type && card->IndexFormation() == formationIndex) return card;
    return nullptr;
}

game::UISlotArmy& ArmyWindowTest::Slot(int index) const {
    return *Window().slotArmyArray[static_cast<std::size_t>(index)];
}

engine::Vector2 ArmyWindowTest::ScreenCentre(engine::GameObject& object) {
    engine::Vector3 corners[4];
    engine::RectTransform::Of(object).GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

bool ArmyWindowTest::Logged(const std::string& part) const {
    return std::any_of(log.begin(), log.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

void ArmyWindowTest::Own(int heroes, int mercenaries, int meleeTiersComplete) {
    Player::heroeLvl.fill(0);
    for (int i = 0; i < heroes; ++i) Player::heroeLvl[static_cast<std::size_t>(i)] = 1;
    Player::UnitsTechMercenary.fill(false);
    for (int j = 0; j < mercenaries; ++j) Player::UnitsTechMercenary[static_cast<std::size_t>(j)] = true;
    Player::UnitsTechMelee.fill(0);
    for (int t = 0; t < meleeTiersComplete; ++t) Player::UnitsTechMelee[static_cast<std::size_t>(t)] = 3;
    Player::UnitsTechSpear.fill(0);
    Player::UnitsTechRanged.fill(0);
    Player::UnitsTechMounted.fill(0);
    Player::UnitsTechSiege.fill(0);
}

// ---- On screen ----

void ArmyWindowOnScreenTest::SetUp() {
    ArmyWindowTest::SetUp();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    engine::TextMeasurer::SetCurrent(std::make_shared<engine::FontTextMeasurer>());
    engine::UiSystem::Install()->SetAutoDraw(false);
    overlay_ =
        engine::RenderSystem::Get().AddOverlay(100, [](engine::Graphics& g) { engine::UiSystem::Draw(g); });
    translations_ =
        engine::GameObject::Create("TranslationsController")->AddComponent<game::TranslationsController>();
}

void ArmyWindowOnScreenTest::TearDown() {
    engine::RenderSystem::Get().RemoveOverlay(overlay_);
    engine::UiSystem::Install()->SetAutoDraw(true);
    engine::TextMeasurer::SetCurrent(nullptr);
    backend.Close();
    ArmyWindowTest::TearDown();
}

bool ArmyWindowOnScreenTest::OpenBackend() {
    return backend.Open("Castra", 1280, 720);
}

void ArmyWindowOnScreenTest::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        ASSERT_TRUE(backend.PollEvents());
        Step(1, dt);
        backend.Present();
    }
}

void ArmyWindowOnScreenTest::Shot(const std::string& name) {
    const std::string file = dataDir() + "/army-" + name + ".png";
    EXPECT_TRUE(backend.SaveScreenshot(file)) << file;
    if (const char* keep = std::getenv("CASTRA_SHOTS_DIR"); keep && *keep) {
        std::error_code ec;
        std::filesystem::create_directories(keep, ec);
        std::filesystem::copy_file(file, std::string(keep) + "/army-" + name + ".png",
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
}

void ArmyWindowOnScreenTest::Language(const std::string& language) {
    translations_->ChangeLanguageByKey(language);
}

void ArmyWindowOnScreenTest::Mouse(unsigned type, engine::Vector2 at) {
    SDL_Event e{};
    e.type = type;
    const int x = static_cast<int>(at.x), y = static_cast<int>(720 - at.y);
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

void ArmyWindowOnScreenTest::Click(engine::GameObject& object) {
    const engine::Vector2 at = ScreenCentre(object);
    Mouse(SDL_MOUSEBUTTONDOWN, at);
    Frames(1);
    Mouse(SDL_MOUSEBUTTONUP, at);
    Frames(2);
}

void ArmyWindowOnScreenTest::ExpectNoTextOverflows(engine::GameObject& root) {
    for (engine::Text* text : root.GetComponentsInChildren<engine::Text>(false)) {
        if (text->text().empty() || text->wrapping()) continue;
        const float box = engine::RectTransform::Of(text->gameObject()).size().x;
        EXPECT_LE(text->preferredWidth(), box + 0.5f)
            << text->gameObject().name() << " \"" << text->text() << "\"";
    }
}

}  // namespace armytest

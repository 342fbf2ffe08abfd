/*
 * Loads the map scene for army tests, opens its invasion window for a chosen cost index and finds
 * the window's live cards and slots for them. The window is looked up through the injector at each
 * call, so the helpers need LoadMap to have run first and follow a scene change without stale
 * references. Ownership of units is written straight into the static player data, which a test
 * does before it opens the window. The on-screen variant adds a real game window, a language
 * switch, screenshots and a check of text widths.
 */
#include "ArmyWindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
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
    // The listener captures this, so it must not outlive the fixture. TearDown removes it by the
    // stored id.
    listener_ = engine::Log::AddListener([this](const engine::LogMessage& m) { log.push_back(m.text); });
}

void ArmyWindowTest::TearDown() {
    // Removed before the base tears the scene down, so messages from that work no longer reach
    // log.
    engine::Log::RemoveListener(listener_);
    BattleSceneTest::TearDown();
}

void ArmyWindowTest::AddAnalytics() {
    auto* analytics = engine::GameObject::Create("Analytics")->AddComponent<game::ZandoltEngineFirebase>();
    // Registered under its own type, which is the key that injector lookups use.
    game::ZandoltInjector::the().SetObject<game::ZandoltEngineFirebase>(
        engine::Ref<game::ZandoltEngineFirebase>(analytics));
}

void ArmyWindowTest::LoadMap() {
    engine::SceneManager::LoadScene("MapScene");
    Step();
}

void ArmyWindowTest::Open(int costIndex) {
    // The index is set before the window opens, since it describes the city the window is opened
    // for. It is static and keeps its value until the next Open.
    game::EnemyPrefsController::CityCostIndex = costIndex;
    Window().OpenWindow();
    Step();
}

game::UIWindowAttack& ArmyWindowTest::Window() const {
    // A missing window throws here with a clear message instead of failing later on an empty
    // reference. The returned reference is not owned and should be fetched again after a scene
    // load.
    engine::Ref<game::UIWindowAttack> window =
        game::ZandoltInjector::the().InjectInstance<game::UIWindowAttack>();
    if (!window) throw std::runtime_error("the map has no invasion army window");
    return *window;
}

std::vector<game::UIUnitCard*> ArmyWindowTest::Cards() const {
    std::vector<game::UIUnitCard*> cards;
    // The array can hold empty references, which are skipped, so positions in the result may
    // differ from those in the array. The raw pointers own nothing and should not be kept once the
    // list is rebuilt.
    for (auto& card : Window().unitCardsArray)
        if (card) cards.push_back(card.get());
    return cards;
}

// Both the type and the formation index must match. Null means the shown list has no such card,
// which lets a test check whether a line is offered.
game::UIUnitCard* ArmyWindowTest::CardOf(game::ArmyType type, int formationIndex) const {
    for (game::UIUnitCard* card : Cards())
        if (card->SelectedType() == type && card->IndexFormation() == formationIndex) return card;
    return nullptr;
}

game::UISlotArmy& ArmyWindowTest::Slot(int index) const {
    // There is no range check: the index must be from 0 to kSlots - 1, and a negative one would
    // turn into a huge unsigned value.
    return *Window().slotArmyArray[static_cast<std::size_t>(index)];
}

engine::Vector2 ArmyWindowTest::ScreenCentre(engine::GameObject& object) {
    engine::Vector3 corners[4];
    engine::RectTransform::Of(object).GetWorldCorners(corners);
    // Corners 0 and 2 are diagonal opposites, so their mean is the centre: (100, 200) and (300,
    // 260) give (200, 230).
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

bool ArmyWindowTest::Logged(const std::string& part) const {
    return std::any_of(log.begin(), log.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Everything is cleared before the first entries are filled, so a second call replaces the first.
// Own(1, 0, 2) leaves hero 0 at level 1, no mercenaries and melee at 3, 3, 0 and so on. The counts
// must not exceed the array sizes.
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
    WithGameWindow::SetUp();
    translations_ =
        engine::GameObject::Create("TranslationsController")->AddComponent<game::TranslationsController>();
}

bool ArmyWindowOnScreenTest::OpenBackend() {
    return gameWindow->Open();
}

void ArmyWindowOnScreenTest::Frames(int n, float dt) {
    // A failed assertion leaves this helper but not the calling test, which runs on marked as
    // failed.
    ASSERT_TRUE(gameWindow->Frames(n, dt));
}

void ArmyWindowOnScreenTest::Shot(const std::string& name) {
    gameWindow->Shot("army-" + name);
}

void ArmyWindowOnScreenTest::Language(const std::string& language) {
    translations_->ChangeLanguageByKey(language);
}

void ArmyWindowOnScreenTest::Click(engine::GameObject& object) {
    EXPECT_TRUE(gameWindow->ClickOn(object)) << object.name() << " is not on the screen";
}

void ArmyWindowOnScreenTest::ExpectNoTextOverflows(engine::GameObject& root) {
    for (engine::Text* text : root.GetComponentsInChildren<engine::Text>(false)) {
        // Wrapping text can break into more lines, so its preferred width on one line says nothing
        // about fit.
        if (text->text().empty() || text->wrapping()) continue;
        const float box = engine::RectTransform::Of(text->gameObject()).size().x;
        // Half a unit of slack absorbs rounding: a box of 120 accepts a text up to 120.5 wide.
        EXPECT_LE(text->preferredWidth(), box + 0.5f)
            << text->gameObject().name() << " \"" << text->text() << "\"";
    }
}

}  // namespace armytest

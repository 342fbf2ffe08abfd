/*
 * Drives the game's windows from a test and keeps pictures of them. Open has to succeed before
 * Frames, Shot or Click, because these work through gameWindow. A click goes from a name to an
 * object, then to its rectangle on the screen, and ends as a mouse press and release at the
 * centre. Press skips the mouse and calls the button itself, while Own writes straight into the
 * player's static card arrays.
 */
#include "CardWindowsFixture.h"

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenQuad.h"
#include "engine/ui/TextMeasurer.h"
#include "game/data/PlayerPrefsController.h"

namespace cardstest {
namespace {

// Searches depth first: a child's whole subtree comes before its next sibling. The starting
// transform is not tested itself, and null means no match.
engine::Transform* FindDeep(engine::Transform& t, const std::string& name) {
    for (engine::Transform* child : t.children()) {
        if (child->gameObject().name() == name) return child;
        if (engine::Transform* found = FindDeep(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

bool CardWindowsTest::Open(bool realFonts) {
    if (!gameWindow->Open()) return false;
    // The stand-in measurer the headless tests lay out with, unless the test wants the real fonts.
    if (!realFonts) engine::TextMeasurer::SetCurrent(nullptr);
    return true;
}

void CardWindowsTest::Frames(int n) {
    // A failed ASSERT leaves this helper but not the test that called it, which runs on with the
    // failure recorded.
    ASSERT_TRUE(gameWindow->Frames(n));
}

void CardWindowsTest::Shot(const std::string& name) {
    const std::string file = gameWindow->Shot("cards-" + name);
    EXPECT_TRUE(std::filesystem::exists(file) && std::filesystem::file_size(file) > 0) << file;
}

void CardWindowsTest::Click(engine::GameObject& object) {
    engine::ScreenQuad quad;
    ASSERT_TRUE(engine::CanvasWalker::ScreenQuadOf(engine::RectTransform::Of(object), quad)) << object.name();
    const engine::Vector2 centre = quad.FromUnit({0.5f, 0.5f});
    gameWindow->Press(centre);
    // Frames run between press and release so that the button going down and coming up are handled
    // in separate frames.
    Frames(2);
    gameWindow->Release(centre);
    Frames(2);
}

void CardWindowsTest::Click(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    ASSERT_NE(object, nullptr) << name;
    Click(*object);
}

void CardWindowsTest::Press(engine::GameObject& under, const std::string& name) {
    engine::Transform* found = FindDeep(under.transform(), name);
    if (!found)
        if (engine::GameObject* anywhere = engine::GameObject::Find(name)) found = &anywhere->transform();
    ASSERT_NE(found, nullptr) << name;
    auto* button = found->gameObject().GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << name;
    button->Press();
}

void CardWindowsTest::Own(game::CardEffect effect, game::CardGrade grade, int count) {
    for (int i = 0; i < count; ++i) {
        // Equal indexes in the two arrays describe one card, so both must grow together.
        game::PlayerPrefsController::cardEffectArray.push_back(effect);
        game::PlayerPrefsController::cardGradeArray.push_back(grade);
    }
}

}  // namespace cardstest

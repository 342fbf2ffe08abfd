#include "CardWindowsFixture.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/FontTextMeasurer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/data/PlayerPrefsController.h"

namespace cardstest {
namespace {

engine::Transform* FindDeep(engine::Transform& t, const std::string& name) {
    for (engine::Transform* child : t.children()) {
        if (child->gameObject().name() == name) return child;
        if (engine::Transform* found = FindDeep(*child, name)) return found;
    }
    return nullptr;
}

void Mouse(Uint32 type, engine::Vector2 at) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(at.x);
    e.button.y = static_cast<int>(720 - at.y);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

}  // namespace

void CardWindowsTest::SetUp() {
    BattleSceneTest::SetUp();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

void CardWindowsTest::TearDown() {
    if (overlay_) engine::RenderSystem::Get().RemoveOverlay(overlay_);
    engine::UiSystem::Install()->SetAutoDraw(true);
    if (realFonts_) engine::TextMeasurer::SetCurrent(nullptr);
    backend.Close();
    BattleSceneTest::TearDown();
}

bool CardWindowsTest::Open(bool realFonts) {
    if (!backend.Open("Castra", 1280, 720)) return false;
    realFonts_ = realFonts;
    if (realFonts) engine::TextMeasurer::SetCurrent(std::make_shared<engine::FontTextMeasurer>());
    engine::UiSystem::Install()->SetAutoDraw(false);
    overlay_ =
        engine::RenderSystem::Get().AddOverlay(100, [](engine::Graphics& g) { engine::UiSystem::Draw(g); });
    return true;
}

void CardWindowsTest::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        ASSERT_TRUE(backend.PollEvents());
        Step(1, 1.0f / 30.0f);
        backend.Present();
    }
}

void CardWindowsTest::Shot(const std::string& name) {
    const std::string file = dataDir() + "/cards-" + name + ".png";
    EXPECT_TRUE(backend.SaveScreenshot(file)) << file;
    if (const char* keep = std::getenv("CASTRA_SHOTS_DIR"); keep && *keep) {
        std::error_code ec;
        std::filesystem::create_directories(keep, ec);
        std::filesystem::copy_file(file, std::string(keep) + "/cards-" + name + ".png",
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
    EXPECT_GT(std::filesystem::file_size(file), 0u);
}

void CardWindowsTest::Click(engine::GameObject& object) {
    engine::ScreenQuad quad;
    ASSERT_TRUE(engine::CanvasWalker::ScreenQuadOf(engine::RectTransform::Of(object), quad)) << object.name();
    const engine::Vector2 centre = (quad.p[0] + quad.p[1] + quad.p[2] + quad.p[3]) * 0.25f;
    Mouse(SDL_MOUSEBUTTONDOWN, centre);
    Frames(2);
    Mouse(SDL_MOUSEBUTTONUP, centre);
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
        game::PlayerPrefsController::cardEffectArray.push_back(effect);
        game::PlayerPrefsController::cardGradeArray.push_back(grade);
    }
}

}  // namespace cardstest

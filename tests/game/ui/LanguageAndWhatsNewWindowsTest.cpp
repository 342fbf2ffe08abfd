/*
 * Exercises the language selection window and the changelog window on a live window stack. The
 * language tests follow a choice from the pressed row to the controller, the translation table and
 * the stored preference, then compare closing with and without a change: only a change reloads the
 * scene. The changelog test checks how lines share out the height of their container. Both windows
 * need a Step after creation before their layer is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowStackFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Translations.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerPrefsController.h"
#include "game/ui/ChangelogData.h"
#include "game/ui/TranslationsController.h"
#include "game/ui/UISelectLanguage.h"
#include "game/ui/UIWhatsNewWindow.h"

namespace {

using game::TranslationsController;
using game::UISelectLanguage;
using game::UIWhatsNewWindow;

class LanguageWindow : public uitest::WindowStackTest {
  protected:
    void SetUp() override {
        WindowStackTest::SetUp();
        translations = engine::GameObject::Create("Translations")->AddComponent<TranslationsController>();
        auto& s = UISelectLanguage::services;
        s.sendUniqueAnalytic = [this](const std::string& name, float) { events.push_back(name); };
        s.hideBanner = [this] { ++bannersHidden; };
        s.playClickDefault = [this] { ++clicks; };
    }
    // The Step lets the new window start before the caller looks at its rows. Returns null when no
    // instance could be made or it lacks the component.
    UISelectLanguage* Open() {
        engine::GameObject* w = TranslationsController::CreateLanguageSelectionInstance();
        Step();
        return w ? w->GetComponent<UISelectLanguage>() : nullptr;
    }
    // Reads the preference itself, so a test can tell a saved language from one held only in
    // memory.
    static std::string Stored() {
        return engine::PlayerPrefs::GetString(TranslationsController::SELECTED_LANGUAGE);
    }

    TranslationsController* translations = nullptr;
    std::vector<std::string> events;
    int bannersHidden = 0, clicks = 0;
};

TEST_F(LanguageWindow, ListsTheLanguagesFromTheTopWithTheCurrentOneMarked) {
    UISelectLanguage* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(layers().currentLayer(), window->layer);
    EXPECT_TRUE(baseScreen()->activeSelf());
    ASSERT_EQ(window->flagEntries.size(), 2u);
    // One row takes its own height plus the padding. Row 0 therefore sits at -offset and row 1 at
    // -(h + offset), with negative y running down from the top, and the content is two such rows
    // plus heightPadding.
    const float h = window->flagEntries[0].rectTransform->size().y + window->padding;
    EXPECT_FLOAT_EQ(window->scrollContent->size().y, window->heightPadding + 2 * h);
    const std::vector<std::string> labels = {"简体中文", "English"};
    for (size_t i = 0; i < 2; ++i) {
        const auto& entry = window->flagEntries[i];
        EXPECT_EQ(entry.text->text(), labels[i]);
        EXPECT_EQ(entry.text->font(), entry.language->languageWindowFont);
        EXPECT_FLOAT_EQ(entry.rectTransform->anchoredPosition().y, -(h * i + window->offset));
    }
    ASSERT_TRUE(window->selector);
    EXPECT_EQ(window->selector->transform().parent(), &window->flagEntries[0].entryObject->transform());
    // The mark becomes the first child of the current row and is not appended after the row's
    // other children.
    EXPECT_EQ(window->selector->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(window->flagEntries[0].text->color(), window->selectedTextColor);
    EXPECT_EQ(window->flagEntries[1].text->color(), window->normalTextColor);
    EXPECT_EQ(events, (std::vector<std::string>{"TutorialStep_1"}));
}

TEST_F(LanguageWindow, ChoosingALanguageStoresItAtOnceAndMovesTheMark) {
    UISelectLanguage* window = Open();
    const std::string title = window->gameObject().GetComponentInChildren<engine::Text>()->text();
    // Row 1 is English. The choice must reach the controller, the translations and the preference
    // on the press itself, without waiting for the window to close.
    window->flagEntries[1].entryObject->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(translations->currentLanguageKey(), "en");
    EXPECT_EQ(engine::Translations::CurrentLanguage(), "en");
    EXPECT_EQ(Stored(), "en");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(window->selector->transform().parent(), &window->flagEntries[1].entryObject->transform());
    EXPECT_EQ(window->flagEntries[1].text->color(), window->selectedTextColor);
    EXPECT_EQ(window->flagEntries[0].text->color(), window->normalTextColor);
    // Texts already shown stay until the scene is built again.
    EXPECT_EQ(window->gameObject().GetComponentInChildren<engine::Text>()->text(), title);
}

TEST_F(LanguageWindow, ClosingWithoutAChangeClosesTheWindowAndReloadsNothing) {
    UISelectLanguage* window = Open();
    engine::Ref<engine::GameObject> object(&window->gameObject());
    // The count is taken after the window has opened, so any difference later comes from closing
    // it.
    const uint64_t loads = engine::Engine::Get().sceneLoadCount();
    PressBack();
    EXPECT_FALSE(object);
    EXPECT_TRUE(layers().onBaseLayer());
    EXPECT_EQ(engine::Engine::Get().sceneLoadCount(), loads);
    EXPECT_FALSE(UISelectLanguage::ChangedLanguage);
    EXPECT_EQ(bannersHidden, 0);
    // No row was pressed, yet the current language is already stored, so a preference exists even
    // for a player who never chooses one.
    EXPECT_EQ(Stored(), "zh-CN");
    EXPECT_EQ(events, (std::vector<std::string>{"TutorialStep_1", "TutorialStep_2"}));
}

TEST_F(LanguageWindow, ClosingAfterAChangeReloadsTheSceneInTheNewLanguage) {
    // With this step marked as done, the window sends neither of its two tutorial events, which is
    // why the event list is expected to stay empty below.
    game::PlayerPrefsController::tutorialSteps[26] = true;
    UISelectLanguage* window = Open();
    window->ButtonPressLanguage("en");
    const uint64_t loads = engine::Engine::Get().sceneLoadCount();
    window->closeButton->Press();
    // A second press before the next frame must not ask for another reload or hide the banner
    // twice, hence exactly one more load and one hidden banner. The window belongs to the old
    // scene, so its pointer is not used after the Step.
    window->closeButton->Press();
    Step();
    EXPECT_EQ(engine::Engine::Get().sceneLoadCount(), loads + 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, SceneName);
    EXPECT_TRUE(UISelectLanguage::ChangedLanguage);
    EXPECT_EQ(bannersHidden, 1);
    EXPECT_TRUE(events.empty());
    // The controller survives the reload; the rebuilt scene has a fresh stack.
    EXPECT_TRUE(engine::Ref<TranslationsController>(translations));
    EXPECT_EQ(Stored(), "en");
    EXPECT_TRUE(layers().onBaseLayer());
}

class WhatsNewWindow : public uitest::WindowStackTest {};

TEST_F(WhatsNewWindow, ChangelogLinesFillTheContainerFromTheTopInEqualHeights) {
    engine::Translations::SetLanguage("en");
    engine::GameObject* object = engine::InstantiatePath(UIWhatsNewWindow::WHATS_NEW_PATH);
    ASSERT_NE(object, nullptr);
    auto* window = object->GetComponent<UIWhatsNewWindow>();
    // The container gets its size before SetChangelog because the line height is derived from it:
    // 400 shared by four keys gives 100 each, at y 0, -100, -200 and -300.
    window->container->Place({0.5f, 0.5f}, {0, 0}, {400, 400});
    game::ChangelogData changelog;
    changelog.whatsNewKeys = {"NORMAL/ok", "NORMAL/close", "NORMAL/cancel", "NORMAL/language"};
    window->SetChangelog(changelog);
    Step();
    EXPECT_EQ(layers().currentLayer(), window->layer);

    std::vector<engine::Text*> lines;
    for (engine::Text* t : window->container->gameObject().GetComponentsInChildren<engine::Text>())
        lines.push_back(t);
    ASSERT_EQ(lines.size(), 4u);
    const std::vector<std::string> texts = {"OK", "Close", "Cancel", "Language"};
    for (size_t i = 0; i < 4; ++i) {
        engine::RectTransform& r = lines[i]->rectTransform();
        EXPECT_FLOAT_EQ(r.anchoredPosition().y, -100.0f * i);
        EXPECT_EQ(r.size(), (engine::Vector2{400, 100}));
        EXPECT_EQ(lines[i]->text(), texts[i]);
    }
    // The running position ends one line height below the last line's top, at 4 times -100, which
    // is the bottom of the container.
    EXPECT_FLOAT_EQ(window->lastPositionY, -400);

    window->CloseWindow();
    Step();
    // Looking up the canvas by name shows that the whole instantiated object is gone and not just
    // its layer.
    EXPECT_EQ(engine::GameObject::Find("CanvasWhatsNew"), nullptr);
    EXPECT_TRUE(layers().onBaseLayer());
}

}  // namespace

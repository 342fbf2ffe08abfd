/*
 * Lists the languages as buttons, applies a chosen one at once and, on closing, saves the choice
 * and reloads the scene if it differs from the language at opening. RegisterTemplates ties the
 * window and the selector to their paths, and BuildWindow assembles the tree and fills the fields
 * that Awake reads. Awake records initialLanguage, builds flagEntries and marks the current one;
 * Start opens the layer. A press goes to TranslationsController and then to UpdateFlags, while
 * ButtonPressClose compares the current code with initialLanguage.
 */
#include "game/ui/UISelectLanguage.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/TranslationsController.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

// The tutorial step whose completion ends the window's tutorial reports.
constexpr int kLanguageTutorialStep = 26;

// BuildEntries reads the height back from the first entry, so the spacing of the list follows a
// change here.
constexpr engine::Vector2 kEntrySize{420, 64};
constexpr engine::Color kSelector = engine::Color::FromBytes(226, 180, 72);

// BuildEntries looks for the Button on this root and for a Text in its tree, so a new layout has
// to keep both. The label takes no raycasts, which leaves pointer hits to the background.
void BuildEntry(engine::GameObject& root) {
    engine::RectTransform::Of(root).Place({0.5f, 1}, {0, 0}, kEntrySize);
    auto* background = root.AddComponent<engine::Image>();
    background->SetColor(UIWindowKit::kButton);
    auto* button = root.AddComponent<engine::Button>();
    button->SetTargetGraphic(background);
    engine::Text& label = engine::UiFactory::CreateText(root, "Text", "", 28, UIWindowKit::kButtonLabel);
    label.rectTransform().Stretch();
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    label.SetBold(true);
    label.SetRaycastTarget(false);
}

// Stretched over whichever entry UpdateFlags makes its parent, with a margin of 5 on each side. It
// takes no raycasts, so the marked entry can still be pressed.
void BuildSelector(engine::GameObject& root) {
    engine::RectTransform::Of(root).Stretch({5, 5}, {5, 5});
    auto* marker = root.AddComponent<engine::Image>();
    marker->SetColor(kSelector);
    marker->SetRaycastTarget(false);
}

void BuildWindow(engine::GameObject& root) {
    UIWindowKit::WindowCanvas(root);
    engine::RectTransform& panel = UIWindowKit::Panel(root, {540, 520});
    UIWindowKit::Title(panel.gameObject(), "NORMAL/language");
    engine::ScrollRect& scroll = engine::UiFactory::CreateScrollView(panel.gameObject(), "ScrollView");
    engine::RectTransform::Of(scroll.gameObject()).Stretch({30, 104}, {30, 80});
    if (auto* image = scroll.GetComponent<engine::Image>()) image->SetColor(engine::Color(0, 0, 0, 0.06f));
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    engine::Button& close = UIWindowKit::LabelledButton(panel.gameObject(), "ButtonClose", "NORMAL/close",
                                                        {0.5f, 0}, {0, 26}, {200, 58});

    // Wakes after the tree is built, with the fields below set.
    auto* window = root.AddComponent<UISelectLanguage>();
    window->closeButton = &close;
    close.onClick.AddListener(engine::Callback<>::Bind(window, &UISelectLanguage::ButtonPressClose));
    window->selectedTextColor = UIWindowKit::kInk;
    window->normalTextColor = UIWindowKit::kButtonLabel;
    window->padding = 12;
    window->offset = 12;
    window->heightPadding = 12;
    window->scrollRect = &scroll;
    window->scrollContent = scroll.content();
    window->entryTemplate =
        std::make_shared<engine::Template>(engine::Template{"UI/LanguageEntry", "LanguageEntry", BuildEntry});
}

}  // namespace

// Drops the wired callbacks too, so the services have to be wired again afterwards.
void UISelectLanguage::ResetStatics() {
    ChangedLanguage = false;
    services = Services();
}

void UISelectLanguage::RegisterTemplates() {
    engine::Resources::RegisterTemplate(LANGUAGE_WINDOW_PATH, BuildWindow);
    engine::Resources::RegisterTemplate(SELECTOR_PATH, BuildSelector);
}

void UISelectLanguage::Awake() {
    translationsController = ZandoltInjector::the().InjectInstance<TranslationsController>();
    if (!translationsController) {
        engine::Log::Error("UISelectLanguage: no TranslationsController; the window lists no languages");
    } else {
        // Read before BuildEntries, which scrolls to this language, and kept unchanged so that
        // closing can tell whether a reload is needed.
        initialLanguage = translationsController->currentLanguageKey();
        BuildEntries();
        UpdateFlags();
    }
    SendTutorialStep("TutorialStep_1");
}

void UISelectLanguage::Start() {
    OpenLayer(false);
}

void UISelectLanguage::OnBackKey() {
    ButtonPressClose();
}

// Makes one button per language and then places them in a second pass, because the spacing needs
// the height of a finished entry. A null language or a failed instantiation is skipped.
void UISelectLanguage::BuildEntries() {
    if (!scrollContent || !entryTemplate) return;
    const std::vector<std::shared_ptr<GameLanguage>>& languages = translationsController->languages;
    engine::Ref<UISelectLanguage> self(this);
    // Runs parallel to flagEntries and holds each entry's position in the language list, since the
    // two differ once a language has been skipped.
    std::vector<size_t> indices;
    for (size_t i = 0; i < languages.size(); ++i) {
        const std::shared_ptr<GameLanguage>& language = languages[i];
        if (!language) continue;
        engine::GameObject* entry = engine::Instantiate(entryTemplate, &scrollContent->transform());
        if (!entry) continue;
        engine::Text* text = entry->GetComponentInChildren<engine::Text>();
        if (text) {
            text->SetText(language->flagLabel);
            text->SetFont(language->languageWindowFont);
        }
        if (auto* button = entry->GetComponent<engine::Button>()) {
            // The listener keeps its own copy of the key and does not depend on the loop's
            // reference.
            const std::string key = language->languageKey;
            button->onClick.AddListener([self, key] { self->ButtonPressLanguage(key); }, this);
        }
        flagEntries.push_back({entry, &engine::RectTransform::Of(*entry), text, language});
        indices.push_back(i);
    }
    if (flagEntries.empty()) return;

    // Entries stand one below the other from the top of the content, which is as tall as they are.
    const float h = flagEntries.front().rectTransform->size().y + padding;
    // Counts all languages, skipped ones included, to match the positions below. With entries 64
    // high, padding 12 and heightPadding 12, h is 76 and five languages give 12 + 5 * 76 = 392.
    const float contentHeight = heightPadding + h * static_cast<float>(languages.size());
    scrollContent->SetSizeDelta({scrollContent->sizeDelta().x, contentHeight});
    for (size_t e = 0; e < flagEntries.size(); ++e) {
        // Uses the language's index, so a skipped language leaves its place empty. Index 2 with
        // offset 12 gives 2 * 76 + 12 = 164.
        const float y = h * static_cast<float>(indices[e]) + offset;
        flagEntries[e].rectTransform->SetAnchoredPosition({0, -y});
        // Scrolls towards the language in use, where 1 is the top of the list and 0 the bottom. In
        // the example above, 1 - 164 / 392 is about 0.58.
        if (flagEntries[e].language->languageKey == initialLanguage && scrollRect && contentHeight > 0)
            scrollRect->SetVerticalNormalizedPosition(std::clamp(1.0f - y / contentHeight, 0.0f, 1.0f));
    }
}

void UISelectLanguage::UpdateFlags() {
    // One selector serves the whole list: it is made on the first call and afterwards only moved
    // from entry to entry.
    if (!selector) selector = engine::InstantiatePath(SELECTOR_PATH);
    const std::string current = translationsController ? translationsController->currentLanguageKey() : "";
    for (const FlagEntry& entry : flagEntries) {
        const bool isCurrent = entry.language && entry.language->languageKey == current;
        if (entry.text) entry.text->SetColor(isCurrent ? selectedTextColor : normalTextColor);
        if (isCurrent && selector && entry.entryObject) {
            // If no entry has the current code, this is not reached and the selector stays where
            // it was.
            selector->transform().SetParent(&entry.entryObject->transform(), false);
            selector->transform().SetAsFirstSibling();
        }
    }
}

// Leaves the window open, so several languages can be tried in turn; the preference is written and
// the scene reloaded only in ButtonPressClose.
void UISelectLanguage::ButtonPressLanguage(const std::string& languageKey) {
    if (!translationsController) return;
    translationsController->ChangeLanguageByKey(languageKey);
    if (services.playClickDefault) services.playClickDefault();
    UpdateFlags();
}

void UISelectLanguage::ButtonPressClose() {
    // Once a reload has been asked for, the window is not closed through the stack, so closed()
    // alone would let a second press ask for another one.
    if (reloading_ || closed()) return;
    if (services.playClickDefault) services.playClickDefault();
    const std::string current = translationsController ? translationsController->currentLanguageKey() : "";
    // Written before CheckpointSave and before any reload, and also when the language did not
    // change.
    if (!current.empty()) engine::PlayerPrefs::SetString(TranslationsController::SELECTED_LANGUAGE, current);
    PlayerPrefsController::CheckpointSave();
    // Compares the end state and not the presses: going from one language to another and back
    // closes the window without a reload.
    if (current == initialLanguage) {
        CloseOwnLayer(true);
    } else {
        reloading_ = true;
        if (services.hideBanner) services.hideBanner();
        ChangedLanguage = true;
        // The pause window that opened this one froze the game, and nothing in the reloaded scene
        // would unfreeze it: the camp would come back stopped, its buttons never enabled.
        engine::Time::SetTimeScale(ConfigPrefsController::speedNormal);
        engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
    }
    SendTutorialStep("TutorialStep_2");
}

void UISelectLanguage::SendTutorialStep(const char* event) const {
    // Once that step is marked complete, opening and closing the window no longer send these
    // events.
    if (PlayerPrefsController::tutorialSteps[kLanguageTutorialStep]) return;
    if (services.sendUniqueAnalytic) services.sendUniqueAnalytic(event, 1.0f);
}

}  // namespace game

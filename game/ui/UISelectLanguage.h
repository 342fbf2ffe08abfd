#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "game/ui/GameLanguage.h"
#include "game/ui/UILayerWindow.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace game {
class TranslationsController;

// The language window: one entry per language, the current one marked. Choosing an entry stores the
// language at once; closing after a change reloads the scene so that every text is built again.
class UISelectLanguage : public UILayerWindow {
  public:
    static constexpr const char* LANGUAGE_WINDOW_PATH = "Windows/CanvasLanguage";
    static constexpr const char* SELECTOR_PATH = "UI/WindowTechs/SelectorLanguage";

    // Set when the window reloads the scene for a new language; the main scene's creation clears it.
    static inline bool ChangedLanguage = false;

    // What the window reports to services that live elsewhere; each is a no-op until wired.
    struct Services {
        // A once-only analytics event with a value.
        std::function<void(const std::string& name, float value)> sendUniqueAnalytic;
        std::function<void()> hideBanner;
        // The interface sound player's default click; unset while there is no sound player.
        std::function<void()> playClickDefault;
    };
    static inline Services services;
    static void ResetStatics();

    struct FlagEntry {
        engine::Ref<engine::GameObject> entryObject;
        engine::Ref<engine::RectTransform> rectTransform;
        engine::Ref<engine::Text> text;
        std::shared_ptr<GameLanguage> language;
    };

    engine::Ref<engine::Button> closeButton;
    engine::Color selectedTextColor = engine::Color::white();
    engine::Color normalTextColor = engine::Color::white();
    std::vector<FlagEntry> flagEntries;
    float padding = 0.0f;
    float offset = 0.0f;
    float heightPadding = 0.0f;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> scrollContent;
    engine::TemplateRef entryTemplate;
    engine::Ref<engine::GameObject> selector;
    // The language code when the window opened.
    std::string initialLanguage;
    engine::Ref<TranslationsController> translationsController;

    static void RegisterTemplates();

    void Awake() override;
    void Start() override;
    void OnBackKey() override;

    void ButtonPressLanguage(const std::string& languageKey);
    void ButtonPressClose();
    // Marks the entry of the current language.
    void UpdateFlags();

  private:
    void BuildEntries();
    void SendTutorialStep(const char* event) const;
    bool reloading_ = false;
};
}  // namespace game

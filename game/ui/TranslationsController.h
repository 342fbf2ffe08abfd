#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/ui/GameLanguage.h"

namespace game {
// Owns the language choice: picks the stored language (Chinese when none is stored, whatever the
// phone's language), makes it the translation tables' current language and stores it under
// "selectedLanguage". Lives for the rest of the process once created; registered in ZandoltInjector
// together with the current GameLanguage.
class TranslationsController : public engine::Behaviour {
  public:
    static inline const std::string SELECTED_LANGUAGE{"selectedLanguage"};
    // Every fallback goes to the entry of this phone language.
    static inline const std::string CHINESE_SYSTEM_LANGUAGE{"zh-CN"};
    // The font that translated labels take.
    static constexpr const char* INTERFACE_FONT = "Jellee-Roman";

    std::shared_ptr<GameLanguage> currentLanguage;
    // The languages offered on each platform; this game uses languagesAndroid.
    std::vector<std::shared_ptr<GameLanguage>> languagesAndroid;
    std::vector<std::shared_ptr<GameLanguage>> languagesIOS;
    std::vector<std::shared_ptr<GameLanguage>> languages;
    // The phone's language had no entry; the tutorial's analytics read it.
    bool systemLanguageNotFound = false;
    std::map<std::string, std::shared_ptr<GameLanguage>> languageKeyTable;
    std::map<std::string, std::shared_ptr<GameLanguage>> systemLanguageTable;

    // With the game's languages on both platforms.
    TranslationsController();
    // Simplified Chinese and English.
    static std::vector<std::shared_ptr<GameLanguage>> GameLanguages();
    // Names the interface font after the default font, which draws Chinese through its fallback.
    static void RegisterInterfaceFont();

    void Awake() override;

    void SetupLanguageTables();
    void AddLanguage(const std::shared_ptr<GameLanguage>& language);
    // The entry of the code; the Chinese entry for a code no entry has.
    std::shared_ptr<GameLanguage> GetLanguageFromKey(const std::string& languageKey) const;
    // The Chinese entry, whatever the phone's language; notes a phone language without an entry.
    std::shared_ptr<GameLanguage> GetLanguageFromSystem(const std::string& systemLanguage);
    // Makes the language of the code current, in the tables and in the locator, and stores the choice.
    void ChangeLanguageByKey(const std::string& languageKey);
    // The current language's code; empty when there is none.
    std::string currentLanguageKey() const;

    // Opens the language window.
    static engine::GameObject* CreateLanguageSelectionInstance();

  private:
    std::shared_ptr<GameLanguage> ChineseLanguage() const;
};
}  // namespace game

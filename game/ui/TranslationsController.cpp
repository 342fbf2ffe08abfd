/*
 * Settles on one language at start-up and publishes it to the translation tables, the injector and
 * the player's preferences. Awake fills the two lookup tables from the language list, picks an
 * entry by stored key or by phone language, and hands its key to ChangeLanguageByKey, which does
 * the publishing. The tables must be filled before any lookup, because the fallback to Chinese is
 * itself a table search.
 */
#include "game/ui/TranslationsController.h"

#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/text/Fonts.h"
#include "engine/text/Translations.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/UISelectLanguage.h"

namespace game {

TranslationsController::TranslationsController()
    : languagesAndroid(GameLanguages()), languagesIOS(GameLanguages()) {}

// Makes new entries on every call, so the Android and iOS lists share no objects. The order
// matters: the first entry stands in when no entry has the Chinese phone language.
std::vector<std::shared_ptr<GameLanguage>> TranslationsController::GameLanguages() {
    return {
        std::make_shared<GameLanguage>("简体中文", "zh-CN", CHINESE_SYSTEM_LANGUAGE,
                                       engine::Fonts::kFallback),
        std::make_shared<GameLanguage>("English", "en", "en", INTERFACE_FONT),
    };
}

void TranslationsController::RegisterInterfaceFont() {
    engine::Fonts::Alias(INTERFACE_FONT, engine::Fonts::kDefault);
}

void TranslationsController::Awake() {
    languages = languagesAndroid;
    SetupLanguageTables();
    std::shared_ptr<GameLanguage> language;
    // ChangeLanguageByKey stores a key, so the phone's language is looked at only while nothing is
    // stored yet.
    if (engine::PlayerPrefs::HasKey(SELECTED_LANGUAGE)) {
        language = GetLanguageFromKey(engine::PlayerPrefs::GetString(SELECTED_LANGUAGE));
    } else {
        language = GetLanguageFromSystem(engine::Device::SystemLanguage());
    }
    if (language) ChangeLanguageByKey(language->languageKey);
    ZandoltInjector::the().SetObject<TranslationsController>(engine::Ref<TranslationsController>(this));
    gameObject().DontDestroyOnLoad();
}

void TranslationsController::SetupLanguageTables() {
    languageKeyTable.clear();
    systemLanguageTable.clear();
    for (const auto& language : languages) AddLanguage(language);
}

void TranslationsController::AddLanguage(const std::shared_ptr<GameLanguage>& language) {
    if (!language) return;
    // A later entry with the same key or phone language replaces the earlier one in that table.
    languageKeyTable[language->languageKey] = language;
    systemLanguageTable[language->systemLanguage] = language;
}

std::shared_ptr<GameLanguage> TranslationsController::GetLanguageFromKey(
    const std::string& languageKey) const {
    auto it = languageKeyTable.find(languageKey);
    return it != languageKeyTable.end() ? it->second : ChineseLanguage();
}

std::shared_ptr<GameLanguage> TranslationsController::GetLanguageFromSystem(
    const std::string& systemLanguage) {
    // Only the flag depends on the phone: with the two languages above, "fr" sets it and "en" does
    // not, yet both get the Chinese entry.
    if (systemLanguage.empty() || systemLanguageTable.count(systemLanguage) == 0)
        systemLanguageNotFound = true;
    return ChineseLanguage();
}

void TranslationsController::ChangeLanguageByKey(const std::string& languageKey) {
    std::shared_ptr<GameLanguage> language = GetLanguageFromKey(languageKey);
    if (!language) {
        engine::Log::Error("TranslationsController: no languages to choose from; the language stays " +
                           engine::Translations::CurrentLanguage());
        return;
    }
    currentLanguage = language;
    engine::Translations::SetLanguage(language->languageKey);
    ZandoltInjector::the().SetObject<GameLanguage>(currentLanguage);
    // Stores the key of the entry found, not the one asked for, so an unknown key is replaced by
    // the fallback's key.
    engine::PlayerPrefs::SetString(SELECTED_LANGUAGE, language->languageKey);
    engine::PlayerPrefs::Save();
}

std::string TranslationsController::currentLanguageKey() const {
    return currentLanguage ? currentLanguage->languageKey : std::string();
}

engine::GameObject* TranslationsController::CreateLanguageSelectionInstance() {
    return engine::InstantiatePath(UISelectLanguage::LANGUAGE_WINDOW_PATH);
}

std::shared_ptr<GameLanguage> TranslationsController::ChineseLanguage() const {
    auto it = systemLanguageTable.find(CHINESE_SYSTEM_LANGUAGE);
    // Falls back in steps: the Chinese entry, then the first language with an error line, and null
    // only when the list offers nothing.
    if (it != systemLanguageTable.end()) return it->second;
    if (languages.empty()) return nullptr;
    engine::Log::Error("TranslationsController: no language stands for " + CHINESE_SYSTEM_LANGUAGE +
                       "; the first language, " + (languages.front() ? languages.front()->languageKey : "") +
                       ", stands in");
    return languages.front();
}

}  // namespace game

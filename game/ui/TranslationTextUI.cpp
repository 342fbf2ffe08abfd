/*
 * Fills a text label once, on Awake, from the translation tables and font name in force at that
 * moment; nothing here refills the label if the language changes later.
 */
#include "game/ui/TranslationTextUI.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/text/Translations.h"
#include "engine/ui/Text.h"
#include "game/ui/TranslationsController.h"

namespace game {

void TranslationTextUI::Awake() {
    label_ = GetComponent<engine::Text>();
    if (!label_) {
        engine::Log::Warning("TranslationTextUI: \"" + gameObject().name() + "\" has no text label");
        return;
    }
    if (translateText) label_->SetText(textPrevious + engine::Translations::Get(textLabel) + textPost);
    if (translateFont) label_->SetFont(TranslationsController::INTERFACE_FONT);
}

}  // namespace game

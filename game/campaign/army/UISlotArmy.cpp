/*
 * Shows or clears one slot of the army window; the picture itself is the slot's state, since
 * showsUnit looks at nothing else.
 */
#include "game/campaign/army/UISlotArmy.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void UISlotArmy::Awake() {
    RemoveUnit();
}

void UISlotArmy::AddUnit(std::shared_ptr<engine::Texture> picture, const std::string& price) {
    if (engine::Image* image = imageSoldier.get()) {
        image->SetSprite(std::move(picture));
        // Undoes the transparent colour left by RemoveUnit, without which the new picture would
        // stay invisible.
        image->SetColor({1, 1, 1, 1});
    }
    if (engine::Text* text = textCostSoldier.get()) text->SetText(price);
    if (engine::GameObject* badge = buttonRemove.get()) badge->SetActive(true);
}

void UISlotArmy::RemoveUnit() {
    if (engine::Image* image = imageSoldier.get()) {
        // Dropping the sprite is what makes showsUnit false; the transparent colour keeps the
        // image without a sprite from showing as a plain rectangle.
        image->SetSprite(nullptr);
        image->SetColor({0, 0, 0, 0});
    }
    if (engine::Text* text = textCostSoldier.get()) text->SetText("");
    if (engine::GameObject* badge = buttonRemove.get()) badge->SetActive(false);
}

bool UISlotArmy::showsUnit() const {
    const engine::Image* image = imageSoldier.get();
    return image && image->sprite() != nullptr;
}

}  // namespace game

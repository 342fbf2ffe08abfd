/*
 * Registers a resource template for each of the general's models, so that an instance comes with
 * its component already pointing at the figure's animator, transform and renderer.
 */
#include "game/battle/WallGeneral.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/battle/UnitFigures.h"

namespace game {

void WallGeneral::RegisterTemplates() {
    // The model number is captured by value, because the builder can run after the loop has ended.
    for (int model = 0; model < kModels; ++model)
        engine::Resources::RegisterTemplate(GENERAL_PATH + std::to_string(model), [model](engine::GameObject& root) {
            auto* general = root.AddComponent<WallGeneral>();
            engine::GameObject& sprite = DressGeneralFigure(root, model);
            general->myAnimationController = sprite.GetComponent<engine::Animator>();
            general->mySpriteTransform = &sprite.transform();
            general->mySpriteRenderer = sprite.GetComponent<engine::SpriteRenderer>();
        });
}

}  // namespace game

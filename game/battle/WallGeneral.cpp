#include "game/battle/WallGeneral.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/battle/MainController.h"
#include "game/battle/UnitFigures.h"

namespace game {

void WallGeneral::Start() {
    if (!mySpriteTransform) return;
    // He faces the camera from whichever wall he stands on.
    switch (MainController::worldScreen) {
        case WorldScreen::Upgrade: mySpriteTransform->SetLocalEulerAngles({0, 340, 0}); break;
        case WorldScreen::Defend: mySpriteTransform->SetLocalEulerAngles({0, 20, 0}); break;
        case WorldScreen::Attack:
            mySpriteTransform->SetLocalEulerAngles({0, 200, 0});
            if (mySpriteRenderer) mySpriteRenderer->sortingOrder = 3;
            break;
        default: break;
    }
}

void WallGeneral::GiveOrder() {
    if (myAnimationController) myAnimationController->SetTrigger("Order");
}

void WallGeneral::RegisterTemplates() {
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

/*
 * Passes the back key on to the injected display's pause check; without a display the key does
 * nothing.
 */
#include "game/battle/UIControllerBackKey.h"

#include "game/battle/UIController.h"
#include "game/framework/ZandoltInjector.h"

namespace game {

void UIControllerBackKey::OnBackKey() {
    if (auto ui = ZandoltInjector::the().InjectInstance<UIController>()) ui->CheckPauseBehaviour();
}

}  // namespace game

/*
 * Gathers the registration of the window classes and the loading animation into one call, with the
 * interface font registered first, ahead of the templates whose labels use it.
 */
#include "game/ui/UIWindowTemplates.h"

#include "game/ui/LoadingInvasionAnimation.h"
#include "game/ui/TranslationsController.h"
#include "game/ui/UIGenericDialog.h"
#include "game/ui/UIInteractableDialog.h"
#include "game/ui/UISelectLanguage.h"
#include "game/ui/UIWindowCloud.h"
#include "game/ui/UIWhatsNewWindow.h"

namespace game {

void RegisterUIWindowTemplates() {
    TranslationsController::RegisterInterfaceFont();
    UIGenericDialog::RegisterTemplates();
    UIInteractableDialog::RegisterTemplates();
    UISelectLanguage::RegisterTemplates();
    UIWhatsNewWindow::RegisterTemplates();
    UIWindowCloud::RegisterTemplates();
    LoadingInvasionAnimation::RegisterTemplates();
}

}  // namespace game

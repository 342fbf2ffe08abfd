/*
 * Ties the publisher's age dialog to this object's life; without a bridge instance neither call is
 * made.
 */
#include "game/publisher/ShowAgeDialog.h"

#include "game/publisher/VyrelCallSDK.h"

namespace game {

void ShowAgeDialog::Start() {
    if (engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance()) sdk->ShowAgeDialog();
}

void ShowAgeDialog::OnDestroy() {
    if (engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance()) sdk->HideAgeDialog();
}

}  // namespace game

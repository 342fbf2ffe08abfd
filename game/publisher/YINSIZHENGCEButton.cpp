/*
 * Wraps a button in a holder that copies its layout, then turns that holder on enabling if the
 * static UIWindowAttack::isRotate is set; destruction clears the flag, while disabling leaves it
 * for the next enabling.
 */
#include "game/publisher/YINSIZHENGCEButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/campaign/army/UIWindowAttack.h"

namespace game {

YINSIZHENGCEButton& YINSIZHENGCEButton::Mount(engine::Button& button) {
    engine::RectTransform& own = engine::RectTransform::Of(button.gameObject());
    engine::Transform* parent = button.transform().parent();
    // Without a parent no holder is made, so OnEnable turns the button itself.
    if (!parent) return *button.gameObject().AddComponent<YINSIZHENGCEButton>();
    engine::RectTransform& holder =
        engine::UiFactory::CreateRect(parent->gameObject(), button.gameObject().name() + "Holder");
    holder.SetAnchors(own.anchorMin(), own.anchorMax());
    holder.SetPivot(own.pivot());
    holder.SetSizeDelta(own.sizeDelta());
    holder.SetAnchoredPosition(own.anchoredPosition());
    // Read while the button is still among its siblings, so the holder takes over its place in
    // their order.
    holder.transform().SetSiblingIndex(button.transform().GetSiblingIndex());
    button.transform().SetParent(&holder.transform(), false);
    own.Stretch();
    // Added last, so the button is already a child when OnEnable walks the children.
    return *holder.gameObject().AddComponent<YINSIZHENGCEButton>();
}

void YINSIZHENGCEButton::OnEnable() {
    if (!UIWindowAttack::isRotate) return;
    // Set, not added: a second enabling in the same invasion must not turn it back.
    engine::Vector3 euler = transform().localEulerAngles();
    euler.y = 180.0f;
    transform().SetLocalEulerAngles(euler);
    // Direct children only: 180 + 180 = 360 degrees about y, and deeper objects follow.
    for (engine::Transform* child : transform().children()) {
        engine::Vector3 back = child->localEulerAngles();
        back.y = 180.0f;
        child->SetLocalEulerAngles(back);
    }
}

void YINSIZHENGCEButton::OnDestroy() {
    UIWindowAttack::isRotate = false;
}

}  // namespace game

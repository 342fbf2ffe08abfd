/*
 * Builds the dragged picture, a translucent frame with the unit's image on top, and registers the
 * builder under PATH; SetData then puts in the picture of the unit being dragged.
 */
#include "game/campaign/army/UIUnitCardMove.h"

#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/UIWindowKit.h"

namespace game {

void UIUnitCardMove::SetData(std::shared_ptr<engine::Texture> picture) {
    if (engine::Image* image = imageUnit.get()) image->SetSprite(std::move(picture));
}

namespace {

void BuildCardMove(engine::GameObject& root) {
    engine::RectTransform::Of(root).SetSizeDelta({96, 96});
    // The picture must not catch the drop's ray: the slot under it has to.
    engine::Image& frame = engine::UiFactory::CreateImage(root, "Frame", UIWindowKit::kFrame.WithAlpha(0.6f));
    frame.rectTransform().Stretch();
    frame.SetRaycastTarget(false);
    engine::Image& picture = engine::UiFactory::CreateImage(root, "ImageUnit");
    // The margin of 6 on each side leaves 96 - 12 = 84 units for the picture and lets the frame
    // show around it.
    picture.rectTransform().Stretch({6, 6}, {6, 6});
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    // The component is attached here so that SetData has its image as soon as the template is
    // built.
    root.AddComponent<UIUnitCardMove>()->imageUnit = &picture;
}

}  // namespace

void UIUnitCardMove::RegisterTemplates() {
    engine::Resources::RegisterTemplate(PATH, BuildCardMove);
}

}  // namespace game

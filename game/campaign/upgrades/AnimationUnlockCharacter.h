#pragma once
// The portrait and name of a character just bought in the store, "Canvas/Character/CanvasUnlockHero"
// or "Canvas/Character/CanvasUnlockMercenary"; it closes itself after a few seconds of real time.
#include "engine/core/Component.h"
#include "game/data/CardUnlock.h"
#include "game/ui/UILayerWindow.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class AnimationUnlockCharacter : public UILayerWindow {
  public:
    static constexpr const char* HERO_PATH = "Canvas/Character/CanvasUnlockHero";
    static constexpr const char* MERCENARY_PATH = "Canvas/Character/CanvasUnlockMercenary";

    // Set in the template.
    CardUnlock unlockType = CardUnlock::Hero;
    engine::Ref<engine::Image> imagePortrait;
    engine::Ref<engine::Text> textName;
    // Seconds of real time the animation stays.
    float timeToDestroy = 3.0f;
    int characterIndex = 0;

    static void RegisterTemplates();

    void Initialize(int characterIndex);
    // Closes the animation's own layer: a window opened while it showed stays open.
    void CloseLayer();
};

}  // namespace game

/*
 * Steps through the sprites in an endless coroutine, started once by Start if there is an image
 * and at least one sprite.
 */
#include "game/publisher/UITeXiao.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void UITeXiao::Start() {
    image = GetComponent<engine::Image>();
    // An empty list would make Play loop without ever waiting.
    if (!image || sprites.empty()) return;
    StartCoroutine(Play());
}

engine::Routine UITeXiao::Play() {
    while (true) {
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            frame_ = static_cast<int>(i);
            if (image) image->SetSprite(sprites[i]);
            co_await engine::WaitForSecondsRealtime(timer);
        }
    }
}

}  // namespace game

#pragma once

#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "game/ui/UILayerWindow.h"

namespace engine {
class RectTransform;
}

namespace game {
class ChangelogData;

// The what's-new window: the translated lines of a version's changelog, filling the line container
// from the top in equal heights.
class UIWhatsNewWindow : public UILayerWindow {
  public:
    static constexpr const char* WHATS_NEW_PATH = "Windows/CanvasWhatsNew";

    engine::Ref<engine::RectTransform> container;
    engine::TemplateRef lineTemplate;
    // Where the next line goes, from the container's top.
    float lastPositionY = 0.0f;

    static void RegisterTemplates();

    void Start() override;
    void SetChangelog(const ChangelogData& changelog);
    // The close button: closes and destroys the window.
    void CloseWindow();
};
}  // namespace game

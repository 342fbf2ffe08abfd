#pragma once
#if CASTRA_DEV_TOOLS
// The desktop SDK's controls in an interactive run: a small panel in the corner that lists its keys
// and what the SDK will answer. The keys keep clear of the bridge's own developer keys (X, L, K, P,
// B, M, S): F1 to F3 choose how videos end, F4 makes videos available or not, F5 closes the banner
// as the player would, F6 hides the panel.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Text;
}

namespace game {

class DesktopVyrPluginControls : public engine::Behaviour {
  public:
    static inline engine::Ref<DesktopVyrPluginControls> _Instance;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> lines;

    // The panel's text for the current settings, in the current language.
    static std::string Describe();
    // The panel, once; it survives scene changes.
    static void Ensure();

    void Update() override;
    void Refresh();

    static void ResetStatics();
};

}  // namespace game
#endif

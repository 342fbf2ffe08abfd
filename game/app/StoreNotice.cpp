#include "game/app/StoreNotice.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "game/scenes/InitScene.h"
#include "game/scenes/LogoScene.h"
#include "game/ui/UIGenericDialog.h"

namespace game {
namespace {

bool pending = false;    // the player has not been told of the current problem yet
bool scheduled = false;  // a look at the next frame is asked for
int sceneListener = -1;

void ShowIfDue() {
    scheduled = false;
    if (!pending) return;
    // The first two scenes go by within a moment: a dialog there would vanish unseen.
    const std::string scene = engine::SceneManager::GetActiveScene().name;
    if (scene.empty() || scene == kInitSceneName || scene == kLogoSceneName) return;
    if (!UIGenericDialog::CreateGenericDialogCloseable(StoreNotice::STORE_ERROR_TERM, 620, 280, false)) {
        engine::Log::Error("The dialog that says the progress cannot be saved cannot be shown");
        return;
    }
    pending = false;
}

// The store's listener runs inside a save, which may come at any point of a frame or at quit: the
// dialog is made at the start of the next frame, when there is one.
void OnCannotLoadOrSave() {
    pending = true;
    if (scheduled) return;
    scheduled = true;
    engine::Engine::Get().Schedule(0.0f, true, ShowIfDue);
}

}  // namespace

void StoreNotice::Install() {
    engine::PlayerPrefs::SetCannotLoadOrSaveListener(OnCannotLoadOrSave);
    if (sceneListener < 0)
        sceneListener =
            engine::SceneManager::AddSceneLoadedListener([](const engine::Scene&) { ShowIfDue(); });
    if (engine::PlayerPrefs::CannotLoadOrSave()) pending = true;
}

void StoreNotice::ResetStatics() {
    if (sceneListener >= 0) engine::SceneManager::RemoveSceneLoadedListener(sceneListener);
    engine::PlayerPrefs::SetCannotLoadOrSaveListener(nullptr);
    pending = false;
    scheduled = false;
    sceneListener = -1;
}

}  // namespace game

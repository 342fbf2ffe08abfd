#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "game/ui/UILayerWindow.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {
class ZandoltEngine;
class ZandoltEngineFirebase;

// The cloud-save windows: the main window with its load, save and reset buttons, the prompts and
// confirmations it opens, and the result windows. A confirmation hands the work to the engine
// object's cloud facade, shows a bar, and watches the cloud status each frame until a result can
// be shown.
class UIWindowCloud : public UILayerWindow {
  public:
    static constexpr const char* WINDOW_PATH = "Windows/CanvasCloudSave";
    static constexpr const char* PROMPT_LOAD_PATH = "Windows/CanvasCloudSave_PromptLoad";
    static constexpr const char* PROMPT_SAVE_PATH = "Windows/CanvasCloudSave_PromptSave";
    static constexpr const char* PROMPT_RESET_PATH = "Windows/CanvasCloudSave_PromptReset";
    static constexpr const char* CONFIRM_RESET_PATH = "Windows/CanvasCloudSave_ConfirmReset";
    static constexpr const char* BAR_LOADING_PATH = "Windows/CanvasCloudSave_BarLoading";
    static constexpr const char* BAR_SAVING_PATH = "Windows/CanvasCloudSave_BarSaving";
    static constexpr const char* RESULT_ERROR_PATH = "Windows/CanvasCloudSave_ResultError";
    static constexpr const char* RESULT_ERROR_EXIST_PATH = "Windows/CanvasCloudSave_ResultErrorExist";
    static constexpr const char* RESULT_LOAD_OK_PATH = "Windows/CanvasCloudSave_ResultLoadOK";
    static constexpr const char* RESULT_SAVE_OK_PATH = "Windows/CanvasCloudSave_ResultSaveOK";
    static constexpr const char* RESULT_RESET_PATH = "Windows/CanvasCloudSave_ResultReset";
    static constexpr const char* RESET_EVENT = "gamedataReset";

    // Looked up at creation.
    engine::Ref<ZandoltEngine> zandoltEngine;
    engine::Ref<ZandoltEngineFirebase> zandoltEngineFirebase;
    // The window that opened this prompt or confirmation; empty for the main window.
    engine::Ref<UIWindowCloud> uiWindowParent;
    // The bar shown while the cloud component works.
    engine::Ref<engine::GameObject> loadingBarObject;
    // Which operation the window waits for.
    bool isLoading = false;
    bool isSaving = false;
    bool isReseting = false;
    // A result after a load or a reset: the game runs over a store that is no longer its own, so
    // the only way on is the restart, and the back key is refused.
    bool restartOnly = false;

    // Opens one of the cloud windows by its path; null (with an error line) when it cannot be made.
    static engine::Ref<UIWindowCloud> Open(const std::string& path);
    // Every cloud window and bar resource.
    static void RegisterTemplates();

    void ButtonPressLoadCloud();
    void ButtonPressSaveCloud();
    void ButtonPressReset();
    void ConfirmCloudLoad();
    void ConfirmCloudSave();
    void ConfirmReset();
    void ButtonPressClose();
    void ButtonPressCloseMainMenu();
    // Quits the application; the next start loads the restored or emptied progress.
    void ButtonPressRestartGame();

    void Awake() override;
    void Update() override;
    // Closes the window, except while it waits for the cloud (the bar stays until a result) and on a
    // result that offers only the restart.
    void OnBackKey() override;

    bool waiting() const { return isLoading || isSaving || isReseting; }

  private:
    // Opens a prompt or confirmation whose parent is this window.
    void OpenChild(const std::string& path);
    void ShowBar(const std::string& path);
    // Opens a result, takes the bar down and closes this window.
    void Finish(const std::string& resultPath);
    void FinishLoad();
    engine::Routine LoadStep();
    engine::Routine SaveStep();

    // Set once the request has reached the cloud component: until then its status is the answer to
    // an earlier request, and must not be taken for this one's.
    bool requestSent_ = false;
};
}  // namespace game

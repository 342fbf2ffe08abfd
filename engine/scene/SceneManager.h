#pragma once
// Scenes are built in code by builders registered under their names; a build list gives each an
// index. Loads take effect at the end of the frame; the calling code goes on.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AsyncOperation {
  public:
    // Rises to 0.9 while loading, stays there while activation is held, and is 1 once activated.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allow_; }
    void SetAllowSceneActivation(bool allow) { allow_ = allow; }
    const std::string& sceneName() const { return name_; }

  private:
    friend class Engine;
    std::string name_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool allow_ = true;
};

struct Scene {
    std::string name;
    int buildIndex = -1;
    int handle = 0;
    bool IsValid() const { return handle != 0; }
};

class SceneManager {
  public:
    static void RegisterScene(const std::string& name, std::function<void()> builder);
    static void SetBuildList(std::vector<std::string> names);
    static int sceneCountInBuildSettings();
    static std::string NameOfBuildIndex(int index);
    static int BuildIndexOf(const std::string& name);

    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static void ReloadActiveScene();
    static Scene GetActiveScene();
    // Unused resources are owned by their users here; kept for the callers that ask.
    static void UnloadUnusedAssets() {}

    static int AddSceneLoadedListener(std::function<void(const Scene&)> fn);
    static void RemoveSceneLoadedListener(int id);
};

}  // namespace engine

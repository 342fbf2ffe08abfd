/*
 * Offers scene loading, the build list and load listeners as static calls that pass straight to
 * the Engine. It keeps no state of its own: the index overloads turn an index into a name through
 * the engine's build list, then go the same way as the name overloads.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Engine.h"

namespace engine {

void SceneManager::RegisterScene(const std::string& name, std::function<void()> builder) {
    Engine::Get().RegisterScene(name, std::move(builder));
}

void SceneManager::SetBuildList(std::vector<std::string> names) {
    Engine::Get().buildList = std::move(names);
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(Engine::Get().buildList.size());
}

std::string SceneManager::NameOfBuildIndex(int index) {
    auto& list = Engine::Get().buildList;
    // An index out of range gives an empty name, which the loaders take as "not in the list".
    if (index < 0 || index >= static_cast<int>(list.size())) return {};
    return list[index];
}

int SceneManager::BuildIndexOf(const std::string& name) {
    auto& list = Engine::Get().buildList;
    // When a name is listed twice, the lowest index is returned.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(const std::string& name) {
    Engine::Get().RequestSceneLoad(name);
}

void SceneManager::LoadScene(int buildIndex) {
    std::string name = NameOfBuildIndex(buildIndex);
    if (name.empty()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
        return;
    }
    LoadScene(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return Engine::Get().RequestSceneLoadAsync(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    std::string name = NameOfBuildIndex(buildIndex);
    if (name.empty()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
        // Callers must be ready for null here: no operation exists to wait on.
        return nullptr;
    }
    return LoadSceneAsync(name);
}

void SceneManager::ReloadActiveScene() {
    LoadScene(Engine::Get().activeScene().name);
}

Scene SceneManager::GetActiveScene() {
    auto& s = Engine::Get().activeScene();
    return {s.name, s.buildIndex, s.handle};
}

int SceneManager::AddSceneLoadedListener(std::function<void(const Scene&)> fn) {
    // The wrapper owns the callback and turns the engine's SceneInfo into a Scene. The id returned
    // is the engine's, as RemoveSceneLoadedListener expects.
    return Engine::Get().AddSceneLoadedListener([fn = std::move(fn)](const Engine::SceneInfo& s) {
        fn(Scene{s.name, s.buildIndex, s.handle});
    });
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    Engine::Get().RemoveSceneLoadedListener(id);
}

}  // namespace engine

#pragma once
// The engine: owns every object, dispatches the life cycle, keeps the clocks, runs delayed calls and
// routines, and switches scenes at the end of a frame.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/TagList.h"
#include "engine/time/Routine.h"

namespace engine {

class AsyncOperation;

// Runs a call into game code; an exception that escapes it is logged with its stack trace.
template <class F>
void SafeCall(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::LogException(e);
    } catch (...) {
        Log::LogException("Unknown exception", Log::StackTrace(1));
    }
}

class Engine {
  public:
    static Engine& Get();

    // One frame of the given real duration.
    void Frame(float unscaledDeltaTime);
    // Sends the quit call to every running behaviour and destroys everything.
    void Shutdown();
    // Back to a fresh engine: every object destroyed, clocks at 0, queues empty, registered static
    // state reset. Systems stay registered and get OnReset.
    void Reset();

    void AddSystem(std::shared_ptr<EngineSystem> system);
    template <class T>
    std::shared_ptr<T> FindSystem() const {
        for (auto& s : systems_)
            if (auto t = std::dynamic_pointer_cast<T>(s)) return t;
        for (auto& s : pendingSystems_)
            if (auto t = std::dynamic_pointer_cast<T>(s)) return t;
        return nullptr;
    }
    // Functions that reset static state between tests; run by Reset.
    void AddResetHook(std::function<void()> hook) { resetHooks_.push_back(std::move(hook)); }

    // Gives the engine's lists of live things room for as many objects again as are live now, and has
    // each system give its own lists room for a battle, so that the battle's frames do not grow them.
    // A battle calls it as it starts. Asking again without growth in between reserves nothing more.
    void ReserveForGrowth();

    // Objects.
    GameObject* CreateObject(const std::string& name, Transform* parent);
    // An object that shares its name (a template's instances do).
    GameObject* CreateObject(std::shared_ptr<const std::string> name, Transform* parent);
    void Destroy(Object* object, float delay = 0.0f);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(GameObject* object);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    size_t objectCount() const { return liveObjects_; }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (auto& g : objects_) {
            if (!g || !g->activeInHierarchy() || g->destroyRequested()) continue;
            for (auto& c : g->components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) out.push_back(t);
        }
        return out;
    }
    // A view that holds while no object is made, re-tagged or destroyed.
    std::span<GameObject* const> TaggedObjects(std::string_view tag) const;

    // Template and scene building: the components of objects made inside a batch wake together when
    // it ends, after the whole tree exists.
    void BeginBatch();
    void EndBatch();

    // Clocks.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double gameTime() const { return inFixedStep_ ? fixedTime_ : gameTime_; }
    double realTime() const { return realTime_; }
    double fixedTime() const { return fixedTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s);
    uint64_t frameCount() const { return frameCount_; }
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaximumDeltaTime(float s) { maximumDeltaTime_ = s; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int maxFixedStepsPerFrame() const { return maxFixedSteps_; }

    // Delayed calls by name, bound to a behaviour, on game time.
    void Invoke(Behaviour* owner, const std::string& name, float delay, float repeatRate,
                std::function<void()> fn);
    void CancelInvoke(const Behaviour* owner, const std::string* name);
    bool IsInvoking(const Behaviour* owner, const std::string* name) const;
    // General delayed calls on game or real time; dropped once their owner (if any) is destroyed.
    uint64_t Schedule(float delay, bool realTime, std::function<void()> fn, Ref<Object> owner = {});
    void CancelScheduled(uint64_t id);

    // Routines.
    RoutineHandle StartRoutine(Behaviour* owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutines(const Behaviour* owner);
    bool IsRoutineRunning(RoutineHandle handle) const;
    size_t routineCount() const { return routines_.size(); }

    // Application state.
    void SendFocus(bool hasFocus);
    void SendPause(bool paused);
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool focused() const { return focused_; }
    bool screenNeverSleeps = false;

    // Scenes (see SceneManager for the game-facing calls).
    struct SceneInfo {
        std::string name;
        int buildIndex = -1;
        int handle = 0;
    };
    const SceneInfo& activeScene() const { return activeScene_; }
    void RequestSceneLoad(const std::string& name);
    std::shared_ptr<AsyncOperation> RequestSceneLoadAsync(const std::string& name);
    uint64_t sceneLoadCount() const { return sceneLoadCount_; }
    void RegisterScene(const std::string& name, std::function<void()> builder);
    bool HasScene(const std::string& name) const { return sceneBuilders_.count(name) > 0; }
    std::vector<std::string> buildList;
    int AddSceneLoadedListener(std::function<void(const SceneInfo&)> fn);
    void RemoveSceneLoadedListener(int id);

    // Life-cycle plumbing used by GameObject and Behaviour.
    void OnComponentAttached(GameObject& owner, Component& c);
    void OnActiveChanged(GameObject& root, bool wasActiveInHierarchy);
    void OnBehaviourEnabledChanged(Behaviour& b);
    void OnTagChanged(GameObject& g, const std::string& oldTag);

  private:
    Engine() = default;
    // Lists a newly made object in the active scene, under `parent` when given.
    GameObject* Adopt(std::unique_ptr<GameObject> g, Transform* parent);
    struct InvokeEntry {
        Ref<Behaviour> owner;
        const void* ownerKey;
        std::string name;
        double due;
        float repeat;
        std::function<void()> fn;
        uint64_t seq;
        bool cancelled = false;
    };
    struct ScheduledEntry {
        uint64_t id;
        double due;
        bool realTime;
        bool hasOwner;
        Ref<Object> owner;
        std::function<void()> fn;
        bool cancelled = false;
        bool destroysOwner = false;  // a delayed Destroy of `owner`, in place of `fn`
    };
    struct RoutineEntry {
        uint64_t id;
        Ref<Behaviour> owner;
        const void* ownerKey;
        Routine routine;
        bool running = false;
        bool stopRequested = false;
    };
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> op;  // null for a single-mode load
    };

    void AwakeAndEnable(Behaviour& b);
    void Enable(Behaviour& b);
    void Disable(Behaviour& b);
    void AddToRunning(Behaviour& b);
    void RemoveFromRunning(Behaviour& b);
    void RunStarts();
    void RunInvokes();
    void RunScheduled();
    void ResumeRoutines(bool endOfFrame);
    void PruneRoutines();
    void Resume(RoutineEntry& e);
    bool WaitSatisfied(const RoutineWait& w, bool endOfFrame) const;
    // `always`: close every hole now (a shutdown or reset), not only once they are worth a walk.
    void ProcessDestroys(bool always = false);
    void ProcessSceneLoads();
    void LoadSceneNow(const std::string& name);
    void DestroyObjectNow(GameObject* g);
    void DestroyComponentNow(Component* c);
    void CompactRunning(bool always = false);
    void CollectSubtree(GameObject& g, std::vector<GameObject*>& out);
    // Marks a branch's objects and components asked to be destroyed, and tells the components.
    void MarkDestroyRequested(const std::vector<GameObject*>& subtree);
    template <class F>
    void ForRunning(int listIndex, F&& f);

    std::vector<std::unique_ptr<GameObject>> objects_;
    size_t liveObjects_ = 0;
    // The first emptied slot of the object list and of each running list (kNoHole when none): a
    // compaction starts there, since the entries before it keep their places.
    static constexpr size_t kNoHole = ~size_t{0};
    size_t firstObjectHole_ = kNoHole;
    // Enabled behaviours: all of them, and those whose class has an Update, LateUpdate or FixedUpdate.
    enum { kAllList, kUpdateList, kLateUpdateList, kFixedUpdateList, kListCount };
    std::vector<Behaviour*> lists_[kListCount];
    size_t firstListHole_[kListCount] = {kNoHole, kNoHole, kNoHole, kNoHole};
    size_t listHoles_[kListCount] = {};
    // A battle empties a few dozen slots a frame all over lists thousands long: closing them each frame
    // walks the lists from the first hole. The walks over the lists skip holes, so they are closed only
    // once they make up this share of a list (1 in kHoleShare), in the same order.
    static constexpr size_t kHoleShare = 8;
    static bool WorthClosing(size_t holes, size_t size) { return holes * kHoleShare >= size; }
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;
    struct TagNameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, TagList, TagNameHash, std::equal_to<>> tags_;
    std::vector<std::vector<Ref<Behaviour>>> batches_;
    std::vector<std::vector<Ref<Behaviour>>> spareBatches_;  // emptied batches, kept for their room

    std::vector<InvokeEntry> invokes_;
    uint64_t invokeSeq_ = 0;
    std::vector<ScheduledEntry> scheduled_;
    uint64_t nextScheduleId_ = 1;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    uint64_t nextRoutineId_ = 1;
    int routinePassDepth_ = 0;

    std::vector<std::shared_ptr<EngineSystem>> systems_;
    std::vector<std::shared_ptr<EngineSystem>> pendingSystems_;
    bool inFrame_ = false;
    std::vector<std::function<void()>> resetHooks_;

    float deltaTime_ = 0, unscaledDeltaTime_ = 0;
    double gameTime_ = 0, realTime_ = 0, fixedTime_ = 0, fixedAccumulator_ = 0;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1.0f;
    float maximumDeltaTime_ = 0.3333333f;
    int maxFixedSteps_ = 8;
    bool inFixedStep_ = false;
    uint64_t frameCount_ = 0;
    int targetFrameRate_ = -1;
    bool quitRequested_ = false;
    bool focused_ = true;

    SceneInfo activeScene_;
    int nextSceneHandle_ = 1;
    uint64_t sceneLoadCount_ = 0;
    std::unordered_map<std::string, std::function<void()>> sceneBuilders_;
    std::vector<PendingLoad> pendingLoads_;
    std::vector<std::pair<int, std::function<void(const SceneInfo&)>>> sceneLoadedListeners_;
    int nextListenerId_ = 1;

    friend class Behaviour;
};

// Shorthands.
inline void Destroy(Object* o, float delay = 0.0f) {
    Engine::Get().Destroy(o, delay);
}
template <class T>
inline void Destroy(const Ref<T>& r, float delay = 0.0f) {
    if (T* p = r.get()) Engine::Get().Destroy(p, delay);
}
inline void DestroyImmediate(Object* o) {
    Engine::Get().DestroyImmediate(o);
}
template <class T>
T* FindObjectOfType() {
    auto all = Engine::Get().FindObjectsOfType<T>();
    return all.empty() ? nullptr : all.front();
}
template <class T>
std::vector<T*> FindObjectsOfType() {
    return Engine::Get().FindObjectsOfType<T>();
}

}  // namespace engine

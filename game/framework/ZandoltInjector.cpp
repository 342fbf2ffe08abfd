/*
 * Keeps two parallel registries, by class and by text key, each with one-shot and standing
 * callback queues. SetObject stores the entry and hands the object to RunDelegations, which serves
 * the one-shot queue before the standing one. RemoveObject can send an empty object down the same
 * path, so callbacks learn of the loss. After ResetStatics the next call of the() starts with an
 * empty injector.
 */
#include "game/framework/ZandoltInjector.h"

namespace game {

ZandoltInjector& ZandoltInjector::the() {
    if (!_instance) Initialize();
    return *_instance;
}

void ZandoltInjector::Initialize() {
    if (!_instance) _instance.reset(new ZandoltInjector());
}

void ZandoltInjector::ResetStatics() {
    _instance.reset();
}

void ZandoltInjector::SetObject(std::type_index objectType, InjectedObject instance) {
    // Stored before the callbacks run, so a callback that looks the object up finds it; the entry
    // also stays when a callback throws.
    objects[objectType] = instance;
    RunDelegations(delegatedCalls, liveDelegatedCalls, objectType, instance);
}

void ZandoltInjector::SetObject(const std::string& key, InjectedObject instance) {
    objectsByKey[key] = instance;
    RunDelegations(delegatedCallsByKey, liveDelegatedCallsByKey, key, instance);
}

void ZandoltInjector::RemoveObject(std::type_index objectType, bool clearLiveDelegations) {
    // Erased before the callbacks run, so one that calls TryOrDelegateInjection for this class is
    // queued again instead of being called at once.
    objects.erase(objectType);
    if (!clearLiveDelegations) return;
    RunDelegations(delegatedCalls, liveDelegatedCalls, objectType, InjectedObject());
    // Reached only when no callback threw; an exception leaves the standing queues in place.
    liveDelegatedCalls.clear();
}

void ZandoltInjector::RemoveObject(const std::string& key, bool clearLiveDelegations) {
    objectsByKey.erase(key);
    if (!clearLiveDelegations) return;
    RunDelegations(delegatedCallsByKey, liveDelegatedCallsByKey, key, InjectedObject());
    liveDelegatedCallsByKey.clear();
}

void ZandoltInjector::ClearAllDelegations() {
    delegatedCalls.clear();
    liveDelegatedCalls.clear();
    delegatedCallsByKey.clear();
    liveDelegatedCallsByKey.clear();
}

template <class K>
void ZandoltInjector::RemoveEqual(QueueMap<K>& map, const K& key, const DelegatedInjection& callback) {
    auto it = map.find(key);
    if (it == map.end()) return;
    Queue kept;
    for (const DelegatedInjection& queued : it->second)
        if (!(queued == callback)) kept.push_back(queued);
    // A queue left empty keeps its key in the map, and running it calls nothing.
    it->second = std::move(kept);
}

template <class K>
void ZandoltInjector::RunDelegations(QueueMap<K>& oneShot, QueueMap<K>& live, const K& key,
                                     const InjectedObject& object) {
    // The queues run from copies taken out of the maps, so callbacks may queue, remove or register
    // while a run goes on; what they queue waits for the next registration.
    if (auto it = oneShot.find(key); it != oneShot.end()) {
        // Taken out and erased before the run, so a nested registration of the same key can't call
        // these callbacks again.
        Queue running = std::move(it->second);
        oneShot.erase(it);
        try {
            for (const DelegatedInjection& callback : running) callback(object);
        } catch (...) {
            // The failed queue goes back whole, ahead of anything queued during the run.
            Queue& queue = oneShot[key];
            // Suppose A and B run, B throws and C was queued meanwhile: the key ends up with A, B,
            // C, and A is called again at the next registration.
            running.insert(running.end(), queue.begin(), queue.end());
            queue = std::move(running);
            throw;
        }
    }
    if (auto it = live.find(key); it != live.end()) {
        // Walking a copy keeps the iteration valid when a callback changes the queue; one removed
        // during the run is still called this time.
        Queue standing = it->second;
        for (const DelegatedInjection& callback : standing) callback(object);
    }
}

}  // namespace game

namespace game {
// The header's templates remove callbacks from either kind of queue map.
template void ZandoltInjector::RemoveEqual(QueueMap<std::type_index>&, const std::type_index&,
                                           const DelegatedInjection&);
// The body of RemoveEqual is visible only here, so each key type the header uses needs an explicit
// instantiation to link.
template void ZandoltInjector::RemoveEqual(QueueMap<std::string>&, const std::string&,
                                           const DelegatedInjection&);
}  // namespace game

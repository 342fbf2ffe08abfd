#include "game/services/ZandoltEngineRemoteConfigRetriever.h"

#include "game/framework/ZandoltInjector.h"
#include "game/services/ZandoltEngineFirebase.h"

namespace game {

void ZandoltEngineRemoteConfigRetriever::Initialize(engine::Ref<ZandoltEngine> engine, bool debug) {
    SetStatus(ComponentStatus::INITIALIZING);
    zandoltEngine = engine;
    TryLogDebugInfo("FIREBASE REMOTE CONFIG - Initializing");
    defaultRemoteValues.clear();
    if (!firebaseEnabled) {
        TryLogDebugInfo("No google play services found, firebase remote config will not be inited");
        SetStatus(ComponentStatus::ERROR);
        return;
    }
    // The debug switch is taken only now: the lines above follow its previous value.
    debugEnabled = debug;
    zandoltEngineFirebase = ZandoltInjector::the().InjectInstance<ZandoltEngineFirebase>();
}

}  // namespace game

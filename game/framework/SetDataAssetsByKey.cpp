/*
 * Registers and removes the listed entries by text key; of entries with equal keys the last stays
 * registered.
 */
#include "game/framework/SetDataAssetsByKey.h"

#include "game/framework/ZandoltInjector.h"

namespace game {

// An entry without an asset is registered too: HasInstance then finds the key while a lookup gives
// nothing.
void SetDataAssetsByKey::Awake() {
    for (const KeyedDataAsset& entry : objectsToSet)
        ZandoltInjector::the().SetObject(entry.key, InjectedObject(entry.dataAsset));
}

void SetDataAssetsByKey::OnDestroy() {
    if (!removeOnDestroy) return;
    // The key is erased either way; the null test only decides whether waiting callbacks hear of
    // it.
    for (const KeyedDataAsset& entry : objectsToSet)
        ZandoltInjector::the().RemoveObject(entry.key, entry.dataAsset != nullptr);
}

}  // namespace game

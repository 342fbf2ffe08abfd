/*
 * Walks the same asset list at creation and at destruction, skipping empty entries.
 */
#include "game/framework/SetDataAssets.h"

#include <typeindex>

#include "game/framework/ZandoltInjector.h"

namespace game {

void SetDataAssets::Awake() {
    for (const auto& asset : objectsToSet) {
        if (!asset) continue;
        // typeid of the dereferenced asset gives its run-time class. Two assets of one class share
        // an entry, so the later one in the list wins.
        ZandoltInjector::the().SetObject(std::type_index(typeid(*asset)), InjectedObject(asset));
    }
}

void SetDataAssets::OnDestroy() {
    if (!removeOnDestroy) return;
    for (const auto& asset : objectsToSet) {
        if (!asset) continue;
        ZandoltInjector::the().RemoveObject(std::type_index(typeid(*asset)), true);
    }
}

}  // namespace game

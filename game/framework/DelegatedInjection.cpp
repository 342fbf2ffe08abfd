/*
 * Forwards calls and comparisons to the typed functions that Of stored beside the type-erased
 * callback.
 */
#include "game/framework/DelegatedInjection.h"

namespace game {

void DelegatedInjection::operator()(const InjectedObject& object) const {
    invoke_(callback_.get(), object);
}

bool DelegatedInjection::operator==(const DelegatedInjection& o) const {
    // The types are compared first because equals_ casts both pointers to the left side's callback
    // type.
    return type_ == o.type_ && equals_(callback_.get(), o.callback_.get());
}

}  // namespace game

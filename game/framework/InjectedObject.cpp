/*
 * Builds the exception for As; wanted.name() is the implementation's own type name, which may be
 * mangled.
 */
#include "game/framework/InjectedObject.h"

namespace game {

void InjectedObject::ThrowMismatch(const std::type_info& wanted) {
    throw engine::Exception(std::string("The registered object is not of the requested class ") +
                            wanted.name());
}

}  // namespace game

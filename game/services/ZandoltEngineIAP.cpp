#include "game/services/ZandoltEngineIAP.h"

#include "game/services/ServiceRegistration.h"

namespace game {

void ZandoltEngineIAP::OnDestroy() {
    RemoveServiceComponent(*this);
}

}  // namespace game

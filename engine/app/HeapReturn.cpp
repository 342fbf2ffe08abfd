#include "engine/app/HeapReturn.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

bool HeapReturn::Frame(int sceneHandle, Clock::time_point now) {
    if (sceneHandle != scene_) {
        scene_ = sceneHandle;
        pending_ = sceneHandle != 0;
        due_ = now + kSettle;
    }
    if (!pending_ || now < due_) return false;
    pending_ = false;
#ifdef __GLIBC__
    // Every arena, and the free pages inside the heap as well as at its top.
    malloc_trim(0);
#endif
    return true;
}

}  // namespace engine

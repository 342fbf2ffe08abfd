#include <dlfcn.h>
#include <gtest/gtest.h>

#include "engine/text/Fonts.h"

namespace {

// The system's GL driver unloads itself when a window closes, and the allocations it keeps for its
// library's life then show in the leak check without a name to suppress them by. Kept loaded, they
// keep their library's name and tests/lsan.supp covers them.
void KeepGlDriverLoaded() {
    for (const char* library : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
        dlopen(library, RTLD_LAZY | RTLD_NODELETE);
    }
}

}  // namespace

int main(int argc, char** argv) {
    KeepGlDriverLoaded();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // The test process is its own host: it releases the fonts as the engine does at its shutdown.
    engine::Fonts::Shutdown();
    return result;
}

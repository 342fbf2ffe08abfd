#include <gtest/gtest.h>

#include "engine/text/Fonts.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // The test process is its own host: it releases the fonts as the engine does at its shutdown.
    engine::Fonts::Shutdown();
    return result;
}

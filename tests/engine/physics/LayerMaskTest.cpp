/*
 * Tests the table that links layer numbers to names and the bit masks built from it. The names are
 * shared by the whole process, so the fixture restores them before and after each test, along with
 * the log whose warning and error counts the tests read.
 */
#include <gtest/gtest.h>

#include "engine/physics/LayerMask.h"
#include "engine/platform/Log.h"

using namespace engine;

namespace {

class LayerNames : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::Reset();
        Log::SetEchoToStderr(false);
        LayerMask::ResetNames();
    }
    void TearDown() override {
        LayerMask::ResetNames();
        Log::Reset();
    }
};

TEST_F(LayerNames, BuiltInAndRegisteredNamesGiveMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Warfare"), -1);
    ASSERT_TRUE(LayerMask::SetLayerName(8, "CameraColliders"));
    ASSERT_TRUE(LayerMask::SetLayerName(31, "Warfare"));
    EXPECT_EQ(LayerMask::LayerToName(8), "CameraColliders");
    EXPECT_EQ(LayerMask::GetMask("CameraColliders"), 1 << 8);
    // Layer 31 is the sign bit, so the mask is built unsigned and then cast: 0x80000001 becomes
    // -2147483647.
    EXPECT_EQ(LayerMask::GetMask("Default", "Warfare"), static_cast<int>(1u | (1u << 31)));
    // The failed NameToLayer lookup above gave -1 without a warning; GetMask does warn about an
    // unknown name.
    EXPECT_EQ(Log::Count(LogType::Warning), 0);
    EXPECT_EQ(LayerMask::GetMask("Nowhere", "Default"), 1) << "an unknown name adds nothing";
    EXPECT_EQ(Log::Count(LogType::Warning), 1);
}

TEST_F(LayerNames, RefusesBadRegistrations) {
    ASSERT_TRUE(LayerMask::SetLayerName(8, "Units"));
    EXPECT_TRUE(LayerMask::SetLayerName(8, "Units")) << "the same again is fine";
    EXPECT_FALSE(LayerMask::SetLayerName(9, "Units")) << "taken";
    EXPECT_FALSE(LayerMask::SetLayerName(2, "Rays")) << "built in";
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Far"));
    EXPECT_FALSE(LayerMask::SetLayerName(-1, "Far"));
    EXPECT_FALSE(LayerMask::SetLayerName(10, ""));
    // One error for each of the five refusals; repeating the same pair logs none.
    EXPECT_EQ(Log::Count(LogType::Error), 5);
    EXPECT_EQ(LayerMask::LayerToName(9), "");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
}

}  // namespace

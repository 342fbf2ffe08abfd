#pragma once
// The fixture every engine-driven test uses: a fresh engine and a fresh data folder per test.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"

namespace testsupport {

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Runs frames of the given real duration.
    void Step(int frames = 1, float dt = 1.0f / 30.0f);
    // Registers and loads a scene, then runs the frame that applies the load.
    void LoadScene(const std::string& name, std::function<void()> builder);
    const std::string& dataDir() const { return dataDir_; }

  private:
    std::string dataDir_;
};

}  // namespace testsupport

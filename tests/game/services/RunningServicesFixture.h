#pragma once
// Game tests of the service components as the running game has them: the engine host's start-up
// scene loaded with every debug switch on, so that each component's log lines are written, and
// start-up stepped to its end. The components are the host's own, reached through ZandoltInjector.
#include <stdexcept>
#include <string>

#include "StartUpFixture.h"
#include "game/framework/ZandoltInjector.h"

namespace starttest {

class RunningServicesTest : public StartUpTest {
  protected:
    // Loads the start-up scene with the debug log on and steps until start-up has ended.
    void StartGame(const Tweak& tweak = {});
    template <class T>
    static T& Service() {
        engine::Ref<T> found = game::ZandoltInjector::the().InjectInstance<T>();
        if (!found) throw std::runtime_error("service not registered");
        return *found.get();
    }
    // Lines logged from now on.
    void ForgetLines() { lines.clear(); }
    // How many lines start with the prefix.
    int CountPrefix(const std::string& prefix) const;
};

}  // namespace starttest

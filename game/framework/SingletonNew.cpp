/*
 * Holds the parts of the singleton lookup that need no template: the readable class name, the log
 * messages and the one-time hook registration. SingletonNew calls them with its class's typeid and
 * its own static flag.
 */
#include "game/framework/SingletonNew.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/platform/Log.h"

namespace game::singleton_detail {

std::string ClassName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
    // Drop the namespaces, but not the "::" inside template arguments.
    const size_t templateStart = name.find('<');
    // Searching backwards from the '<' skips scopes in the arguments: game::Box<game::Item>
    // becomes Box<game::Item>. Without a '<' the start is npos and the whole name is searched.
    const size_t lastScope = name.rfind("::", templateStart);
    if (lastScope != std::string::npos) name = name.substr(lastScope + 2);
    return name;
}

void LogAlreadyDestroyed(const std::string& className) {
    engine::Log::Warning("[Singleton] Instance '" + className +
                         "' already destroyed on application quit. Won't create again - returning null.");
}

void LogMoreThanOne() {
    engine::Log::Error(
        "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning "
        "the scene might fix it.");
}

void LogCreated(const std::string& className, const engine::GameObject& object) {
    engine::Log::Info("[Singleton] An instance of " + className + " is needed in the scene, so '" +
                      object.name() + " (GameObject)' was created with DontDestroyOnLoad.");
}

void RegisterResetOnce(bool& registered, void (*reset)()) {
    if (registered) return;
    // ResetStatics leaves this flag set, so lookups after an engine reset don't add the hook a
    // second time.
    registered = true;
    engine::Engine::Get().AddResetHook(reset);
}

}  // namespace game::singleton_detail

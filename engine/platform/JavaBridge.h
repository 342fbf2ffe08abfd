#pragma once
// The phone's Java bridge as the desktop has it: classes of static functions registered by name and
// called with text arguments, and messages from them back to named objects of the game, queued from
// any thread and handed over on the main thread between frames.
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A static function: text arguments in, a text result out, nullopt for a function without a result.
using JavaStaticFunction = std::function<std::optional<std::string>(const std::vector<std::string>& args)>;
// A class: its static functions by name (found by any text form of the name).
using JavaClass = std::map<std::string, JavaStaticFunction, std::less<>>;

// What a call gave: a failed call (no class, no function, or the function threw) differs from one
// that ran and returned nothing.
struct JavaCallResult {
    bool ok = false;
    std::optional<std::string> value;
    std::string error;  // why the call failed
};

class JavaBridge {
  public:
    using MessageDispatcher =
        std::function<void(const std::string& object, const std::string& method, const std::string& message)>;

    // A class of the same name is replaced.
    static void RegisterClass(const std::string& name, JavaClass javaClass);
    static bool FindClass(const std::string& name);
    // Calls a static function. An unknown class or function, or a function that throws, logs an
    // error line and gives nullopt.
    static std::optional<std::string> CallStatic(const std::string& className, const std::string& function,
                                                 const std::vector<std::string>& args = {});
    // The same call, telling a failure from a call without a result; logs nothing itself.
    static JavaCallResult TryCallStatic(std::string_view className, std::string_view function,
                                        const std::vector<std::string>& args = {});
    // The same call with its arguments written out in place ({id, first, second}): the bridge copies
    // them into argument lists it keeps (one for each call in progress on the thread), so a call
    // repeated with texts no longer than before takes nothing from the heap.
    static JavaCallResult TryCallStatic(std::string_view className, std::string_view function,
                                        std::initializer_list<std::string_view> args);

    // Queues a message for the game's object; safe from any thread. The texts are copied into
    // messages the bridge keeps once delivered, so a steady exchange takes nothing from the heap.
    static void SendMessage(std::string_view objectName, std::string_view methodName,
                            std::string_view message);
    // Where DeliverMessages hands the messages; the engine sets it.
    static void SetMessageDispatcher(MessageDispatcher dispatcher);
    // Hands every queued message to the dispatcher in the order sent. Messages sent meanwhile wait
    // for the next delivery; without a dispatcher they all stay queued.
    static void DeliverMessages();

    // Forgets the classes, the queue and the dispatcher.
    static void Reset();
};

}  // namespace engine

#include "engine/platform/JavaBridge.h"

#include <deque>
#include <mutex>

#include "engine/platform/Log.h"

namespace engine {
namespace {

struct Message {
    std::string object;
    std::string method;
    std::string text;
};

struct State {
    std::mutex mutex;
    std::map<std::string, JavaClass> classes;
    std::deque<Message> queue;
    JavaBridge::MessageDispatcher dispatcher;
    bool warnedNoDispatcher = false;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void JavaBridge::RegisterClass(const std::string& name, JavaClass javaClass) {
    auto& st = S();
    JavaClass replaced;  // destroyed outside the lock
    std::lock_guard lock(st.mutex);
    auto& slot = st.classes[name];
    replaced = std::move(slot);
    slot = std::move(javaClass);
}

bool JavaBridge::FindClass(const std::string& name) {
    auto& st = S();
    std::lock_guard lock(st.mutex);
    return st.classes.count(name) > 0;
}

std::optional<std::string> JavaBridge::CallStatic(const std::string& className, const std::string& function,
                                                  const std::vector<std::string>& args) {
    JavaCallResult result = TryCallStatic(className, function, args);
    if (!result.ok) Log::Error("JavaBridge: " + result.error);
    return result.value;
}

JavaCallResult JavaBridge::TryCallStatic(const std::string& className, const std::string& function,
                                         const std::vector<std::string>& args) {
    JavaStaticFunction target;
    bool classKnown = false;
    {
        auto& st = S();
        std::lock_guard lock(st.mutex);
        auto c = st.classes.find(className);
        if (c != st.classes.end()) {
            classKnown = true;
            auto f = c->second.find(function);
            if (f != c->second.end()) target = f->second;
        }
    }
    JavaCallResult result;
    if (!classKnown) {
        result.error = "no class " + className;
        return result;
    }
    if (!target) {
        result.error = "no static function " + function + " in " + className;
        return result;
    }
    // Called without the lock: the function may send messages or call other classes.
    try {
        result.value = target(args);
        result.ok = true;
    } catch (const std::exception& e) {
        result.error = className + "." + function + " failed: " + e.what();
    } catch (...) {
        result.error = className + "." + function + " failed";
    }
    return result;
}

void JavaBridge::SendMessage(std::string objectName, std::string methodName, std::string message) {
    auto& st = S();
    std::lock_guard lock(st.mutex);
    st.queue.push_back(Message{std::move(objectName), std::move(methodName), std::move(message)});
}

void JavaBridge::SetMessageDispatcher(MessageDispatcher dispatcher) {
    auto& st = S();
    MessageDispatcher replaced;  // destroyed outside the lock
    std::lock_guard lock(st.mutex);
    replaced = std::move(st.dispatcher);
    st.dispatcher = std::move(dispatcher);
    st.warnedNoDispatcher = false;
}

void JavaBridge::DeliverMessages() {
    auto& st = S();
    {
        // Most frames bring no message: an empty batch would still allocate.
        std::lock_guard lock(st.mutex);
        if (st.queue.empty()) return;
    }
    std::deque<Message> batch;
    MessageDispatcher dispatcher;
    bool warn = false;
    {
        std::lock_guard lock(st.mutex);
        if (st.queue.empty()) return;
        if (!st.dispatcher) {
            warn = !st.warnedNoDispatcher;
            st.warnedNoDispatcher = true;
        } else {
            batch.swap(st.queue);
            dispatcher = st.dispatcher;
        }
    }
    if (warn) Log::Warning("JavaBridge: messages wait for a dispatcher");
    for (auto& m : batch) {
        try {
            dispatcher(m.object, m.method, m.text);
        } catch (const std::exception& e) {
            Log::LogException(e);
        } catch (...) {
            Log::Error("JavaBridge: the handler of " + Log::Excerpt(m.object) + "." + Log::Excerpt(m.method) +
                       " threw");
        }
    }
}

void JavaBridge::Reset() {
    auto& st = S();
    std::map<std::string, JavaClass> classes;
    MessageDispatcher dispatcher;
    std::lock_guard lock(st.mutex);
    classes.swap(st.classes);
    dispatcher = std::move(st.dispatcher);
    st.dispatcher = nullptr;
    st.queue.clear();
    st.warnedNoDispatcher = false;
}

}  // namespace engine

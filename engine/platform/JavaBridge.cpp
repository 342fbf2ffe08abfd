#include "engine/platform/JavaBridge.h"

#include <deque>
#include <mutex>
#include <utility>

#include "engine/platform/Log.h"

namespace engine {
namespace {

struct Message {
    std::string object;
    std::string method;
    std::string text;
};

// Delivered messages keep their texts' room for the next ones, but not past these: one huge message
// must not stay held for the rest of the run.
constexpr std::size_t kKeptMessages = 64;
constexpr std::size_t kKeptMessageBytes = 1024;

struct State {
    std::mutex mutex;
    std::map<std::string, JavaClass, std::less<>> classes;
    std::vector<Message> queue;
    // The batch being handed over (the main thread's), and delivered messages whose room is reused.
    std::vector<Message> delivering;
    bool inDelivery = false;
    std::vector<Message> spare;
    JavaBridge::MessageDispatcher dispatcher;
    bool warnedNoDispatcher = false;
};

State& S() {
    static State s;
    return s;
}

// The argument lists of the calls in progress on this thread, one for each depth (a called function
// may call again): kept from call to call. A deque, so that a deeper list never moves a shallower
// one that a function is reading.
struct KeptArguments {
    std::deque<std::vector<std::string>> lists;
    std::size_t depth = 0;
};
thread_local KeptArguments tKeptArguments;

bool KeepsRoom(const Message& m) {
    return m.object.capacity() <= kKeptMessageBytes && m.method.capacity() <= kKeptMessageBytes &&
           m.text.capacity() <= kKeptMessageBytes;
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

JavaCallResult JavaBridge::TryCallStatic(std::string_view className, std::string_view function,
                                         std::initializer_list<std::string_view> args) {
    KeptArguments& kept = tKeptArguments;
    if (kept.lists.size() <= kept.depth) kept.lists.emplace_back();
    std::vector<std::string>& list = kept.lists[kept.depth];
    list.resize(args.size());
    std::size_t i = 0;
    for (std::string_view a : args) list[i++].assign(a);
    struct Depth {
        std::size_t& depth;
        explicit Depth(std::size_t& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } inCall(kept.depth);
    return TryCallStatic(className, function, list);
}

JavaCallResult JavaBridge::TryCallStatic(std::string_view className, std::string_view function,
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
        result.error = "no class " + std::string(className);
        return result;
    }
    if (!target) {
        result.error = "no static function " + std::string(function) + " in " + std::string(className);
        return result;
    }
    // Called without the lock: the function may send messages or call other classes.
    try {
        result.value = target(args);
        result.ok = true;
    } catch (const std::exception& e) {
        result.error = std::string(className) + "." + std::string(function) + " failed: " + e.what();
    } catch (...) {
        result.error = std::string(className) + "." + std::string(function) + " failed";
    }
    return result;
}

void JavaBridge::SendMessage(std::string_view objectName, std::string_view methodName,
                             std::string_view message) {
    auto& st = S();
    std::lock_guard lock(st.mutex);
    if (st.spare.empty()) {
        st.queue.emplace_back();
    } else {
        st.queue.push_back(std::move(st.spare.back()));
        st.spare.pop_back();
    }
    Message& m = st.queue.back();
    m.object.assign(objectName);
    m.method.assign(methodName);
    m.text.assign(message);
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
    // The kept batch is the outermost delivery's; a handler that delivers again gets its own.
    std::vector<Message> nested;
    bool outermost = false;
    MessageDispatcher dispatcher;
    bool warn = false;
    {
        std::lock_guard lock(st.mutex);
        if (st.queue.empty()) return;
        if (!st.dispatcher) {
            warn = !st.warnedNoDispatcher;
            st.warnedNoDispatcher = true;
        } else {
            outermost = !st.inDelivery;
            if (outermost) {
                st.inDelivery = true;
                st.delivering.swap(st.queue);
            } else {
                nested.swap(st.queue);
            }
            dispatcher = st.dispatcher;
        }
    }
    if (warn) Log::Warning("JavaBridge: messages wait for a dispatcher");
    if (!dispatcher) return;
    std::vector<Message>& batch = outermost ? st.delivering : nested;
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
    std::lock_guard lock(st.mutex);
    for (Message& m : batch)
        if (st.spare.size() < kKeptMessages && KeepsRoom(m)) st.spare.push_back(std::move(m));
    batch.clear();
    if (outermost) st.inDelivery = false;
}

void JavaBridge::Reset() {
    auto& st = S();
    std::map<std::string, JavaClass, std::less<>> classes;
    MessageDispatcher dispatcher;
    std::lock_guard lock(st.mutex);
    classes.swap(st.classes);
    dispatcher = std::move(st.dispatcher);
    st.dispatcher = nullptr;
    st.queue.clear();
    st.spare.clear();
    st.warnedNoDispatcher = false;
}

}  // namespace engine

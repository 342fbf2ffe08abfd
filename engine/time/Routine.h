#pragma once
// Routines: work that spans frames, written as C++20 coroutines owned by a behaviour.
//
//   engine::Routine Blink() {
//       for (int i = 0; i < 3; ++i) {
//           co_await engine::WaitForSeconds(0.5f);
//           Toggle();
//       }
//   }
//   StartCoroutine(Blink());
//
// g++ 12 miscompiles some coroutine forms: keep each co_await a statement of its own, never make a
// lambda a coroutine, and pass long-lived values as named locals, not temporaries.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class AsyncOperation;

enum class WaitKind {
    None,
    NextFrame,
    EndOfFrame,
    GameSeconds,
    RealSeconds,
    Until,
    While,
    SceneLoad,
    Async,
    Routine
};

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0;      // a clock reading for the timed waits
    uint64_t frame = 0;    // the frame the wait began in
    uint64_t counter = 0;  // scene loads seen when the wait began, or the awaited routine's id
    std::function<bool()> condition;
    std::shared_ptr<AsyncOperation> operation;
};

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle handle() const { return h_; }
    explicit operator bool() const { return static_cast<bool>(h_); }

  private:
    Handle h_;
};

// What a routine can wait for. Each sets the wait of the suspended routine.
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
struct NextFrame : WaitBase {
    void await_suspend(Routine::Handle h) const noexcept;
};
struct WaitForEndOfFrame : WaitBase {
    void await_suspend(Routine::Handle h) const noexcept;
};
// Game-time seconds: held while the time scale is 0.
struct WaitForSeconds : WaitBase {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h) const noexcept;
};
struct WaitForSecondsRealtime : WaitBase {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h) const noexcept;
};
struct WaitUntil : WaitBase {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) noexcept;
};
struct WaitWhile : WaitBase {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return !condition || !condition(); }
    void await_suspend(Routine::Handle h) noexcept;
};
// Resumes after the next scene load has finished.
struct WaitForSceneLoad : WaitBase {
    void await_suspend(Routine::Handle h) const noexcept;
};
// Resumes once a background scene load is done.
struct WaitForAsync : WaitBase {
    explicit WaitForAsync(std::shared_ptr<AsyncOperation> op) : operation(std::move(op)) {}
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const;
    void await_suspend(Routine::Handle h) noexcept;
};
// Resumes once another routine has finished or was stopped.
struct WaitForRoutine : WaitBase {
    explicit WaitForRoutine(RoutineHandle r) : routine(r) {}
    RoutineHandle routine;
    bool await_ready() const;
    void await_suspend(Routine::Handle h) const noexcept;
};

}  // namespace engine

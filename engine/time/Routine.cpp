/*
 * Suspends routines by writing what they wait for into their promise. Each await_suspend sets the
 * kind and, where needed, one value to compare against later; it resumes nothing itself, so
 * control returns to whoever resumed the routine. Values left by an earlier wait are not cleared,
 * so only the field belonging to the current kind counts.
 */
#include "engine/time/Routine.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"

namespace engine {

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& w = h.promise().wait;
    w.kind = WaitKind::NextFrame;
    w.frame = Engine::Get().frameCount();
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait.kind = WaitKind::EndOfFrame;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& w = h.promise().wait;
    w.kind = WaitKind::GameSeconds;
    // A deadline, not a countdown: 0.5 seconds awaited at game time 10 gives 10.5.
    w.until = Engine::Get().gameTime() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    auto& w = h.promise().wait;
    w.kind = WaitKind::RealSeconds;
    w.until = Engine::Get().realTime() + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    auto& w = h.promise().wait;
    w.kind = WaitKind::Until;
    // Moved into the promise after await_ready has already tested it once.
    w.condition = std::move(condition);
}

void WaitWhile::await_suspend(Routine::Handle h) noexcept {
    auto& w = h.promise().wait;
    w.kind = WaitKind::While;
    w.condition = std::move(condition);
}

void WaitForSceneLoad::await_suspend(Routine::Handle h) const noexcept {
    auto& w = h.promise().wait;
    w.kind = WaitKind::SceneLoad;
    w.counter = Engine::Get().sceneLoadCount();
}

bool WaitForAsync::await_ready() const {
    // A null operation counts as done, so the routine goes on without suspending.
    return !operation || operation->isDone();
}

void WaitForAsync::await_suspend(Routine::Handle h) noexcept {
    auto& w = h.promise().wait;
    w.kind = WaitKind::Async;
    w.operation = std::move(operation);
}

bool WaitForRoutine::await_ready() const {
    return !Engine::Get().IsRoutineRunning(routine);
}

void WaitForRoutine::await_suspend(Routine::Handle h) const noexcept {
    auto& w = h.promise().wait;
    w.kind = WaitKind::Routine;
    w.counter = routine.id;
}

}  // namespace engine

/*
 * Forwards the clock and application calls of game code to the engine singleton. Each call fetches
 * Engine::Get() and reads or changes the engine's own state, so nothing is cached here. Quit
 * passes on a request rather than ending the program itself, and isQuitting asks whether one has
 * been made.
 */
#include "engine/time/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::deltaTime() {
    return Engine::Get().deltaTime();
}
float Time::unscaledDeltaTime() {
    return Engine::Get().unscaledDeltaTime();
}
float Time::time() {
    // A float has a 24-bit mantissa, so the result grows coarser as the game runs: past 65536
    // seconds, about 18 hours, neighbouring values lie 1/128 of a second apart.
    return static_cast<float>(Engine::Get().gameTime());
}
float Time::unscaledTime() {
    return static_cast<float>(Engine::Get().realTime());
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(Engine::Get().realTime());
}
float Time::fixedDeltaTime() {
    return Engine::Get().fixedDeltaTime();
}
float Time::fixedTime() {
    return static_cast<float>(Engine::Get().fixedTime());
}
float Time::timeScale() {
    return Engine::Get().timeScale();
}
void Time::SetTimeScale(float scale) {
    Engine::Get().SetTimeScale(scale);
}
uint64_t Time::frameCount() {
    return Engine::Get().frameCount();
}
float Time::maximumDeltaTime() {
    return Engine::Get().maximumDeltaTime();
}
void Time::SetMaximumDeltaTime(float s) {
    Engine::Get().SetMaximumDeltaTime(s);
}

int Application::targetFrameRate() {
    return Engine::Get().targetFrameRate();
}
void Application::SetTargetFrameRate(int fps) {
    Engine::Get().SetTargetFrameRate(fps);
}
void Application::Quit() {
    Engine::Get().RequestQuit();
}
bool Application::isQuitting() {
    return Engine::Get().quitRequested();
}
bool Application::isFocused() {
    return Engine::Get().focused();
}
void Application::SendFocus(bool hasFocus) {
    Engine::Get().SendFocus(hasFocus);
}
void Application::SendPause(bool paused) {
    Engine::Get().SendPause(paused);
}
bool Application::screenNeverSleeps() {
    return Engine::Get().screenNeverSleeps;
}
void Application::SetScreenNeverSleeps(bool v) {
    Engine::Get().screenNeverSleeps = v;
}

}  // namespace engine

#pragma once
// What the host needs of a platform backend: the window (or none), its events, presenting a frame.
#include <memory>
#include <string>

namespace engine {

class Backend {
  public:
    virtual ~Backend() = default;
    virtual bool Open(const std::string& title, int width, int height) = 0;
    // Feeds the frame's window events into Input and the application; false once the window closed.
    virtual bool PollEvents() = 0;
    virtual void Present() = 0;
    // Sleeps what is left of the frame at the target rate (headless does not sleep).
    virtual void WaitForNextFrame(int targetFrameRate) = 0;
    virtual bool SaveScreenshot(const std::string& pngPath) = 0;
    virtual bool headless() const = 0;
    virtual void Close() {}
};

// No window and no sound: frames run as fast as asked.
class HeadlessBackend : public Backend {
  public:
    bool Open(const std::string&, int, int) override { return true; }
    bool PollEvents() override { return true; }
    void Present() override {}
    void WaitForNextFrame(int) override {}
    bool SaveScreenshot(const std::string&) override { return false; }
    bool headless() const override { return true; }
};

// Makes the window backend, or null when this build has none.
using BackendFactory = std::unique_ptr<Backend> (*)();
void SetWindowBackendFactory(BackendFactory factory);

}  // namespace engine

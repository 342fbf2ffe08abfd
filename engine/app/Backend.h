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
    // Why the last Open failed, for the one line the host prints; empty when it did not.
    virtual std::string openError() const { return {}; }
    // Frames rasterised and presented so far: a frame the same as the one on the screen is not.
    virtual long framesDrawn() const { return 0; }
    // Pixels rasterised so far: a frame that changed in one place repaints only around it.
    virtual long long pixelsDrawn() const { return 0; }
};

class FrameGate;
class FramePacer;
class RasterGraphics;

// No window and no sound. Frames are paced to a period of real time, or run as fast as they can
// when the period is 0; with drawing on, each frame is drawn by the engine's rasteriser so that a
// screenshot can be taken.
class HeadlessBackend : public Backend {
  public:
    explicit HeadlessBackend(double periodSeconds = 0.0, bool draw = false);
    ~HeadlessBackend() override;
    bool Open(const std::string& title, int width, int height) override;
    bool PollEvents() override { return true; }
    void Present() override;
    void WaitForNextFrame(int targetFrameRate) override;
    bool SaveScreenshot(const std::string& pngPath) override;
    bool headless() const override { return true; }
    void Close() override;
    long framesDrawn() const override;
    long long pixelsDrawn() const override;

  private:
    double period_;
    bool draw_;
    std::unique_ptr<RasterGraphics> raster_;
    std::shared_ptr<FrameGate> gate_;
    std::unique_ptr<FramePacer> pacer_;
};

// Makes the window backend, or null when this build has none.
using BackendFactory = std::unique_ptr<Backend> (*)();
void SetWindowBackendFactory(BackendFactory factory);

}  // namespace engine

#pragma once
// The interface set up as the game's host sets it for a window: measured with the real fonts and drawn
// by the render system as an overlay over the world. The interface's system, once installed, stays
// with the engine for the rest of the process; so that a benchmark after this one runs as it would
// alone, the destructor leaves it drawing nothing by itself and the measurer as it found it.
namespace benchsupport {

class HostInterface {
  public:
    // With `measureWithFonts` false the measurer is left as it is (the deterministic fallback).
    explicit HostInterface(bool measureWithFonts = true);
    ~HostInterface();
    HostInterface(const HostInterface&) = delete;
    HostInterface& operator=(const HostInterface&) = delete;

  private:
    bool wasInstalled_ = false, autoDrew_ = false, measurerSet_ = false;
    int overlay_ = -1;
};

}  // namespace benchsupport

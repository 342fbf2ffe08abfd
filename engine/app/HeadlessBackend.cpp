#include "engine/app/Backend.h"

#include <algorithm>

#include "engine/app/FrameGate.h"
#include "engine/app/FramePacer.h"
#include "engine/app/RasterGraphics.h"
#include "engine/app/Screenshot.h"
#include "engine/render/RenderSystem.h"

namespace engine {

HeadlessBackend::HeadlessBackend(double periodSeconds, bool draw)
    : period_(periodSeconds), draw_(draw), pacer_(std::make_unique<FramePacer>()) {}

HeadlessBackend::~HeadlessBackend() {
    Close();
}

bool HeadlessBackend::Open(const std::string&, int width, int height) {
    if (draw_) {
        raster_ = std::make_unique<RasterGraphics>();
        raster_->SetSize(std::max(1, width), std::max(1, height));
        gate_ = std::make_shared<FrameGate>(*raster_);
        FrameGate::Activate(gate_);
        RenderSystem::Get();
    }
    pacer_->Reset();
    return true;
}

void HeadlessBackend::Present() {
    // The caches age with the frames drawn: a picture that waits unchanged keeps its texts' images.
    if (raster_ && gate_ && gate_->TakeDrawnFrame()) raster_->EndFrame();
}

long HeadlessBackend::framesDrawn() const {
    return gate_ ? gate_->framesDrawn() : 0;
}

long long HeadlessBackend::pixelsDrawn() const {
    return gate_ ? gate_->pixelsDrawn() : 0;
}

void HeadlessBackend::WaitForNextFrame(int) {
    // The frame step is fixed, so real-time pacing is one step per period, whatever the target rate.
    pacer_->Wait(period_);
}

bool HeadlessBackend::SaveScreenshot(const std::string& pngPath) {
    if (!raster_) return false;
    std::vector<uint8_t> rgba;
    raster_->ReadRgba(rgba);
    return SavePng(rgba, raster_->width(), raster_->height(), pngPath);
}

void HeadlessBackend::Close() {
    if (gate_) FrameGate::Activate(nullptr);
    gate_.reset();
    if (raster_ && &Graphics::Current() == raster_.get()) Graphics::SetCurrent(nullptr);
    raster_.reset();
}

}  // namespace engine

// The drawing surface over SDL's renderer keeps each label's layout as the rasteriser does: a label
// drawn frame after frame is laid out once, laid out again when its text changes, and draws exactly
// the pixels of a text laid out afresh.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "../ui/UiFixture.h"
#include "engine/app/SdlGraphics.h"
#include "engine/text/Fonts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontTextMeasurer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

constexpr int kW = 320, kH = 180;

// SDL's software renderer over a surface of its own: SdlGraphics as a window's renderer drives it.
struct SdlSurface {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    std::unique_ptr<SdlGraphics> graphics = renderer ? std::make_unique<SdlGraphics>(renderer) : nullptr;
    SdlSurface() {
        if (graphics) graphics->SetSize(kW, kH);
    }
    ~SdlSurface() {
        graphics.reset();  // its textures go before the renderer
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    std::vector<uint32_t> Pixels() const {
        const auto* p = static_cast<const uint32_t*>(surface->pixels);
        return {p, p + kW * kH};
    }
};

class SdlGraphicsTest : public uitest::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        TextMeasurer::SetCurrent(std::make_shared<FontTextMeasurer>());
        canvas = &UiFactory::CreateCanvas("Canvas", {kW, kH});
    }
    void TearDown() override {
        TextMeasurer::SetCurrent(nullptr);
        Fonts::Shutdown();
        UiTest::TearDown();
    }
    Canvas* canvas = nullptr;
};

TEST_F(SdlGraphicsTest, ALabelKeepsItsLayoutAndDrawsAsAFreshText) {
    SdlSurface kept, fresh;
    ASSERT_TRUE(kept.graphics && fresh.graphics) << SDL_GetError();
    Text& label = UiFactory::CreateText(canvas->gameObject(), "Label", "Gate 12 of the camp", 20);
    label.rectTransform().Place({0.5f, 0.5f}, {0, 0}, {200, 60});
    const auto frame = [&](SdlSurface& s) {
        s.graphics->Clear(Color::black());
        UiSystem::Draw(*s.graphics);
        s.graphics->EndFrame();
    };
    for (int i = 0; i < 3; ++i) frame(kept);
    EXPECT_EQ(label.keptLayout().layouts(), 1) << "laid out once for three frames";
    label.SetText("Gate 13 of the camp");
    frame(kept);
    EXPECT_EQ(label.keptLayout().layouts(), 2);

    // The same text drawn through the surface's fresh layout, with the style and box the label hands over.
    uitest::RecordingGraphics handed(kW, kH);
    UiSystem::Draw(handed);
    ASSERT_EQ(handed.texts.size(), 1u);
    fresh.graphics->Clear(Color::black());
    fresh.graphics->DrawText(handed.texts[0].text, handed.texts[0].style, handed.texts[0].box);
    EXPECT_EQ(kept.Pixels(), fresh.Pixels());
}

}  // namespace

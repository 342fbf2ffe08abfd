/*
 * Builds and runs the bar that announces a wave and steps it through its mini-waves.
 * RegisterTemplates supplies the icons, BuildBar the widgets, and the UpdateTopBar that takes a
 * bar type stores the wave's make-up and shows its first step. From then on Update compares the
 * WaveController's countdown with the next threshold and calls ShowMiniWave each time it falls
 * below. miniWaveIndex ties the parts together: it picks the unit list, the lit marker, the
 * holder's stop and the threshold to wait for. Templates and widgets must exist before a wave is
 * announced, because the display code skips icons and widgets it can't find.
 */
#include "game/battle/UIWaveController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/resources/Resources.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/app/ServiceLinks.h"
#include "game/battle/MainController.h"
#include "game/battle/UIController.h"
#include "game/battle/WaveController.h"
#include "game/battle/WaveRoman.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"

namespace game {

namespace {

constexpr engine::Color kBand = engine::Color::FromBytes(20, 8, 5, 225);
constexpr engine::Color kCountdownFill = engine::Color::FromBytes(110, 36, 24, 200);
constexpr engine::Color kHolder = engine::Color::FromBytes(58, 26, 14, 235);
constexpr engine::Color kGold = engine::Color::FromBytes(237, 189, 82);
constexpr engine::Color kDim = engine::Color::FromBytes(120, 104, 86);
constexpr engine::Color kParchment = engine::Color::FromBytes(252, 244, 224);
constexpr engine::Color kRoman = engine::Color::FromBytes(155, 45, 32);
constexpr engine::Color kItalian = engine::Color::FromBytes(181, 84, 52);
constexpr engine::Color kGaul = engine::Color::FromBytes(74, 122, 62);
constexpr engine::Color kIberian = engine::Color::FromBytes(191, 140, 58);
constexpr engine::Color kCarthaginian = engine::Color::FromBytes(118, 64, 128);
// Where the icon holder stands for mini-waves 0, 1 and 2, the first on the right.
constexpr std::array<float, 3> kHolderStops{100.0f, 7.5f, -100.0f};

// A small square picture drawn with soft edges, row 0 at the top.
class Drawing {
  public:
    // Four bytes a pixel, colour first and alpha last, all zero, so the picture starts fully
    // transparent. The cast stands first so that the whole product is worked out in size_t and not
    // in int.
    explicit Drawing(int size) : size_(size), px_(static_cast<std::size_t>(size) * size * 4, 0) {}

    // Each shape hands Fill its bounds and a signed distance: positive inside, zero on the edge,
    // negative outside. Here that is the radius less the distance from the centre. Shapes drawn
    // later paint over earlier ones.
    void Disc(float cx, float cy, float r, engine::Color c) {
        Fill(c, Around(cx, cy, r), [=](float x, float y) { return r - std::hypot(x - cx, y - cy); });
    }
    void Ring(float cx, float cy, float r, float width, engine::Color c) {
        // The width is centred on the radius, so the bounds grow by half of it: radius 21 with
        // width 2.5 covers 19.75 to 22.25.
        Fill(c, Around(cx, cy, r + width * 0.5f),
             [=](float x, float y) { return width * 0.5f - std::abs(std::hypot(x - cx, y - cy) - r); });
    }
    // The half of a ring on the side the direction (dx, dy) points away from.
    void HalfRing(float cx, float cy, float r, float width, float dx, float dy, engine::Color c) {
        Fill(c, Around(cx, cy, r + width * 0.5f), [=](float x, float y) {
            const float ring = width * 0.5f - std::abs(std::hypot(x - cx, y - cy) - r);
            // The smaller of two signed distances is the overlap of two shapes, here the ring and
            // a half plane. Direction (1, 0) makes the second term cx - x, which keeps the left
            // half; (0, 1) keeps the upper half, since y grows downwards.
            return std::min(ring, -((x - cx) * dx + (y - cy) * dy));
        });
    }
    // A stroke of the given half width between two points.
    void Stroke(float x0, float y0, float x1, float y1, float half, engine::Color c) {
        const Reach reach{std::min(x0, x1) - half, std::min(y0, y1) - half, std::max(x0, x1) + half,
                          std::max(y0, y1) + half};
        Fill(c, reach, [=](float x, float y) {
            const float dx = x1 - x0, dy = y1 - y0;
            // t is the pixel's projection along the stroke, 0 at the first end and 1 at the
            // second. The clamp measures pixels beyond an end from that end, which rounds the
            // caps. The two ends must differ, because the division is by the squared length.
            const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
            return half - std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
        });
    }
    void Box(float x0, float y0, float x1, float y1, engine::Color c) {
        Fill(c, Reach{x0, y0, x1, y1}, [=](float x, float y) {
            // The nearest side decides, and past any side its term turns negative and takes the
            // minimum with it.
            return std::min({x - x0, x1 - x, y - y0, y1 - y});
        });
    }
    std::shared_ptr<engine::Texture> Make() const { return engine::Texture::FromPixels(size_, size_, px_); }

  private:
    // Where a shape's inside reaches, in picture units: a pixel whose centre lies half a pixel past it
    // gets no cover.
    struct Reach {
        float x0, y0, x1, y1;
    };
    static Reach Around(float cx, float cy, float r) { return {cx - r, cy - r, cx + r, cy + r}; }

    // Paints every pixel by how far inside the shape its centre lies (positive inside). The pixels two
    // past the shape's reach and farther are left alone: their distance, a library call each, could only
    // say they are outside.
    template <class Inside>
    void Fill(engine::Color c, Reach reach, Inside inside) {
        // The range is clipped to the picture, so a shape may overrun its border. A disc at (20,
        // 20) with radius 9 reaches from 11 to 29, so rows and columns 9 to 31 are visited: 529
        // pixels instead of the 2304 of a 48 by 48 picture.
        const int fromX = std::max(0, static_cast<int>(std::floor(reach.x0)) - 2);
        const int toX = std::min(size_ - 1, static_cast<int>(std::ceil(reach.x1)) + 2);
        const int fromY = std::max(0, static_cast<int>(std::floor(reach.y0)) - 2);
        const int toY = std::min(size_ - 1, static_cast<int>(std::ceil(reach.y1)) + 2);
        for (int y = fromY; y <= toY; ++y) {
            for (int x = fromX; x <= toX; ++x) {
                // Adding 0.5 to the pixel's centre and again to the distance gives a one pixel
                // wide soft edge: a centre half a pixel inside is fully covered, one right on the
                // edge half covered, one half a pixel outside not at all. The colour's own alpha
                // then scales the result.
                const float cover = std::clamp(inside(x + 0.5f, y + 0.5f) + 0.5f, 0.0f, 1.0f) * c.a;
                // Skipping uncovered pixels also keeps outA above zero for the division below.
                if (cover <= 0.0f) continue;
                uint8_t* p = &px_[(static_cast<std::size_t>(y) * size_ + x) * 4];
                const float a = p[3] / 255.0f;
                // The new colour is laid over what is there, weighted by alpha. Half cover on an
                // opaque pixel gives outA 1 and an even mix. Half cover on an empty pixel gives
                // outA 0.5, and dividing by it brings back the full colour, so soft edges don't
                // darken.
                const float outA = cover + a * (1.0f - cover);
                const float rgb[3] = {c.r, c.g, c.b};
                for (int k = 0; k < 3; ++k) {
                    const float under = p[k] / 255.0f * a * (1.0f - cover);
                    p[k] = static_cast<uint8_t>(std::lround((rgb[k] * cover + under) / outA * 255.0f));
                }
                p[3] = static_cast<uint8_t>(std::lround(outA * 255.0f));
            }
        }
    }
    int size_;
    std::vector<uint8_t> px_;
};

engine::Color FactionColor(Faction faction) {
    // Roman leaves the switch for the shared return, which also gives a colour to a value outside
    // the list.
    switch (faction) {
        case Faction::Italian:
            return kItalian;
        case Faction::Gallic:
            return kGaul;
        case Faction::Iberian:
            return kIberian;
        case Faction::Carthaginian:
            return kCarthaginian;
        case Faction::Roman:
            break;
    }
    return kRoman;
}

// A round badge in the people's colour with the kind's sign: a bow, a spear, a sword, a horseshoe, a
// ram's head, or an elephant's trunk and tusk.
std::shared_ptr<engine::Texture> DrawIcon(Faction faction, UnitType unitType, bool elephant) {
    constexpr float s = 48.0f;
    Drawing d(48);
    d.Disc(s / 2, s / 2, 22, FactionColor(faction));
    // Drawn after the disc, so that the gold lies over the disc's rim at radius 22.
    d.Ring(s / 2, s / 2, 21, 2.5f, kGold);
    const engine::Color ink = kParchment;
    // The elephant returns before the switch, so its unit type has no effect on the picture.
    if (elephant) {
        d.Disc(20, 20, 9, ink);
        d.Stroke(15, 24, 14, 38, 3.2f, ink);
        d.Stroke(24, 26, 32, 32, 1.8f, kGold);
        d.Box(20, 22, 34, 32, ink);
        return d.Make();
    }
    switch (unitType) {
        case UnitType::Archer:
            // The left half of the ring is the bow. The string closes it at x 29, running from 11
            // to 37, which is the centre 24 less and plus the radius 13.
            d.HalfRing(29, 24, 13, 3.0f, 1, 0, ink);
            d.Stroke(29, 11, 29, 37, 1.2f, ink);
            d.Stroke(14, 24, 34, 24, 1.4f, kGold);
            break;
        case UnitType::Spear:
            d.Stroke(24, 14, 24, 39, 1.8f, ink);
            d.Stroke(24, 8, 19, 17, 1.6f, ink);
            d.Stroke(24, 8, 29, 17, 1.6f, ink);
            d.Stroke(19, 17, 29, 17, 1.6f, ink);
            break;
        case UnitType::Sword:
            d.Stroke(24, 9, 24, 32, 3.0f, ink);
            d.Stroke(16, 32, 32, 32, 2.0f, kGold);
            d.Stroke(24, 33, 24, 39, 1.8f, kGold);
            break;
        case UnitType::Mounted:
            // The upper half ring ends at x 14 and 34, the centre 24 less and plus the radius 10,
            // and the two strokes carry on down from there as the arms of the shoe.
            d.HalfRing(24, 22, 10, 4.0f, 0, 1, ink);
            d.Stroke(14, 22, 14, 36, 2.0f, ink);
            d.Stroke(34, 22, 34, 36, 2.0f, ink);
            break;
        case UnitType::Siege:
            d.Box(11, 20, 37, 30, ink);
            d.Disc(37, 25, 6, kGold);
            d.Disc(16, 34, 4, ink);
            d.Disc(32, 34, 4, ink);
            break;
    }
    return d.Make();
}

std::shared_ptr<engine::Texture> DrawMarker(engine::Color c) {
    Drawing d(24);
    d.Disc(12, 12, 9, c);
    d.Ring(12, 12, 9, 2.0f, kParchment);
    return d.Make();
}

// A pennant in the people's colour, swallow-tailed, with a gold rod.
std::shared_ptr<engine::Texture> DrawBanner(engine::Color c) {
    Drawing d(48);
    d.Box(10, 8, 38, 34, c);
    // The two strokes slant inwards from the cloth's lower corners, and the gap left between them
    // makes the swallow tail.
    d.Stroke(10, 34, 17, 42, 3.5f, c);
    d.Stroke(38, 34, 31, 42, 3.5f, c);
    d.Stroke(6, 6, 42, 6, 2.0f, kGold);
    d.Disc(24, 20, 5, kGold);
    return d.Make();
}

// Gives the faction's part of an icon path. Roman has none, so a Roman icon's path goes straight
// from the prefix to the unit word.
const char* FactionWord(Faction faction) {
    switch (faction) {
        case Faction::Italian:
            return "Italian_";
        case Faction::Gallic:
            return "Gaul_";
        case Faction::Iberian:
            return "Iberian_";
        case Faction::Carthaginian:
            return "Carthaginian_";
        case Faction::Roman:
            break;
    }
    return "";
}

// These words are part of the template paths and differ from the enum names in places: Archer
// gives Ranged and Sword gives Melee.
const char* UnitWord(UnitType unitType) {
    switch (unitType) {
        case UnitType::Archer:
            return "Ranged";
        case UnitType::Spear:
            return "Spear";
        case UnitType::Sword:
            return "Melee";
        case UnitType::Mounted:
            return "Mounted";
        case UnitType::Siege:
            return "Siege";
    }
    return "";
}

void RegisterIcon(const std::string& path, Faction faction, UnitType unitType, bool elephant) {
    // The badge is drawn at its first use and shared by every icon made from the template after it: each
    // mini-wave of an army shows its icons anew, in the middle of the fight.
    auto drawn = std::make_shared<std::shared_ptr<engine::Texture>>();
    // The lambda holds a pointer to the texture pointer, so it can fill the slot although its own
    // captures are const, and copies of the lambda still share that one slot.
    engine::Resources::RegisterTemplate(path, [faction, unitType, elephant, drawn](engine::GameObject& root) {
        engine::Image* image = root.AddComponent<engine::Image>();
        if (!*drawn) *drawn = DrawIcon(faction, unitType, elephant);
        image->SetSprite(*drawn);
        image->SetRaycastTarget(false);
        engine::RectTransform::Of(root).SetSizeDelta({40, 40});
    });
}

// An empty reference is passed over, which lets the bar be reset before its widgets are built.
void Show(const engine::Ref<engine::Image>& image, bool shown) {
    if (image) image->gameObject().SetActive(shown);
}

}  // namespace

// Registration and look-up both build the path here, so they can't drift apart. A Gallic archer
// gives the prefix followed by Gaul_Ranged.
std::string UIWaveController::IconPath(Faction faction, UnitType unitType) {
    return ICON_PREFIX + FactionWord(faction) + UnitWord(unitType);
}

void UIWaveController::RegisterTemplates() {
    for (Faction faction :
         {Faction::Roman, Faction::Italian, Faction::Gallic, Faction::Iberian, Faction::Carthaginian}) {
        for (UnitType unitType :
             {UnitType::Archer, UnitType::Spear, UnitType::Sword, UnitType::Mounted, UnitType::Siege}) {
            RegisterIcon(IconPath(faction, unitType), faction, unitType, false);
        }
    }
    // The elephant has a path of its own outside the faction and unit grid. The faction still sets
    // the badge's colour.
    RegisterIcon(ELEPHANT_ICON, Faction::Carthaginian, UnitType::Siege, true);
}

void UIWaveController::Awake() {
    const auto& marks = ConfigPrefsController::waveRomanEachTime;
    // The marks are taken in reverse, so that miniWaveIndex can index them directly: the first
    // banner waits for marks[2], the last for marks[0].
    timeRomanInvasion = {marks[2], marks[1], marks[0]};
    // Without a translator the labels stay empty, and the bar works on without them.
    waveString = ServiceLinks::translate ? ServiceLinks::translate("NORMAL/wave") : "";
    reinforcementsString = ServiceLinks::translate ? ServiceLinks::translate("NORMAL/reinforcements") : "";
    rebelReinforcementsString =
        ServiceLinks::translate ? ServiceLinks::translate("NORMAL/reinforcements_rebels") : "";
    waveController = engine::Ref<WaveController>(GetComponent<WaveController>());
    ZandoltInjector::the().SetObject<UIWaveController>(engine::Ref<UIWaveController>(this));
}

void UIWaveController::OnDestroy() {
    // Unregisters only if the injector still holds this very object, so that a controller
    // registered later isn't thrown out by the end of an older one.
    if (ZandoltInjector::the().InjectInstance<UIWaveController>().get() == this)
        ZandoltInjector::the().RemoveObject<UIWaveController>(false);
}

void UIWaveController::BuildBar(engine::GameObject& canvas) {
    // Order matters here: ShowIcons takes entry 0 for the current mini-wave and entry 1 for those
    // still to come.
    spriteSpawn = {DrawMarker(kGold), DrawMarker(kDim)};
    // UpdateTopBar picks from this list by number, so the order Roman, Gallic, Iberian,
    // Carthaginian must match the numbers there.
    spriteBanner = {DrawBanner(kRoman), DrawBanner(kGaul), DrawBanner(kIberian), DrawBanner(kCarthaginian)};

    engine::Image& band = engine::UiFactory::CreateImage(canvas, "WaveBar", kBand);
    band.SetRaycastTarget(false);
    engine::RectTransform::Of(band.gameObject()).Place({0.5f, 1.0f}, {0, -8}, {700, 64});
    // Behind the label and the icons, the band fills with what is left of the wave's countdown (the
    // display's wave picture).
    engine::Image& countdown = engine::UiFactory::CreateImage(band.gameObject(), "WaveTime", kCountdownFill);
    engine::RectTransform::Of(countdown.gameObject()).Stretch({3, 3}, {3, 3});
    countdown.SetType(engine::Image::Type::Filled);
    countdown.SetFillMethod(engine::Image::FillMethod::Horizontal);
    countdown.SetRaycastTarget(false);
    // The countdown picture is handed to the UIController on the same object; nothing in this
    // class sets its fill amount.
    if (auto* display = GetComponent<UIController>())
        display->playerWaveImage = engine::Ref<engine::Image>(&countdown);
    // The icons, markers and banners are placed from one point right of the bar's middle, leaving
    // the label its room on the left.
    constexpr engine::Vector2 kOrigin{0.62f, 0.5f};

    engine::Text& label = engine::UiFactory::CreateText(band.gameObject(), "TextBar", "", 28, kGold);
    label.SetAlignment(engine::TextAnchor::MiddleLeft);
    label.SetBold(true);
    label.SetWrapping(false);
    label.SetBestFit(true, 16, 28);
    label.SetRaycastTarget(false);
    engine::RectTransform::Of(label.gameObject()).Place({0.0f, 0.5f}, {20, 0}, {240, 56});
    textBar = engine::Ref<engine::Text>(&label);

    // The markers stand under the holder's three stops.
    for (std::size_t i = 0; i < 3; ++i) {
        engine::Image& marker = engine::UiFactory::CreateImage(band.gameObject(), "Spawn" + std::to_string(i),
                                                               engine::Color::white(), spriteSpawn[1]);
        marker.SetRaycastTarget(false);
        // The same stops serve the markers and the holder's slide, so the holder comes to rest
        // above the marker of its mini-wave.
        engine::RectTransform::Of(marker.gameObject()).Place(kOrigin, {kHolderStops[i], -36}, {18, 18});
        objectsSpawn[i] = engine::Ref<engine::Image>(&marker);
    }

    engine::Image& holder = engine::UiFactory::CreateImage(band.gameObject(), "IconsParent", kHolder);
    holder.SetRaycastTarget(false);
    engine::RectTransform::Of(holder.gameObject()).Place(kOrigin, {0, 0}, {130, 52});
    // Two references to the same holder: the rect is for moving it and for parenting the icons,
    // the image for showing and hiding it.
    transformParent = engine::Ref<engine::RectTransform>(&engine::RectTransform::Of(holder.gameObject()));
    imageParent = engine::Ref<engine::Image>(&holder);

    for (std::size_t i = 0; i < 3; ++i) {
        engine::Image& banner = engine::UiFactory::CreateImage(
            band.gameObject(), "Banner" + std::to_string(i), engine::Color::white(), spriteBanner[0]);
        banner.SetRaycastTarget(false);
        engine::RectTransform& rect = engine::RectTransform::Of(banner.gameObject());
        // Spaced 70 apart around the origin: -70, 0 and 70.
        rect.Place(kOrigin, {-70.0f + 70.0f * static_cast<float>(i), -2}, {48, 48});
        objectsBanner[i] = engine::Ref<engine::Image>(&banner);
        transformBanner[i] = engine::Ref<engine::RectTransform>(&rect);
    }
    // Hides the markers, banners and holder just built, so that only the empty band shows until a
    // wave is announced.
    ResetBar();
}

engine::Transform* UIWaveController::HolderTransform() const {
    return transformParent ? &transformParent->gameObject().transform() : nullptr;
}

// Moves the holder sideways only; its height is read back and kept.
void UIWaveController::SetHolderX(float x) {
    if (!transformParent) return;
    engine::Vector2 at = transformParent->anchoredPosition();
    transformParent->SetAnchoredPosition({x, at.y});
}

void UIWaveController::CleanOldIcons() {
    for (const auto& icon : iconsArray) {
        if (icon) engine::Destroy(icon.get());
    }
    iconsArray.clear();
}

// Returns the bar to the first mini-wave with nothing showing. The stored bar type, faction and
// unit lists are left as they are.
void UIWaveController::ResetBar() {
    miniWaveIndex = 0;
    if (textBar) textBar->SetText("");
    SetHolderX(0.0f);
    for (const auto& marker : objectsSpawn) Show(marker, false);
    for (const auto& banner : objectsBanner) Show(banner, false);
    CleanOldIcons();
    Show(imageParent, false);
}

void UIWaveController::SetTextWave() {
    if (textBar)
        textBar->SetText(waveString + " " +
                         engine::FormatNumber(PlayerPrefsController::playerWave(), "###,###,##0"));
}

void UIWaveController::UpdateTopBar() {
    ResetBar();
    SetTextWave();
}

// The reset has to come first, since it sets miniWaveIndex to 0 and hides everything. The new data
// must then be in place before the closing ShowMiniWave(false), which draws the first step from
// it.
void UIWaveController::UpdateTopBar(BarType type, Faction faction, std::vector<UnitType> a,
                                    std::vector<UnitType> b, std::vector<UnitType> c) {
    ResetBar();
    barFaction = faction;
    barType = type;
    unitTypeA = std::move(a);
    unitTypeB = std::move(b);
    unitTypeC = std::move(c);
    const WorldScreen screen = MainController::worldScreen;
    if (type == BarType::Invasion) {
        const bool defence = IsDefendScreen(screen);
        if (textBar) textBar->SetText(defence ? rebelReinforcementsString : reinforcementsString);
        if (screen == WorldScreen::Defend && waveController) {
            // The front row has been placed and taken off the schedule already.
            const std::size_t waiting = waveController->WaveCohortFaction().size();
            // With the front row gone from the schedule, any cohort still waiting belongs to a
            // later row. Up to kSlotsPerRow of them fit the second row, so the third banner needs
            // at least one more than that.
            if (waiting > 0) isSecondLegionPresent = true;
            if (waiting > static_cast<std::size_t>(WaveRoman::kSlotsPerRow)) isThirdLegionPresent = true;
            // Numbers the entries of spriteBanner. Factions not named below, Roman and Italian,
            // keep picture 0.
            std::size_t picture = 0;
            if (faction == Faction::Gallic) picture = 1;
            if (faction == Faction::Iberian) picture = 2;
            if (faction == Faction::Carthaginian) picture = 3;
            for (const auto& banner : objectsBanner) {
                if (banner) banner->SetSprite(spriteBanner[picture]);
            }
        } else if (screen == WorldScreen::Attack) {
            if (auto army = ZandoltInjector::the().InjectInstance<WaveRoman>()) {
                const auto& kinds = army->UnitTypeSelected();
                // On the attack the rows are read from the chosen army itself: slots 0 to 5 are
                // the first row, 6 to 11 the second, 12 and up the third. A single filled slot is
                // enough to bring up its row's banner.
                for (std::size_t i = 0; i < kinds.size() && i < WaveRoman::kSlots; ++i) {
                    if (kinds[i] == ArmyType::None) continue;
                    if (i >= 6 && i < 12) isSecondLegionPresent = true;
                    if (i >= 12) isThirdLegionPresent = true;
                }
            }
        }
        // The first banner needs no check; the other two depend on the rows found above.
        Show(objectsBanner[0], true);
        Show(objectsBanner[1], isSecondLegionPresent);
        Show(objectsBanner[2], isThirdLegionPresent);
    } else {
        SetTextWave();
        if (type == BarType::Army) {
            // Only an army comes in mini-waves, so a horde or elephants leave the markers hidden
            // by the reset.
            for (const auto& marker : objectsSpawn) Show(marker, true);
        }
    }
    // False means the opening step: the index stays at 0 and the holder doesn't slide.
    ShowMiniWave(false);
}

void UIWaveController::ShowIcons(const std::vector<UnitType>& types, bool changeMiniWave) {
    if (barType == BarType::Army) {
        for (int i = 0; i < 3; ++i) {
            const auto& marker = objectsSpawn[static_cast<std::size_t>(i)];
            // Markers already passed disappear, the current one turns gold and later ones stay
            // dim. At index 1, marker 0 is hidden, marker 1 gold and marker 2 dim.
            Show(marker, i >= miniWaveIndex);
            if (marker && i >= miniWaveIndex) marker->SetSprite(spriteSpawn[i == miniWaveIndex ? 0 : 1]);
        }
    }
    for (std::size_t i = 0; i < types.size(); ++i) {
        engine::GameObject* icon = engine::InstantiatePath(IconPath(barFaction, types[i]), HolderTransform());
        if (!icon) continue;
        // Two icons stand 50 apart at -25 and 25; three stand 40 apart at -40, 0 and 40.
        const float x =
            types.size() < 3 ? 50.0f * static_cast<float>(i) - 25.0f : 40.0f * static_cast<float>(i) - 40.0f;
        engine::RectTransform::Of(*icon).SetAnchoredPosition({x, -1.0f});
        icon->transform().SetLocalScale({1, 1, 1});
        iconsArray.emplace_back(icon);
    }
    if (changeMiniWave && transformParent) {
        engine::Ref<engine::RectTransform> holder = transformParent;
        // The holder slides to its new stop within a second, carrying the icons parented to it. It
        // is also named as the tween's target, which is how ShowMiniWave finds the slide to stop
        // it. The caller makes sure that miniWaveIndex is below 3, the number of stops.
        engine::Tweens::AnchorPosX([holder] { return holder->anchoredPosition(); },
                                   [holder](engine::Vector2 v) { holder->SetAnchoredPosition(v); },
                                   engine::Ref<engine::Object>(holder.get()),
                                   kHolderStops[static_cast<std::size_t>(miniWaveIndex)], 1.0f)
            ->SetEase(engine::Ease::InOutSine);
    }
}

void UIWaveController::RiseBanners() {
    // Takes in every banner below the index, so the opening call at index 0 moves none.
    for (int i = 0; i < miniWaveIndex && i < 3; ++i) {
        engine::Ref<engine::RectTransform> rect = transformBanner[static_cast<std::size_t>(i)];
        if (!rect) continue;
        engine::Transform& t = rect->gameObject().transform();
        // Two yoyo loops of half a second swell the banner to one and a half times its size and
        // bring it back.
        engine::Tweens::Scale(t, t.localScale() * 1.5f, 0.5f)
            ->SetLoops(2, engine::LoopType::Yoyo)
            ->SetEase(engine::Ease::InOutSine);
        engine::Tweens::AnchorPosY([rect] { return rect->anchoredPosition(); },
                                   [rect](engine::Vector2 v) { rect->SetAnchoredPosition(v); },
                                   engine::Ref<engine::Object>(rect.get()),
                                   rect->anchoredPosition().y + 100.0f, 1.0f)
            ->SetDelay(1.0f)
            ->SetEase(engine::Ease::InOutSine);
    }
}

// Moves the bar to its next step, or draws the opening one when changeMiniWave is false. The index
// is raised before the switch, so that the switch already works with the new step.
void UIWaveController::ShowMiniWave(bool changeMiniWave) {
    if (!changeMiniWave && IsHomeScreen(MainController::worldScreen)) Show(imageParent, true);
    // A slide still running would go on writing the holder's position, so it is stopped before the
    // position is set or a new slide begins.
    if (transformParent) engine::Tweens::Kill(engine::Ref<engine::Object>(transformParent.get()));
    // Hordes and elephants have a single step, so their index stays where it is.
    if (changeMiniWave && (barType == BarType::Army || barType == BarType::Invasion)) ++miniWaveIndex;
    // The opening army step starts at the first stop without a slide. Other bars keep the middle
    // position set by the reset.
    if (!changeMiniWave && barType == BarType::Army) SetHolderX(100.0f);
    CleanOldIcons();

    switch (barType) {
        case BarType::Horde:
        case BarType::Army:
            // Index 0, 1 and 2 choose lists A, B and C. At index 3 the last mini-wave is over, and
            // the markers and the holder are put away.
            if (miniWaveIndex < 3) {
                const std::vector<UnitType>& types = miniWaveIndex == 0   ? unitTypeA
                                                     : miniWaveIndex == 1 ? unitTypeB
                                                                          : unitTypeC;
                ShowIcons(types, changeMiniWave);
            } else {
                for (const auto& marker : objectsSpawn) Show(marker, false);
                Show(imageParent, false);
            }
            break;
        case BarType::Elephants:
            if (engine::GameObject* icon = engine::InstantiatePath(ELEPHANT_ICON, HolderTransform())) {
                engine::RectTransform::Of(*icon).SetAnchoredPosition({0.0f, -1.0f});
                icon->transform().SetLocalScale({1, 1, 1});
                iconsArray.emplace_back(icon);
            }
            break;
        case BarType::Invasion:
            // Banners that have risen stay visible through index 3, so the last one can finish its
            // movement.
            if (miniWaveIndex < 4) {
                RiseBanners();
            } else {
                for (const auto& banner : objectsBanner) Show(banner, false);
            }
            break;
    }
}

void UIWaveController::Update() {
    // Index 3 means that all steps are done. Stopping here also keeps the index within the three
    // thresholds read below.
    if (miniWaveIndex > 2 || !waveController) return;
    const float countdown = waveController->waveTimeActual();
    const auto at = static_cast<std::size_t>(miniWaveIndex);
    // The countdown runs down, so a step is due once it drops below its threshold. With thresholds
    // of 30, 20 and 10, list B would appear just under 30, list C just under 20, and the bar would
    // clear just under 10. At most one step is taken per call.
    if (barType == BarType::Army && countdown < waveController->timeMiniWaves()[at]) {
        ShowMiniWave(true);
        return;
    }
    const WorldScreen screen = MainController::worldScreen;
    // Banners rise only once the battle has started; on the screens before that the countdown is
    // ignored.
    if (barType == BarType::Invasion &&
        (screen == WorldScreen::AttackStarted || screen == WorldScreen::DefendStarted) &&
        countdown < timeRomanInvasion[at]) {
        ShowMiniWave(true);
    }
}

}  // namespace game

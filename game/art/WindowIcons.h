#pragma once
// The pictures of the windows that are not the map's or the cards': chests, the card back, the gift,
// the guide's hand, the experience sign, and the end-of-battle banners' swords, skull and bow. Same
// palette, same outline as the figures; each painted once and kept.
#include <memory>

#include "game/art/Palette.h"

namespace engine {
class Texture;
}

namespace game::art {

// A chest of the grade 0 (bronze), 1 (silver) or 2 (gold): the banding and lock are the grade's metal.
// The whole chest, and its two halves for the opening in which the lid lifts off.
std::shared_ptr<engine::Texture> ChestTexture(int grade);
std::shared_ptr<engine::Texture> ChestBoxTexture(int grade);
std::shared_ptr<engine::Texture> ChestLidTexture(int grade);
// The back of a card as it lies face down: the legion's red with a gold laurel and eagle.
std::shared_ptr<engine::Texture> CardBackTexture();
// The newcomer's gift: a bound box, and the gold laurel wreath that turns behind it.
std::shared_ptr<engine::Texture> GiftBoxTexture();
std::shared_ptr<engine::Texture> LaurelWreathTexture();
// The guide's pointing hand, finger up.
std::shared_ptr<engine::Texture> PointingHandTexture();
// Experience: a scroll with a seal.
std::shared_ptr<engine::Texture> ExperienceTexture();
// A life of the archery challenge: a legionary's red shield with its gold boss.
std::shared_ptr<engine::Texture> LifeShieldTexture();
// The archery challenge's bars, the bow's draw and the wave's time, painted at half the size they
// show so their pixels are as large as the field's. The frame: the ink line, a bronze rim with a rivet
// at each end, and a dark groove notched every quarter; `width`×`height` pixels, its groove 2 pixels in.
// The fill that slides in the groove: `colour` with a lit top, a shaded foot and a seam every 8 pixels.
// The marker riding on the fill's end: a bright spark, 4×15.
std::shared_ptr<engine::Texture> HudBarFrameTexture(int width, int height);
std::shared_ptr<engine::Texture> HudBarFillTexture(int width, int height, Rgba colour);
std::shared_ptr<engine::Texture> HudBarMarkerTexture();
// A tick box drawn as a small bronze-rimmed plate, and the tick that shows on it.
std::shared_ptr<engine::Texture> TickBoxTexture();
std::shared_ptr<engine::Texture> TickTexture();
// White fading from opaque on the left to clear on the right: the edge of a strip that scrolls.
std::shared_ptr<engine::Texture> EdgeFadeTexture();
// The banners at a battle's end: a sword pointing up-right (mirrored: up-left), a skull and a broken
// bow.
std::shared_ptr<engine::Texture> BannerSwordTexture(bool mirrored);
std::shared_ptr<engine::Texture> BannerSkullTexture();
std::shared_ptr<engine::Texture> BannerBowTexture();
// The banner's cloth behind the end words, and the burst of rays turning behind a victory.
std::shared_ptr<engine::Texture> BannerClothTexture(bool won);
std::shared_ptr<engine::Texture> VictoryRaysTexture();

}  // namespace game::art

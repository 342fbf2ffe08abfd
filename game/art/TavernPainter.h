#pragma once
// The tavern's pictures: the sign's symbols and rings, the window's chests, quest slots, gems and the
// weeks' hero silhouettes; the archery game's defeat pictures.
#include <memory>

#include "game/data/HeroeType.h"

namespace engine {
class Texture;
}

namespace game::art {

using TavernTexturePtr = std::shared_ptr<engine::Texture>;

enum class TavernSymbol { Timer, Mission, Archer, Chest, NoConnection };
// A 64×64 symbol on a clear ground.
TavernTexturePtr TavernSymbolTexture(TavernSymbol symbol);
// The ring around the sign's symbol: the wait's or a quest's.
TavernTexturePtr TavernRingTexture(bool timer);
// The bronze cup that hangs by the door as the house's sign, 24×32.
TavernTexturePtr TavernCupSignTexture();
// The arrow over the sign pointing down at it, 32×40.
TavernTexturePtr TavernPointerTexture();
TavernTexturePtr TavernChestTexture(bool open);
// A quest slot of the week: current or done, a gem day's or the hero day's.
TavernTexturePtr TavernSlotTexture(bool completed, bool hero);
TavernTexturePtr TavernGemTexture();
// The dark figure of a week's hero reward.
TavernTexturePtr TavernHeroSilhouette(HeroeType hero);
// The bartender, 40×56, feet on the bottom rows. His default idle wipes a cup with his cloth; his
// other one raises the cup to the house and drinks. `frame` counts from 0 to kBartenderFrames − 1.
enum class BartenderIdle { Default, Variation };
inline constexpr int kBartenderFrames = 8;
TavernTexturePtr TavernBartenderFrame(BartenderIdle idle, int frame);
// The archery game's defeat: a bleached skull and a bow snapped in two, 64×64 each.
TavernTexturePtr TavernDefeatSkullTexture();
TavernTexturePtr TavernBrokenBowTexture();

}  // namespace game::art

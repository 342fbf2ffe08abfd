#pragma once
// The small interface pictures of the campaign's windows (the map's own pictures, stars and colonies,
// are in MapPainter): the gem, the coin, the offline sign
// and the victory slots, painted with the same palette and outline as everything else.
#include <memory>
#include <vector>

namespace engine {
class Texture;
}

namespace game::art {

std::shared_ptr<engine::Texture> GemTexture();
std::shared_ptr<engine::Texture> CoinTexture();
std::shared_ptr<engine::Texture> OfflineTexture();                 // a broken ring: the treasurer is away
std::shared_ptr<engine::Texture> BankReadyTexture();               // a closed chest of coins
std::shared_ptr<engine::Texture> VictorySlotTexture(bool filled);  // a laurel: empty or gold
// The supply badge's shine: a slanted band of light crossing the badge, one picture per step, the last
// ones empty so the badge rests between two passes.
std::vector<std::shared_ptr<engine::Texture>> SupplyShineFrames();

}  // namespace game::art

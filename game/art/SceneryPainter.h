#pragma once
// Paints the pictures of the battle's scenery, interface icons and effects, from the same palette
// and with the same outline as the figures. Every picture is painted once per key and kept.
#include <memory>
#include <string>

#include "game/art/Palette.h"
#include "game/data/CityTerrain.h"
#include "game/data/Faction.h"
#include "game/data/UnitType.h"

namespace engine {
class Texture;
}

namespace game::art {

using TexturePtr = std::shared_ptr<engine::Texture>;

// Surfaces for box faces (no outline: they tile against each other).
TexturePtr StoneTexture(Rgba tint, int courses);  // ashlar blocks in `courses` rows
TexturePtr TimberTexture(Rgba tint);              // upright planks, a palisade or a gate leaf
TexturePtr HideTexture(Rgba tint);                // stitched hides, roofs of sheds and tents
// The ground is plain colour (it covers most of the screen) with tufts standing on it.
Rgba GroundColour(CityTerrain terrain, bool home);
TexturePtr TuftTexture(CityTerrain terrain, bool home);
TexturePtr WaterTexture();
TexturePtr DitchTexture();

// Pictures with the outline, for sprites.
TexturePtr BackdropTexture(int index);                  // the camp behind the wall, growing with index 0..19
TexturePtr TavernBackdropTexture(int index);            // the tavern's yard, 0..5
TexturePtr ScenarioBackdropTexture(CityTerrain terrain, bool home);  // the far land of a battle
TexturePtr BankTexture(int level);                      // 0..20
TexturePtr TavernTexture();
TexturePtr BannerTexture(Faction faction);
TexturePtr TorchTexture();
TexturePtr StakeTexture(int kind);
// A cut through a field: grass on top, then earth in strata with stones, `width` pixels across.
TexturePtr FieldSectionTexture(int width);
// A wheeled siege tower of planks under a people's banner, 48×100, standing on its wheels' bottom.
TexturePtr SiegeTowerTexture(Faction people);
// A weak point of a siege tower that an arrow can bring it down by: a gold target ring nailed to the
// planks, 11×11, as large on the tower as its planks' pixels are.
TexturePtr CriticalPointTexture();
TexturePtr BridgeTexture(int level, bool complement);
TexturePtr TentTexture(Faction faction);

// Projectiles, drawn along +x.
TexturePtr JavelinTexture();
TexturePtr ArrowTexture();
TexturePtr BoltTexture(bool heavy);
TexturePtr BoulderTexture(bool heavy);

// A drop of blood: the icon of a bleeding wound.
TexturePtr BloodDropTexture();

// A soft round spot for particles of a colour.
TexturePtr SpotTexture(Rgba colour);

// Interface icons on a 64×64 round badge: a people's line for the wave bar, the elephant, the
// general's powers and the spawn slots.
enum class IconKind { WaveLine, Elephant, PowerWarCry, PowerBoulders, PowerArrows, TowerFire, CatapultFire,
                      SpawnSlot, HeroSlot };
TexturePtr IconTexture(IconKind kind, Faction faction = Faction::Roman, UnitType line = UnitType::Sword);

}  // namespace game::art

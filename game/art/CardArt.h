#pragma once
// The pictures of the card windows and the store: a card's emblem framed in its grade's metal, and
// the portraits of heroes, mercenaries and the legion's lines cut from their battle figures. Each is painted
// once per key and kept, like the figure frames.
#include <memory>
#include <string>

#include "game/data/ArmyMercenaryType.h"
#include "game/data/CardEffect.h"
#include "game/data/CardGrade.h"
#include "game/data/HeroeType.h"
#include "game/data/RomanUnitLine.h"

namespace engine {
class Texture;
}

namespace game::art {

inline constexpr int kCardPictureSize = 64;

// The effect's emblem on a medallion ringed in Bronze, Silver or Gold. Effect None gives a blank
// medallion.
std::shared_ptr<engine::Texture> CardPicture(CardEffect effect, CardGrade grade);
std::string CardPictureKey(CardEffect effect, CardGrade grade);

// A hero standing in its idle pose, as the battle shows it.
std::shared_ptr<engine::Texture> HeroPortrait(HeroeType hero);
// A mercenary's unit: its people, line and mount.
std::shared_ptr<engine::Texture> MercenaryPortrait(ArmyMercenaryType mercenary);
// A legion line's soldier in the kit of the given tier (0 = the first).
std::shared_ptr<engine::Texture> RomanUnitPortrait(RomanUnitLine line, int tier);

}  // namespace game::art

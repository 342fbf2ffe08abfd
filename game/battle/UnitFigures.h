#pragma once

#include "engine/core/GameObject.h"
#include "game/data/Faction.h"
#include "game/data/HeroeType.h"
#include "game/data/UnitType.h"

namespace game {

struct FigureSpec {
    Faction faction;
    UnitType line;
    int tier;
    bool mounted;
    HeroeType hero;
    bool elephant;
};

// Adds the figure's renderers and animator (with its clips and events) to one soldier object.
void DressSoldierFigure(engine::GameObject& soldier, const FigureSpec& spec);

}  // namespace game

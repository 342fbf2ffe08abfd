#include "game/battle/WallArcher.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/battle/ArrowBehaviour.h"
#include "game/battle/UnitFigures.h"

namespace game {

namespace {

const char* PeopleFolder(Faction faction) {
    switch (faction) {
        case Faction::Roman: return "Roman";
        case Faction::Italian: return "Italian";
        case Faction::Gallic: return "Gaul";
        case Faction::Iberian: return "Iberian";
        case Faction::Carthaginian: return "Carthaginian";
    }
    return "";
}

void BuildArcher(engine::GameObject& root, Faction faction, int model) {
    auto* archer = root.AddComponent<WallArcher>();
    archer->faction = faction;
    // Better archers shoot a little faster and straighter.
    archer->rateOfFire = 1.6f - 0.1f * static_cast<float>(model);
    archer->precisionRadiusError = 0.6f - 0.08f * static_cast<float>(model);
    archer->arrowTemplate = engine::Resources::Load(ArrowBehaviour::kArrowPath);
    engine::GameObject& sprite = DressWallArcherFigure(root, faction, model);
    archer->myAnimationController = sprite.GetComponent<engine::Animator>();
    archer->rangedPositionTransform = sprite.transform().Find("Bow");
    sprite.AddComponent<WallArcherArrowSpawn>()->wallArcherScript = archer;
}

}  // namespace

std::string WallArcher::ArcherPath(Faction faction) {
    return std::string("Soldiers/") + PeopleFolder(faction) + "/WallArcher/WallArcher_";
}

void WallArcher::RegisterTemplates() {
    for (Faction f : {Faction::Roman, Faction::Italian, Faction::Gallic, Faction::Iberian, Faction::Carthaginian})
        for (int model = 0; model < (f == Faction::Roman ? kRomanModels : kEnemyModels); ++model)
            engine::Resources::RegisterTemplate(ArcherPath(f) + std::to_string(model),
                                                [f, model](engine::GameObject& root) { BuildArcher(root, f, model); });
}

}  // namespace game

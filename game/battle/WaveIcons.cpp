/*
 * Registers a resource template for each wave icon and composes the paths that name them. The 25
 * pairs of people and line take their path from IconPath, while the elephant has a fixed path of
 * its own; both kinds are built by BuildIcon, which makes a square image of kIconSize.
 */
#include "game/battle/WaveIcons.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/art/SceneryPainter.h"

namespace game {

namespace {

const char* PeopleWord(Faction faction) {
    switch (faction) {
        case Faction::Italian: return "Italian_";
        case Faction::Gallic: return "Gaul_";
        case Faction::Iberian: return "Iberian_";
        case Faction::Carthaginian: return "Carthaginian_";
        // Romans get the empty word below, so their archers' path ends in WaveIcon_Ranged, while
        // that of the Gauls ends in WaveIcon_Gaul_Ranged.
        case Faction::Roman: break;
    }
    return "";
}

const char* LineWord(UnitType line) {
    switch (line) {
        case UnitType::Archer: return "Ranged";
        case UnitType::Spear: return "Spear";
        case UnitType::Sword: return "Melee";
        case UnitType::Mounted: return "Mounted";
        case UnitType::Siege: return "Siege";
    }
    return "";
}

void BuildIcon(engine::GameObject& root, art::TexturePtr picture) {
    engine::RectTransform::Of(root).SetSizeDelta({WaveIcons::kIconSize, WaveIcons::kIconSize});
    root.AddComponent<engine::Image>()->SetSprite(std::move(picture));
}

}  // namespace

std::string WaveIcons::IconPath(Faction faction, UnitType line) {
    return std::string(ICON_PATH) + PeopleWord(faction) + LineWord(line);
}

void WaveIcons::RegisterTemplates() {
    // The pair is captured by value, because a builder can run after the loops have ended.
    for (Faction f : {Faction::Roman, Faction::Italian, Faction::Gallic, Faction::Iberian, Faction::Carthaginian})
        for (UnitType l : {UnitType::Archer, UnitType::Spear, UnitType::Sword, UnitType::Mounted, UnitType::Siege})
            engine::Resources::RegisterTemplate(IconPath(f, l), [f, l](engine::GameObject& root) {
                BuildIcon(root, art::IconTexture(art::IconKind::WaveLine, f, l));
            });
    // Separate from the Carthaginian siege line's icon, whose path ends in Carthaginian_Siege.
    engine::Resources::RegisterTemplate(ELEPHANT_ICON_PATH, [](engine::GameObject& root) {
        BuildIcon(root, art::IconTexture(art::IconKind::Elephant, Faction::Carthaginian, UnitType::Siege));
    });
}

}  // namespace game

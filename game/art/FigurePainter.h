#pragma once
// Paints the frames of every unit figure: the soldiers of each people, line and tier, their horses,
// the heroes, the siege units, the wall archers and the general. A figure faces greater x (right);
// the soldier's own turn shows it the other way.
#include <memory>
#include <string>

#include "game/data/Faction.h"
#include "game/data/HeroeType.h"
#include "game/data/UnitType.h"

namespace engine {
class Texture;
}

namespace game::art {

// What is drawn on one picture.
enum class FigureBody { Foot, Rider, Horse, Elephant, Ram, WallArcher, General };

// The poses a clip shows, frame by frame.
enum class FigurePose { Idle, Run, Attack, AttackB, Javaline, Die, Order };

struct FigureLook {
    FigureBody body = FigureBody::Foot;
    Faction faction = Faction::Roman;
    UnitType line = UnitType::Sword;
    int tier = 0;
    HeroeType hero = HeroeType::None;
};

// Frames per clip (the same for every body, so the clip timings are shared).
inline constexpr int kFramesPerClip = 4;

// The picture's size in pixels and in world units, and where its feet stand (0..1 from the
// bottom-left), per body.
struct FigureFrameSize {
    int width, height;
    float worldWidth, worldHeight;
};
FigureFrameSize FrameSizeOf(FigureBody body);

// One frame, painted once and kept.
std::shared_ptr<engine::Texture> FigureFrame(const FigureLook& look, FigurePose pose, int frame);
std::string FigureKey(const FigureLook& look, FigurePose pose, int frame);

// A rider in the saddle of its horse, standing idle, as one picture: the battle shows the two as
// separate sprites, the windows' portraits need them together. Any other body gives its idle frame.
std::shared_ptr<engine::Texture> MountedFigure(const FigureLook& look);

// The archery challenge's archer, in three pieces because his arm and bow turn with the aim: the body
// (legs, tunic, head and helmet, 24×56, facing right), the bow arm held out (14×4, shoulder on the
// left), the bow (8×32, its back to the right) and its string (3×30, a cord of one pixel).
enum class ArcherPiece { Body, Arm, Bow, String };
std::shared_ptr<engine::Texture> ChallengeArcherTexture(ArcherPiece piece);

}  // namespace game::art

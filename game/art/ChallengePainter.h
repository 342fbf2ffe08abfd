#pragma once
// The archery challenge's own pieces that are not figures: the big shields the shielded soldiers
// carry and the half that drops when one breaks, the shield's boss, the enemies' health bar, the
// arrow, the tutorial's straw target dummy and the pause button. Same palette and outline as the
// figures; each painted once and kept.
#include <memory>

#include "game/data/Faction.h"

namespace engine {
class Texture;
}

namespace game::art {

// The pictures on the field are painted at the enemies' own scale: a pixel of theirs is 1/24 of a
// world unit (a foot soldier's 40-pixel frame drawn 1.75 units tall), so a piece laid beside them
// matches their pixels. The arrow leaves the archer's bow and is painted at his finer scale.
inline constexpr float kChallengePixelsPerUnit = 24.0f;
inline constexpr float kChallengeArrowPixelsPerUnit = 32.0f;

// The tall shield held out towards the archer, in the cloth of its people with a wooden rim and an
// accent spine, 9×28; the boss is a piece of its own. A people outside 1..4 carries the Italians'.
std::shared_ptr<engine::Texture> ChallengeShieldTexture(Faction people);
// The lower part of that shield, split at a jagged edge, as it drops: 9×18.
std::shared_ptr<engine::Texture> ChallengeBrokenShieldTexture(Faction people);
// The iron boss at the shield's middle, lit on its upper left: 5×6.
std::shared_ptr<engine::Texture> ChallengeShieldBossTexture();
// The health bar over an enemy: the frame (an iron rim round a dark groove, 24×7, the groove 20×3 at
// 2 pixels in) and the fill that slides in the groove (blood red with a lit top, 20×3).
std::shared_ptr<engine::Texture> ChallengeHealthFrameTexture();
std::shared_ptr<engine::Texture> ChallengeHealthFillTexture();
inline constexpr int kChallengeHealthGrooveInset = 2;
// An arrow pointing up, its tip on the top row: iron head, wooden shaft, white and red fletching; 5×22.
std::shared_ptr<engine::Texture> ChallengeArrowTexture();
// The tutorial's straw target on its post.
enum class DummyPiece {
    Post,         // the upright, 4×28
    Bar,          // the cross-bar the arms hang from, 20×4
    Sack,         // the straw body, bound with a rope round its middle, 12×16
    Head,         // the straw head with its red mark, 10×10
    Board,        // the nailed planks the shielded one carries in front, 9×28
    BrokenBoard,  // the lower part of the board as it drops, split as a shield is: 9×18
};
std::shared_ptr<engine::Texture> TargetDummyTexture(DummyPiece piece);
// The pause button: two cream bars on a dark plate in a bronze rim, 40×35.
std::shared_ptr<engine::Texture> ChallengePauseTexture();

}  // namespace game::art
